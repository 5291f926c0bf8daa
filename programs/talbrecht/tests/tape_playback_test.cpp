// The tape playback on a fake player and a fake clock: each step of the clock is
// 50 ms, a sound lasts as long as the test says, and the log holds every sound
// started ("E" the English sound, "C" the meaning, "c1" a letter) with the
// silence before it ("+200").
#include "programs/talbrecht/tape_playback.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using RecordTape::PlayState;
using Log = std::vector<std::string>;

// Both flags default to true, so a test names them only for a word whose sound is to be missing.
struct Entry {
    std::string word;
    std::string meaning;
    bool english = true;
    bool chinese = true;
};

class FakeSource final : public RecordTape::WordSource {
public:
    explicit FakeSource(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    int Next(std::string& word, std::string& meaning) override {
        // Closing the source has the same effect as running out of entries: the reader gets -1 and
        // the playback sees the end of the list.
        if (closed || next_ >= entries_.size()) return -1;
        const Entry& e = entries_[next_++];
        word = e.word;
        meaning = e.meaning;
        return int(word.size());  // 0 for a line to skip
    }
    // The word of the entry read last, as the playback asks for it.
    bool CutEnglish(const std::string&) override { return entries_[next_ - 1].english; }
    // Valid only after a Next that returned an entry, since next_ already points one past the word
    // being asked about.
    bool CutMeaning(const std::string&) override { return entries_[next_ - 1].chinese; }
    void Close() override { closed = true; }
    bool closed = false;

private:
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

class FakePlayer final : public RecordTape::Player {
public:
    bool Play(const std::string& file) override {
        // Recorded before the refusal check, so a sound that fails to open still appears among the
        // starts.
        started.push_back(file);
        if (refuse_all || broken.count(file)) return false;
        playing = file;
        left_ms = durations.count(file) ? durations[file] : 100;
        return true;
    }
    void Pause() override {
        // One call toggles both ways, so pausing and continuing a sound counts as two in `pauses`.
        paused = !paused;
        ++pauses;
    }
    void Close() override {
        playing.clear();
        paused = false;
    }
    std::map<std::string, int> durations;
    std::set<std::string> broken;
    bool refuse_all = false;
    std::vector<std::string> started;
    std::string playing;
    int left_ms = 0;
    bool paused = false;
    int pauses = 0;
};

std::string Short(const std::string& file) {
    if (file == RecordTape::kEnglishFile) return "E";
    if (file == RecordTape::kMeaningFile) return "C";
    // Cuts the folder in front and the four characters of ".wav" behind: "spellsnd\c1.wav" becomes
    // "c1".
    return file.substr(RecordTape::kLetterFolder.size(), file.size() - RecordTape::kLetterFolder.size() - 4);
}

struct Rig {
    // The callbacks write to members declared after `tape`, which get their initial values only
    // once it is built, so they must not run during its construction. They also hold `this`, so a
    // rig has to stay where it was made.
    Rig(recordmain::TapeOptionsRecord options, std::vector<Entry> entries)
        : source(std::move(entries)),
          tape(options, player, source,
               {[this](std::int32_t number, const std::string&, const std::string&) { shown.push_back(number); },
                [this](bool on) { timer = on; }, [this] { Mark("end"); ended = true; }}) {}

    // One 50 ms step: the sound playing goes on, and a tick comes when the
    // timer was on through the step.
    void Step() {
        // Taken before the sound can end: a wait that begins in this step gets its first tick in
        // the next one. A sound ending at 100 with a 200 ms wait ticks at 150, 200, 250 and 300,
        // which logs "+200".
        const bool ticking = timer;
        now += 50;
        if (!player.playing.empty() && !player.paused) {
            player.left_ms -= 50;
            if (player.left_ms <= 0) {
                // Cleared, and the end time noted, before the tape is told: SoundEnded may start
                // the next sound or report the end at once, and both rely on these values being up
                // to date.
                player.playing.clear();
                sound_end = now;
                tape.SoundEnded();
            }
        }
        if (ticking && timer) tape.Tick();
    }
    void Run(int ms) {
        for (int t = 0; t < ms; t += 50) Step();
    }
    void RunToEnd() {
        // The guard stops a playback that never ends after 100000 steps, so the test fails on its
        // expectations instead of hanging.
        for (int guard = 0; !ended && guard < 100000; ++guard) Step();
    }
    void Mark(const std::string& what) {
        // Nothing is written for a silence of zero, so sounds that follow each other directly
        // stand side by side in the log.
        if (now > sound_end) log.push_back("+" + std::to_string(now - sound_end));
        log.push_back(what);
    }

    FakePlayer player;
    FakeSource source;
    RecordTape::TapePlayback tape;
    Log log;
    std::vector<std::int32_t> shown;
    bool timer = false;
    bool ended = false;
    int now = 0;
    int sound_end = 0;
};

// The player's starts go into the log as they happen.
struct LoggingRig : Rig {
    using Rig::Rig;
    void Start() {
        // The first sound starts inside this call, before any step, and is therefore logged at
        // time 0.
        tape.Start();
        Sync();
    }
    void Sync() {
        for (; logged < player.started.size(); ++logged) {
            Mark(Short(player.started[logged]));
            // A refused sound never reaches SoundEnded, so its end is set here. Otherwise the next
            // silence would be measured from the sound before it: "C" refused after 100 ms and the
            // end 100 ms later would log "+200" instead of "+100".
            if (player.broken.count(player.started[logged])) sound_end = now;
        }
    }
    // Hides the base version, which steps without logging the starts; the same holds for Run
    // below.
    void RunToEnd() {
        for (int guard = 0; !ended && guard < 100000; ++guard) {
            Step();
            Sync();
        }
    }
    void Run(int ms) {
        for (int t = 0; t < ms; t += 50) {
            Step();
            Sync();
        }
    }
    std::size_t logged = 0;
};

recordmain::TapeOptionsRecord Options(int english, int spell, int meaning, int gap_in_word, int gap_between) {
    // The record takes the meaning count before the spelling count, the reverse of this function's
    // parameters.
    return {english, meaning, spell, gap_in_word, gap_between};
}

TEST(TapePlayback, PlaysTheWorkedOrdersOfReadingsSpellingAndMeaning) {
    struct Case {
        const char* name;
        recordmain::TapeOptionsRecord options;
        Log order;
    };
    // The 200 ms before the spelling and the 300 ms before a repeated reading are not taken from
    // the options. The word gap stands before the meaning and the last gap after the whole word.
    // In the final case 420 ms needs nine ticks of 50, hence "+450".
    const Case cases[] = {
        {"two readings, spelling and meaning once",
         Options(2, 1, 1, 400, 700),
         {"E", "+200", "a1", "b2", "+300", "E", "+400", "C", "+700", "end"}},
        {"all three at two",
         Options(2, 2, 2, 400, 700),
         {"E", "+200", "a1", "b2", "+400", "C", "+300", "E", "+200", "a1", "b2", "+400", "C", "+700", "end"}},
        {"one reading, no spelling, no meaning",
         Options(1, 0, 0, 400, 700),
         {"E", "+700", "end"}},
        {"a wait is rounded up to the tick",
         Options(1, 0, 1, 420, 0),
         {"E", "+450", "C", "end"}},
    };
    for (const Case& c : cases) {
        LoggingRig rig(c.options, {{"ab", "meaning"}});
        rig.Start();
        rig.RunToEnd();
        EXPECT_EQ(rig.log, c.order) << c.name;
        EXPECT_FALSE(rig.timer) << c.name;
    }
}

TEST(TapePlayback, SpellsWithTheLetterSoundsOfTheSpellingFolder) {
    EXPECT_EQ(RecordTape::LetterFile('c', false), "spellsnd\\c1.wav");
    EXPECT_EQ(RecordTape::LetterFile('t', true), "spellsnd\\t2.wav");
    // Even with both gaps at zero the 200 ms before the spelling remains. The last letter takes
    // the "2" sound, the others the "1" sound.
    LoggingRig rig(Options(1, 1, 0, 0, 0), {{"cat", ""}});
    rig.Start();
    rig.RunToEnd();
    EXPECT_EQ(rig.log, (Log{"E", "+200", "c1", "a1", "t2", "end"}));
    EXPECT_EQ(rig.player.started,
              (std::vector<std::string>{"tmptapeerec.wav", "spellsnd\\c1.wav", "spellsnd\\a1.wav", "spellsnd\\t2.wav"}));
}

TEST(TapePlayback, PassesOverAWordWithoutEnglishSoundAndKeepsItsNumber) {
    // The empty entries are lines the reader skips: they are not counted.
    LoggingRig rig(Options(1, 0, 1, 100, 100),
                   {{"one", "yi"}, {"", ""}, {"two", "er", false, true}, {"three", "san"}, {"", ""}});
    std::vector<std::int32_t> playing_numbers;
    rig.Start();
    playing_numbers.push_back(rig.tape.WordNumber());
    while (!rig.ended) {
        const std::size_t before = rig.player.started.size();
        // One step at a time, so the word number is read in the step where the English sound
        // started, before the tape can move on.
        rig.Run(50);
        if (rig.player.started.size() > before && rig.player.started.back() == RecordTape::kEnglishFile)
            playing_numbers.push_back(rig.tape.WordNumber());
    }
    EXPECT_EQ(playing_numbers, (std::vector<std::int32_t>{1, 3}));
    // Word 2 is shown and counted although it is never heard, and it adds no gap of its own: a
    // single "+100" separates the first meaning from "three".
    EXPECT_EQ(rig.shown, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(rig.log, (Log{"E", "+100", "C", "+100", "E", "+100", "C", "+100", "end"}));
}

TEST(TapePlayback, AGapOfNothingStartsTheNextWordAtOnce) {
    LoggingRig rig(Options(1, 0, 0, 0, 0), {{"one", ""}, {"two", ""}});
    rig.Start();
    rig.RunToEnd();
    EXPECT_EQ(rig.log, (Log{"E", "E", "end"}));
}

TEST(TapePlayback, AWordWithoutMeaningSoundIsReadWithoutItAndTheNextKeepsItsOwn) {
    LoggingRig rig(Options(1, 0, 1, 100, 100), {{"one", "yi", true, false}, {"two", "er"}});
    rig.Start();
    rig.RunToEnd();
    // The missing meaning takes its wait with it: only one gap of 100 lies between the two words,
    // not 200.
    EXPECT_EQ(rig.log, (Log{"E", "+100", "E", "+100", "C", "+100", "end"}));
}

TEST(TapePlayback, APausedWaitGoesOnForWhatWasLeft) {
    LoggingRig rig(Options(1, 0, 0, 0, 2000), {{"one", ""}});
    rig.Start();
    rig.Run(100);  // the sound
    ASSERT_EQ(rig.tape.State(), PlayState::Waiting);
    rig.Run(1000);
    rig.tape.Pause();
    EXPECT_FALSE(rig.timer);
    rig.Run(3000);
    // Twenty ticks came before the pause and none during it, so 1000 of the 2000 ms are left for
    // the continued wait.
    EXPECT_EQ(rig.tape.WaitedMs(), 1000);
    EXPECT_FALSE(rig.ended);
    rig.tape.Continue();
    EXPECT_TRUE(rig.timer);
    const int continued = rig.now;
    rig.RunToEnd();
    EXPECT_EQ(rig.now - continued, 1000);
}

TEST(TapePlayback, APausedSoundGoesOnWhereItStopped) {
    LoggingRig rig(Options(1, 0, 0, 0, 0), {{"one", ""}});
    rig.player.durations[std::string(RecordTape::kEnglishFile)] = 1000;
    rig.Start();
    rig.Run(400);
    rig.tape.Pause();
    EXPECT_TRUE(rig.player.paused);
    rig.Run(2000);
    EXPECT_EQ(rig.tape.State(), PlayState::PlayingEnglish);
    rig.tape.Continue();
    EXPECT_FALSE(rig.player.paused);
    const int continued = rig.now;
    rig.RunToEnd();
    // 400 of the 1000 ms were played before the pause, and the 2000 ms spent paused do not count.
    EXPECT_EQ(rig.now - continued, 600);
    EXPECT_EQ(rig.player.pauses, 2);
    EXPECT_EQ(rig.log, (Log{"E", "end"})) << "the same sound, not a new one";
}

TEST(TapePlayback, SoundsThatCannotPlayCountAsPlayed) {
    // A letter without its sound (a hyphen), a meaning sound that will not open.
    LoggingRig rig(Options(1, 1, 1, 100, 100), {{"a-b", "x"}});
    rig.player.broken = {"spellsnd\\-1.wav", std::string(RecordTape::kMeaningFile)};
    rig.Start();
    rig.RunToEnd();
    EXPECT_EQ(rig.log, (Log{"E", "+200", "a1", "-1", "b2", "+100", "C", "+100", "end"}));

    // A long list of which nothing plays, without pauses, ends at once.
    std::vector<Entry> many;
    for (int i = 0; i < 20000; ++i) many.push_back({"w" + std::to_string(i), "m"});
    Rig silent(Options(1, 0, 0, 0, 0), many);
    silent.player.refuse_all = true;
    silent.tape.Start();
    // The end is reached inside Start, without a step. A playback that called itself once per word
    // would nest 20000 calls deep here.
    EXPECT_TRUE(silent.ended);
    EXPECT_EQ(silent.tape.WordNumber(), 20000);
}

TEST(TapePlayback, CancelDuringAWaitPlaysNothingMore) {
    LoggingRig rig(Options(1, 0, 0, 0, 2000), {{"one", ""}, {"two", ""}});
    rig.Start();
    rig.Run(600);
    ASSERT_EQ(rig.tape.State(), PlayState::Waiting);
    rig.tape.Close();
    EXPECT_EQ(rig.tape.WaitedMs(), -1);
    EXPECT_FALSE(rig.timer);
    EXPECT_TRUE(rig.source.closed);
    // A tick or a sound's end may still arrive after closing, and neither these nor Continue may
    // revive the playback. The 5000 ms that follow outlast the 1500 ms left of the wait.
    rig.tape.Tick();
    rig.tape.SoundEnded();
    rig.tape.Continue();
    rig.Run(5000);
    EXPECT_EQ(rig.player.started.size(), 1u);
    // A cancelled playback does not report an end; that callback belongs to a list that ran out.
    EXPECT_FALSE(rig.ended);
}

TEST(TapePlayback, AListThatDidNotOpenEndsAtOnce) {
    Rig rig(Options(1, 1, 1, 100, 100), {});
    // The first Next returns -1, so the end is reported with no word shown and no sound tried.
    rig.source.closed = true;
    rig.tape.Start();
    EXPECT_TRUE(rig.ended);
    EXPECT_TRUE(rig.player.started.empty());
    EXPECT_TRUE(rig.shown.empty());
}

}  // namespace
