/*
 * Exercises WaveReading, the logic of follow-reading, with no window, clock or audio device. A
 * test sends it keys, button presses and timer ticks; the core asks a fake for files, plays and
 * recordings, and the fake logs the requests and reports back when a play or a recording ends.
 * Those reports move the core from one status to the next, so status and log together show which
 * sound runs and in which order files are deleted, made and played.
 */
#include "programs/kalvo/practice/wave_reading.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace practice {
namespace {

class MemoryWords : public WaveWords {
public:
    // The degrees are sized from the member words, not from the moved parameter. This works
    // because words is declared first and so is initialised first; swapping the two declarations
    // would break it.
    explicit MemoryWords(std::vector<std::string> w) : words(std::move(w)), degrees(words.size(), 0) {}
    std::string Word(int offset) override { return words.at(offset); }
    // The base of 500 keeps record numbers apart from offsets, so a test can tell if one is
    // returned for the other.
    std::int32_t Record(int offset) override { return 500 + offset; }
    int Degree(int offset) override { return degrees.at(offset); }
    void SetDegree(int offset, int degree) override { degrees.at(offset) = degree; }
    std::vector<std::string> words;
    std::vector<int> degrees;
};

// Files and media that log what is asked of them; the player ends a play
// when told to, and reports a stop at once unless `late_stop` is set.
struct Fakes : WaveFiles, WaveMedia {
    // The own recording goes with the temporaries, which is why own_ready() turns false on the
    // next word.
    void DeleteTemporaries() override {
        log.push_back("delete");
        own_exists = false;
    }
    bool MakeStandard(const std::string& word) override {
        log.push_back("make " + word);
        return recorded.count(word) > 0;
    }
    // Leaves no log entry, so a started recording shows up as "record" alone. The copy is what
    // makes the own recording exist; with template_there false there is none to play after the
    // stop.
    bool CopyTemplate() override {
        own_exists = template_there;
        return template_there;
    }
    bool OwnRecordingExists() override { return own_exists; }
    void MakeOwnWaveform() override { log.push_back("own waveform"); }

    bool PlayStandard() override { return Play("play standard"); }
    bool PlayOwn() override { return Play("play own"); }
    // With nothing playing there is neither a log entry nor a report, so a "stop" in the log means
    // that a sound was really cut off.
    void StopPlayer() override {
        if (!playing) return;
        log.push_back("stop");
        // Cleared before the report, because PlayerDone may start the next play at once and set it
        // again. Clearing it afterwards would mark that new play as stopped.
        playing = false;
        if (!late_stop) core->PlayerDone(4);
    }
    void ClosePlayer() override {}
    void Record() override { log.push_back("record"); }
    void SaveRecording() override {
        log.push_back("save");
        // The report comes from inside the save, so by the time the stopping key returns the
        // waveform is made and the loop already plays.
        core->RecorderDone(1);
    }
    bool Play(const char* what) {
        log.push_back(what);
        playing = true;
        return true;
    }
    // Reports 1, a play that ran out, which lets a loop go on to its next sound. A stop reports 4
    // instead.
    void End() {  // the play runs out
        playing = false;
        core->PlayerDone(1);
    }
    std::vector<std::string> Take() {
        auto out = std::move(log);
        // A moved-from vector has no specified content, so it is cleared to start the next stretch
        // of the log empty.
        log.clear();
        return out;
    }

    WaveReading* core = nullptr;
    std::set<std::string> recorded = {"apple", "river", "cloud"};
    bool template_there = true;
    bool own_exists = false;
    bool playing = false;
    bool late_stop = false;
    std::vector<std::string> log;
};

// Ready-made start for most tests: the first word is shown and, if it has a standard sound, that
// sound is playing. Tests that need rest call End() first, and Take() drops the log so far.
struct Reading {
    explicit Reading(std::vector<std::string> w = {"apple", "tofu", "river"})
        : words(std::move(w)), core(words, fakes, fakes, static_cast<int>(words.words.size())) {
        // Must come before Open() and BeginTick(), since the fake reports to the core through this
        // pointer. It points into this same object, so a Reading must not be copied or moved.
        fakes.core = &core;
        core.Open();
        core.BeginTick();
    }
    // The core is declared last because it is built from the words and the fakes, which have to
    // exist before it and outlive it.
    MemoryWords words;
    Fakes fakes;
    WaveReading core;
};

using L = std::vector<std::string>;

TEST(WaveButtons, TheEnabledButtonsOfEachStatus) {
    struct Case {
        int status;
        bool standard, own;
        WaveButtons expected;  // stop, loop, standard, user, next, record, exit
    };
    // Stop is off only at rest, and Next and Record only while recording. The loop needs both
    // sounds and no loop already running. A sound's own button needs that sound and is off while
    // it plays once, but in a loop it stays on, as in the rows for 3 and 4.
    const Case cases[] = {
        {0, true, true, {false, true, true, true, true, true, true}},
        {0, true, false, {false, false, true, false, true, true, true}},
        {0, false, true, {false, false, false, true, true, true, true}},
        {1, true, true, {true, true, false, true, true, true, true}},
        {1, true, false, {true, false, false, false, true, true, true}},
        {2, true, true, {true, true, true, false, true, true, true}},
        {2, false, true, {true, false, false, false, true, true, true}},
        {3, true, true, {true, false, true, true, true, true, true}},
        {4, false, true, {true, false, false, true, true, true, true}},
        {5, true, true, {true, false, false, false, false, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonsFor(c.status, c.standard, c.own), c.expected) << c.status << c.standard << c.own;
    EXPECT_STREQ(StatusText(0), "静止状态");
    EXPECT_STREQ(StatusText(3), "循环对比：标准发音");
    EXPECT_STREQ(StatusText(5), "正在录音");
}

TEST(WaveReading, TheFirstWordFollowsTheBeginTickWithItsStandardSound) {
    MemoryWords words({"apple"});
    Fakes fakes;
    WaveReading core(words, fakes, fakes, 1);
    fakes.core = &core;
    core.Open();
    EXPECT_EQ(fakes.Take(), L{"delete"});
    EXPECT_EQ(core.percentage(), "还有1词 |");
    EXPECT_TRUE(core.begin_running());
    EXPECT_FALSE(core.word_shown());
    // Open() only cleans up and counts; the first word waits for this tick, which cleans up again
    // before making the sound. The count leaves out the word on show, so it drops from 1 to 0
    // here.
    core.BeginTick();
    EXPECT_EQ(fakes.Take(), (L{"delete", "make apple", "play standard"}));
    EXPECT_EQ(core.status(), 1);
    EXPECT_EQ(core.record(), 500);
    EXPECT_EQ(core.percentage(), "还有0词 |");
    fakes.End();
    EXPECT_EQ(core.status(), 0);
}

TEST(WaveReading, ALoopAlternatesTheTwoSounds) {
    Reading r;
    r.fakes.End();
    r.core.Key(WaveKey::R);
    EXPECT_EQ(r.core.status(), 5);
    EXPECT_TRUE(r.core.own_ready());
    EXPECT_TRUE(r.core.auto_stop_running());
    r.fakes.Take();
    r.core.Key(WaveKey::S);  // saved, its waveform made, and the loop begins with it
    EXPECT_EQ(r.fakes.Take(), (L{"save", "own waveform", "play own"}));
    EXPECT_EQ(r.core.status(), 4);
    EXPECT_FALSE(r.core.auto_stop_running());
    r.fakes.End();
    EXPECT_EQ(r.core.status(), 3);
    r.fakes.End();
    EXPECT_EQ(r.core.status(), 4);
    r.fakes.End();
    // Three ends give three plays: the loop went 4, 3, 4 and is now at 3, with the standard sound.
    EXPECT_EQ(r.fakes.Take(), (L{"play standard", "play own", "play standard"}));
    // The same key that saved the recording now stops the loop. The stop's report of 4 leads to
    // rest and not to the loop's other sound.
    r.core.Key(WaveKey::S);
    EXPECT_EQ(r.core.status(), 0);
    EXPECT_EQ(r.fakes.Take(), L{"stop"});
    r.core.Key(WaveKey::D);  // the loop again, from the recording
    EXPECT_EQ(r.core.status(), 4);
}

TEST(WaveReading, WithoutAStandardSoundTheRecordingRepeatsAlone) {
    Reading r({"tofu"});
    EXPECT_TRUE(r.core.no_sound_shown());
    EXPECT_FALSE(r.core.standard_ready());
    EXPECT_EQ(r.core.status(), 0);
    EXPECT_EQ(r.fakes.Take(), (L{"delete", "delete", "make tofu"}));  // nothing played
    // Neither sound is ready yet, so this plays nothing and the log below begins with "record".
    r.core.Key(WaveKey::T);
    r.core.Key(WaveKey::R);
    r.core.AutoStopTick();  // ten seconds later
    EXPECT_EQ(r.core.status(), 4);
    EXPECT_FALSE(r.core.buttons().loop);
    EXPECT_FALSE(r.core.buttons().standard);
    // Each end starts the recording again, as there is no standard sound to alternate with: one
    // play from the save and two repeats.
    r.fakes.End();
    r.fakes.End();
    EXPECT_EQ(r.core.status(), 4);
    EXPECT_EQ(r.fakes.Take(), (L{"record", "save", "own waveform", "play own", "play own", "play own"}));
    r.core.Key(WaveKey::D);  // disabled
    r.core.Press(WaveButton::User);  // once
    EXPECT_EQ(r.core.status(), 2);
    r.fakes.End();
    EXPECT_EQ(r.core.status(), 0);
}

TEST(WaveReading, TenSecondsOfRecordingStopByThemselvesAndStartTheLoop) {
    Reading r;
    r.fakes.End();
    r.core.Press(WaveButton::Record);
    ASSERT_TRUE(r.core.auto_stop_running());
    r.fakes.Take();
    r.core.AutoStopTick();
    EXPECT_EQ(r.fakes.Take(), (L{"save", "own waveform", "play own"}));
    EXPECT_EQ(r.core.status(), 4);
    EXPECT_FALSE(r.core.auto_stop_running());
    r.core.AutoStopTick();  // once only
    EXPECT_TRUE(r.fakes.Take().empty());

    // A recording that left no file: back to rest.
    r.fakes.template_there = false;
    // Pressed while the loop still plays, which Record allows. CopyTemplate now fails, so the stop
    // finds no own recording and no loop begins.
    r.core.Press(WaveButton::Record);
    r.core.AutoStopTick();
    EXPECT_EQ(r.core.status(), 0);
}

TEST(WaveReading, KeysThatDoNothing) {
    Reading r;
    r.fakes.End();
    r.fakes.Take();
    r.core.Key(WaveKey::S);  // nothing plays
    r.core.Key(WaveKey::Other);
    EXPECT_TRUE(r.fakes.Take().empty());
    EXPECT_EQ(r.core.status(), 0);

    r.core.Key(WaveKey::R);
    r.core.Key(WaveKey::PageDown);  // recording: "btNext" is disabled
    r.core.Key(WaveKey::R);
    r.core.Key(WaveKey::E);
    r.core.Key(WaveKey::T);
    EXPECT_EQ(r.core.status(), 5);
    EXPECT_EQ(r.core.position(), 0);
    // The single "record" shows that the second R did not start another recording.
    EXPECT_EQ(r.fakes.Take(), L{"record"});

    // While a sound plays, Page Down stops it and shows the next word.
    r.core.Key(WaveKey::S);
    ASSERT_EQ(r.core.status(), 4);
    r.fakes.Take();
    r.core.Key(WaveKey::PageDown);
    EXPECT_EQ(r.core.position(), 1);
    // The sound is stopped before its files are deleted. No play follows, because "tofu" has no
    // standard sound.
    EXPECT_EQ(r.fakes.Take(), (L{"stop", "delete", "make tofu"}));
    EXPECT_FALSE(r.core.own_ready());
}

TEST(WaveReading, TheRangeEndsAfterItsLastWord) {
    Reading r;
    EXPECT_EQ(r.core.percentage(), "还有2词 |");
    r.core.Key(WaveKey::PageDown);
    r.core.Key(WaveKey::PageDown);
    EXPECT_EQ(r.core.percentage(), "还有0词 |");
    EXPECT_EQ(r.core.word(), "river");
    EXPECT_FALSE(r.core.finished());
    r.core.Press(WaveButton::Next);
    EXPECT_TRUE(r.core.finished());
    EXPECT_EQ(r.core.words_shown(), 0);
    // Every word began with the temporary files gone.
    int deletes_before_makes = 0;
    const L log = r.fakes.Take();
    // Starts at 1 so that log[i - 1] exists; the entry at 0 is the delete from Open().
    for (std::size_t i = 1; i < log.size(); ++i)
        if (log[i].rfind("make ", 0) == 0) deletes_before_makes += log[i - 1] == "delete";
    EXPECT_EQ(deletes_before_makes, 3);
    r.core.PlayerDone(1);  // a late report while the end is said plays nothing
    r.core.Key(WaveKey::D);
    EXPECT_TRUE(r.fakes.Take().empty());
}

TEST(WaveReading, TheStopWaitsForThePlayersEndWithinBounds) {
    Reading r;
    r.fakes.late_stop = true;
    ASSERT_EQ(r.core.status(), 1);
    r.fakes.Take();
    // "apple" is still playing, so the new play has to wait until the player has reported the old
    // one's end.
    r.core.Key(WaveKey::F2);  // stop first; the end report is late
    EXPECT_TRUE(r.core.stop_wait_running());
    r.core.Press(WaveButton::Next);  // ignored while waiting
    r.core.Key(WaveKey::R);
    EXPECT_EQ(r.fakes.Take(), L{"stop"});
    r.core.StopWaitTick();  // no report within 2000 ms: on anyway
    EXPECT_EQ(r.fakes.Take(), L{"play standard"});
    EXPECT_EQ(r.core.status(), 1);

    // The report arriving ends the wait.
    r.core.Key(WaveKey::PageDown);
    ASSERT_TRUE(r.core.stop_wait_running());
    r.core.PlayerDone(4);
    EXPECT_FALSE(r.core.stop_wait_running());
    EXPECT_EQ(r.core.word(), "tofu");

    // Closing during the wait leaves nothing to run.
    r.fakes.late_stop = true;
    // Nothing plays on "tofu", so the recording starts without a wait even though late_stop is
    // set.
    r.core.Key(WaveKey::R);
    r.core.Key(WaveKey::S);
    ASSERT_EQ(r.core.status(), 4);
    r.fakes.Take();
    r.core.Key(WaveKey::E);
    ASSERT_TRUE(r.core.stop_wait_running());
    r.core.Key(WaveKey::Esc);
    EXPECT_TRUE(r.core.closed());
    r.core.StopWaitTick();
    r.core.PlayerDone(4);
    // One "stop" only: the fake has already marked the play as over, and neither the late tick nor
    // the late report starts the sound that was waiting.
    EXPECT_EQ(r.fakes.Take(), L{"stop"});
}

TEST(WaveReading, DegreeChangesStopAtTheLimits) {
    Reading r;
    r.words.degrees[1] = 5;
    r.core.Key(WaveKey::Down);  // at 0: nothing
    EXPECT_EQ(r.words.degrees[0], 0);
    // Click and key work on the same degree: 0 to 1 here, then 2 with Up.
    r.core.DegreeClick(true);
    r.core.Key(WaveKey::Up);
    EXPECT_EQ(r.words.degrees[0], 2);
    r.core.Key(WaveKey::PageDown);
    EXPECT_EQ(r.core.degree(), 5);
    r.core.Key(WaveKey::Up);
    EXPECT_EQ(r.words.degrees[1], 5);
    r.core.DegreeClick(false);
    EXPECT_EQ(r.words.degrees[1], 4);
}

}  // namespace
}  // namespace practice
