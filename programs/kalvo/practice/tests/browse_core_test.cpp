// The browsing engine driven as the window drives it: word ticks, sound ticks,
// the players' done codes and the waits, over words in memory and fake sounds.
#include <gtest/gtest.h>

#include "programs/kalvo/practice/browse_core.h"
#include "programs/kalvo/practice/tests/browse_fakes.h"

namespace practice {
namespace {

using testing::BrowseFakeSounds;
using testing::BrowseFakeView;
using testing::BrowseWords;
using Log = std::vector<std::string>;

TEST(BrowseTexts, StatusLineCountdownAndStoredValues) {
    // The middle number is the range less the words browsed, here 20 - 3 = 17.
    EXPECT_EQ(BrowseStatusLine(3, 20, 4500), "已浏览  3 词 | 还有  17 词 | 单词间隔：4.5 秒");
    EXPECT_EQ(BrowseStatusLine(0, 7, 4000), "已浏览  0 词 | 还有  7 词 | 单词间隔：4 秒");
    // The rest is not held at zero: 7 - 8 shows as -1. The interval keeps as many decimals as it
    // needs, so 4250 ms reads 4.25.
    EXPECT_EQ(BrowseStatusLine(8, 7, 4250), "已浏览  8 词 | 还有 -1 词 | 单词间隔：4.25 秒");

    const std::pair<int, const char*> left[] = {{3857, "3.9"}, {3990, "4.0"}, {0, "0.0"}, {49, "0.0"}, {50, "0.1"},
                                                {60000, "60.0"}};
    // Times are rounded to tenths, with 49 ms and 50 ms on either side of the first step.
    for (auto [ms, text] : left) EXPECT_EQ(CountLeftTime(ms), text) << ms;

    const std::pair<const char*, int> stored[] = {
        {"4000", 4000}, {"1500", 1500}, {"60000", 60000}, {"5500.4", 5500}, {" 2500", 2500},
        {"0", 4000},    {"1499", 4000}, {"60001", 4000},  {"abc", 4000},    {"", 4000}, {"12x", 4000}, {"-4000", 4000}};
    // A stored interval counts only if the whole text is a number from 1500 to 60000; anything
    // else gives 4000. A fraction is dropped and a leading space is accepted.
    for (auto [text, ms] : stored) EXPECT_EQ(BrowseIntervalFromSetting(text), ms) << text;

    // A word's interval is split into 30 ticks: 4000 / 30 is 133 in whole milliseconds, and 1500 /
    // 30 is 50.
    EXPECT_EQ(BrowseTickInterval(4000), 133);
    EXPECT_EQ(BrowseTickInterval(1500), 50);
    EXPECT_EQ(BrowsePlayTimesIndex("2"), 2);
    // An index out of range or not a number falls back to 0.
    EXPECT_EQ(BrowsePlayTimesIndex("6"), 0);
    EXPECT_EQ(BrowsePlayTimesIndex("-1"), 0);
    EXPECT_EQ(BrowsePlayTimesIndex("x"), 0);
}

TEST(BrowseTexts, LetterFilesOnlyForLetters) {
    BrowseFakeSounds sounds;
    // Both a1 and A1 are listed so that the "Am" case can tell whether the letter's case is kept.
    sounds.files = {"..\\sound\\c1.wav", "..\\sound\\a1.wav", "..\\sound\\t2.wav", "..\\sound\\A1.wav"};
    const struct {
        const char* word;
        int letter;
        const char* file;
    } cases[] = {
        {"cat", 1, "..\\sound\\c1.wav"},
        {"cat", 2, "..\\sound\\a1.wav"},
        {"cat", 3, "..\\sound\\t2.wav"},      // the last letter: its "2" file
        {"cab", 3, "..\\sound\\blank.wav"},   // no "b2.wav"
        {"Am", 1, "..\\sound\\A1.wav"},       // the case it has in the word
        {"a-t", 2, "..\\sound\\blank.wav"},
        {"a t", 2, "..\\sound\\blank.wav"},
        {"a/t", 2, "..\\sound\\blank.wav"},
        {"a.t", 2, "..\\sound\\blank.wav"},
        {"\xB0\xA1", 1, "..\\sound\\blank.wav"},  // half of a GBK character
        {"cat", 4, "..\\sound\\blank.wav"},
        {"cat", 0, "..\\sound\\blank.wav"},
    };
    // Letters are counted from 1, so 0 and 4 lie outside "cat" and give the blank file, as do
    // signs and missing files.
    for (const auto& c : cases) EXPECT_EQ(LetterFile(c.word, c.letter, sounds), c.file) << c.word << c.letter;
}

// A browse as the window holds it.
struct Browse {
    // The fake sounds keep a pointer to this object's core, so a Browse must stay where it was
    // built and not be copied or moved.
    explicit Browse(std::vector<std::string> words, BrowseOptions options = {}, int interval = 4000, int times = 0)
        : source(words), core(source, sounds, view, static_cast<int>(words.size()), options, interval, times) {
        sounds.core = &core;
    }
    // The opening and its 300 ms wait: the first word shown.
    void Open() {
        core.Open();
        EXPECT_EQ(core.wait(), BrowseWait::BeforeFirstWord);
        EXPECT_FALSE(core.word_timer_on());
        // A wait is ended by its serial number, as the window's timer would do it.
        core.WaitOver(core.wait_serial());
    }
    // Ends every sound and wait, as the players and the timers do, until the sequence is over.
    Log RunSounds() {
        // Entries logged before this call are dropped, so a sound already started by Open does not
        // appear in the result.
        sounds.log.clear();
        // The bound of 500 rounds turns a sequence that never ends into a failed comparison
        // instead of a hanging test.
        for (int i = 0; i < 500 && (core.sound_stage() != 0 || core.playing() || core.wait() != BrowseWait::None); ++i) {
            // A wait is ended on its own round, before any player or tick, so its length appears
            // in the log at the place where it happened.
            if (core.wait() != BrowseWait::None) {
                sounds.log.push_back("wait " + std::to_string(core.wait_ms()));
                core.WaitOver(core.wait_serial());
                continue;
            }
            // Ends both kinds of sound, a player's file and speech, before the tick that looks for
            // the next step.
            if (core.playing()) core.PlayerDone(BrowsePlayer::Browse, 1);
            sounds.speaking = false;
            core.SoundTick();
        }
        return sounds.log;
    }
    // Word ticks until the word changes; how many it took.
    int TicksToNextWord() {
        // Watches the count and the question as well as the position, because at the end of the
        // range the question comes up while the position stays.
        const int position = core.position(), browsed = core.words_browsed();
        for (int ticks = 1; ticks <= 1000; ++ticks) {
            core.WordTick();
            if (core.position() != position || core.words_browsed() != browsed || core.asking()) return ticks;
        }
        // No change within 1000 ticks, a value that no expected count can match.
        return -1;
    }
    // The order of these members matters: core is built from the three above it, so it must be
    // declared last, which also means it is destroyed first.
    BrowseWords source;
    BrowseFakeSounds sounds;
    BrowseFakeView view;
    BrowseCore core;
};

// Turns off the four sounds and leaves the other options at their defaults, so that a test can
// count ticks with nothing holding the countdown.
BrowseOptions Silent() {
    BrowseOptions options;
    options.word_sound = options.spell_sound = options.mean_sound = options.sentence_sound = false;
    return options;
}

// With one word the first change already reaches the end of the range, so the note, the question
// and both answers can be checked without stepping through others.
TEST(BrowseTiming, OneWordRangeAsksAtItsEndAndYesShowsItAgain) {
    Browse b({"alpha"}, Silent());
    b.Open();
    EXPECT_EQ(b.core.position(), 0);
    EXPECT_EQ(b.core.words_browsed(), 1);
    EXPECT_EQ(b.core.status(), "已浏览  1 词 | 还有  0 词 | 单词间隔：4 秒");
    EXPECT_EQ(b.TicksToNextWord(), 30);
    EXPECT_TRUE(b.core.asking());
    EXPECT_FALSE(b.core.word_timer_on());
    EXPECT_EQ(b.view.log, (Log{"show 0", "note", "ask"}));  // the first change saves no note
    // Yes begins a new pass: the count returns to 1 instead of going on to 2, and the word timer
    // runs again.
    b.core.AnswerAgain(true);
    EXPECT_EQ(b.core.position(), 0);
    EXPECT_EQ(b.core.words_browsed(), 1);
    EXPECT_TRUE(b.core.word_timer_on());
    EXPECT_EQ(b.view.count("show 0"), 2);
    EXPECT_EQ(b.view.count("note"), 1);  // the new pass's first change saves nothing
    b.TicksToNextWord();
    b.core.AnswerAgain(false);
    EXPECT_EQ(b.view.log.back(), "close");
    // A tick after the window was told to close must not bring the word up again.
    b.core.WordTick();
    EXPECT_EQ(b.view.count("show 0"), 2);
}

TEST(BrowseTiming, WithoutSoundsAWordLastsThirtyTicks) {
    // Silence is reached in two ways: a device with all sounds off, and no device with the options
    // at their defaults. Both must time the word alike.
    for (bool device : {true, false}) {
        Browse b({"alpha", "beta", "gamma"}, device ? Silent() : BrowseOptions{});
        b.sounds.audio = device;
        EXPECT_EQ(b.core.tick_interval(), 133);
        b.Open();
        EXPECT_EQ(b.core.sound_stage(), 0);
        EXPECT_EQ(b.TicksToNextWord(), 30);  // 30 x 133 = 3990 ms
        EXPECT_EQ(b.core.position(), 1);
        EXPECT_TRUE(b.sounds.log.empty());
    }
}

TEST(BrowseTiming, SoundsHoldTheCountdownUntilTheyEnd) {
    Browse b({"alpha", "beta"});
    b.Open();
    EXPECT_TRUE(b.core.playing());
    // Fifty ticks are well past the 30 a word lasts, so the word would have changed if the
    // countdown had run.
    for (int i = 0; i < 50; ++i) b.core.WordTick();
    EXPECT_EQ(b.core.position(), 0);
    EXPECT_EQ(b.core.time_left_text(), "还剩 4.0 秒");  // 30 x 133
    b.RunSounds();
    b.core.WordTick();
    EXPECT_EQ(b.core.tick_count(), 1);
    // One tick has counted: 29 x 133 = 3857 ms, shown as 3.9.
    EXPECT_EQ(b.core.time_left_text(), "还剩 3.9 秒");
    // The tick above was the first of the 30, so 29 remain.
    EXPECT_EQ(b.TicksToNextWord(), 29);
}

TEST(BrowseTiming, DelayedMeaningAtTickTwentyAndPanelClicks) {
    BrowseOptions options = Silent();
    options.delay_mean = true;
    Browse b({"alpha", "beta"}, options);
    b.Open();
    // The box is 120 wide and 50 high, which puts the later click at x = 121 just outside it.
    b.core.SetWordBox(120, 50);
    EXPECT_FALSE(b.core.meaning_shown());
    for (int i = 0; i < 19; ++i) b.core.WordTick();
    EXPECT_FALSE(b.core.meaning_shown());
    b.core.WordTick();  // the 20th since the word came
    EXPECT_TRUE(b.core.meaning_shown());

    // Each new word hides its meaning again, even if the one before was already showing it.
    b.core.NextWord();
    EXPECT_FALSE(b.core.meaning_shown());
    b.sounds.audio = true;
    b.core.PanelClick(0, 0);  // F3: inside the word box, a replay
    EXPECT_EQ(b.sounds.log, (Log{"replay beta"}));
    EXPECT_FALSE(b.core.meaning_shown());
    b.core.PanelClick(121, 10);  // beside the word: the meaning now
    EXPECT_TRUE(b.core.meaning_shown());
    // Still one entry: the click beside the word shows the meaning without playing anything.
    EXPECT_EQ(b.sounds.log.size(), 1u);
}

// Covers steps by hand in both directions, at the first word, in the middle, while paused and past
// the last word.
TEST(BrowseTiming, StepsBackAndForth) {
    Browse b({"alpha", "beta", "gamma"}, Silent());
    b.Open();
    b.core.PrevWord();  // the first word of the pass: nothing
    EXPECT_EQ(b.core.position(), 0);
    EXPECT_EQ(b.view.count("show 0"), 1);
    b.core.NextWord();
    EXPECT_EQ(b.core.position(), 1);
    EXPECT_EQ(b.core.words_browsed(), 2);
    b.core.PrevWord();
    EXPECT_EQ(b.core.position(), 0);
    // Going back lowers the count as well, so the status line stays in step with the position.
    EXPECT_EQ(b.core.words_browsed(), 1);
    EXPECT_EQ(b.view.count("show 0"), 2);
    // The history holds the last five records shown, newest at the end, with -1 for places not yet
    // used. Stepping back to alpha adds 1000 again instead of removing beta's 1001.
    EXPECT_EQ(b.core.history(), (std::array<std::int32_t, 5>{-1, -1, 1000, 1001, 1000}));

    // Paused, stepping still works and leaves the timer off.
    b.core.ToggleWordTimer();
    EXPECT_FALSE(b.core.word_timer_on());
    b.core.NextWord();
    EXPECT_EQ(b.core.position(), 1);
    EXPECT_FALSE(b.core.word_timer_on());
    b.core.NextWord();
    b.core.NextWord();  // past the last word: the question
    EXPECT_TRUE(b.core.asking());
}

TEST(BrowseTiming, SpeedStopsAtItsLimits) {
    Browse b({"alpha"}, Silent());
    b.Open();
    for (int i = 0; i < 5; ++i) b.core.Speedup();
    EXPECT_EQ(b.core.interval(), 1500);
    // The tick length moves by 17 ms for each 500 ms step instead of being divided anew: 133 - 5 x
    // 17 = 48, where 1500 / 30 would give 50.
    EXPECT_EQ(b.core.tick_interval(), 48);
    b.core.Speedup();
    EXPECT_EQ(b.core.interval(), 1500);
    EXPECT_EQ(b.core.status(), "已浏览  1 词 | 还有  0 词 | 单词间隔：1.5 秒");

    // Starts one step below the upper limit, so the first call reaches it and the second must
    // change nothing.
    Browse slow({"alpha"}, Silent(), 59500);
    slow.core.Slowdown();
    EXPECT_EQ(slow.core.interval(), 60000);
    slow.core.Slowdown();
    EXPECT_EQ(slow.core.interval(), 60000);
    Browse from_default({"alpha"}, Silent());
    for (int i = 0; i < 200; ++i) from_default.core.Slowdown();
    EXPECT_EQ(from_default.core.interval(), 60000);
    // Only 112 of the 200 calls take effect, (60000 - 4000) / 500, and 133 + 112 x 17 = 2037.
    // Calls at the limit must not lengthen the tick either.
    EXPECT_EQ(from_default.core.tick_interval(), 2037);
}

TEST(BrowseTiming, DegreeStaysWithinItsLimits) {
    Browse b({"alpha", "beta"}, Silent());
    b.source.degrees = {2, 0};
    b.core.SetDegree(4);  // before the first word: nothing to change
    EXPECT_EQ(b.source.degrees[0], 2);
    b.Open();
    EXPECT_EQ(b.core.degree(), 2);
    b.core.SetDegree(5);
    // At 5 a further step up changes nothing, in the core or in the source.
    b.core.DegreeUp();
    EXPECT_EQ(b.core.degree(), 5);
    EXPECT_EQ(b.source.degrees[0], 5);
    b.core.NextWord();
    b.core.DegreeDown();
    EXPECT_EQ(b.source.degrees[1], 0);
    // The step down at 0 left nothing to make up, so one step up gives 1.
    b.core.DegreeUp();
    EXPECT_EQ(b.source.degrees[1], 1);
}

TEST(BrowseTiming, SpellingIgnoresCase) {
    Browse b({"Alpha"}, Silent());
    EXPECT_FALSE(b.core.CheckSpelling("alpha"));  // no word yet
    b.Open();
    EXPECT_TRUE(b.core.CheckSpelling("aLPHA"));
    // The whole word must match: a beginning of it and an empty answer are both wrong.
    EXPECT_FALSE(b.core.CheckSpelling("alph"));
    EXPECT_FALSE(b.core.CheckSpelling(""));
}

TEST(BrowseTiming, PauseStopsEverythingAndPlayStartsTheWordAgain) {
    Browse b({"cat", "dog"});
    b.sounds.files = {"..\\sound\\c1.wav", "..\\sound\\a1.wav", "..\\sound\\t2.wav"};
    b.Open();
    // The word's own sound ends here, and the sound tick after it moves the sequence on to the
    // letters.
    b.core.PlayerDone(BrowsePlayer::Browse, 1);
    b.core.SoundTick();  // the spelling starts
    ASSERT_EQ(b.core.sound_stage(), 2);
    b.core.PlayerDone(BrowsePlayer::Browse, 1);
    b.core.SoundTick();
    // Marks are counted from 0, so this is the second letter, the "a" of "cat".
    EXPECT_EQ(b.core.marked_letter(), 1);
    b.core.WordTick();
    b.core.Pause();
    EXPECT_TRUE(b.core.paused());
    EXPECT_FALSE(b.core.word_timer_on());
    EXPECT_EQ(b.core.marked_letter(), -1);
    EXPECT_EQ(b.core.sound_stage(), 0);
    // One tick had been counted before the pause; the full 4.0 shows that pausing sets the
    // countdown back.
    EXPECT_EQ(b.core.time_left_text(), "暂停 | 还剩 4.0 秒");
    // The letter still played: the stop waits for its end, which the stop itself brings.
    EXPECT_EQ(b.core.wait(), BrowseWait::StopDrain);
    b.core.PlayerDone(BrowsePlayer::Browse, 4);
    EXPECT_EQ(b.core.wait(), BrowseWait::None);
    // Cleared so that the log holds only what Play starts: the word from its beginning, not the
    // letter where the pause came.
    b.sounds.log.clear();
    b.core.Play();
    EXPECT_FALSE(b.core.paused());
    EXPECT_TRUE(b.core.word_timer_on());
    EXPECT_EQ(b.sounds.log, (Log{"word cat"}));
    EXPECT_EQ(b.core.time_left_text(), "还剩 4.0 秒");
}

TEST(BrowseWaits, AStopWaitsForThePlayersAtMostOneSecond) {
    Browse b({"alpha", "beta", "gamma"});
    b.Open();
    ASSERT_TRUE(b.core.playing());
    // The step cannot happen yet because the word is still sounding: it is held until the player
    // reports its end, and the position stays at 0.
    b.core.NextWord();
    EXPECT_EQ(b.core.wait(), BrowseWait::StopDrain);
    EXPECT_EQ(b.core.wait_ms(), 1000);
    EXPECT_EQ(b.core.position(), 0);
    b.core.PlayerDone(BrowsePlayer::Browse, 4);  // the player's end: the step goes on at once
    EXPECT_EQ(b.core.position(), 1);

    b.core.NextWord();
    ASSERT_EQ(b.core.wait(), BrowseWait::StopDrain);
    const int serial = b.core.wait_serial();
    b.core.WaitOver(serial);  // no end came: the stop returns, and the flag holds the word
    EXPECT_EQ(b.core.wait(), BrowseWait::None);
    // When the wait runs out instead, the step is given up and the second word stays.
    EXPECT_EQ(b.core.position(), 1);
    EXPECT_EQ(b.core.tick_count(), 0);
    b.core.WaitOver(serial);  // a stale timer does nothing
    b.core.PlayerDone(BrowsePlayer::Browse, 4);  // the late end lets the countdown run
    // A full 30 ticks, since nothing was counted while the player had not reported its end.
    EXPECT_EQ(b.TicksToNextWord(), 30);
    EXPECT_EQ(b.core.position(), 2);
}

TEST(BrowseWaits, ClosingDuringAWaitRunsNothingLater) {
    // Before the first word.
    Browse first({"alpha"});
    // Calls the core directly, because the helper's Open would also end the wait that this case
    // closes in.
    first.core.Open();
    first.core.Close();
    first.core.WaitOver(first.core.wait_serial());
    EXPECT_TRUE(first.view.log.empty());
    EXPECT_TRUE(first.sounds.log.empty());

    // Between repetitions.
    Browse twice({"alpha"}, BrowseOptions{}, 4000, 1);
    twice.Open();
    twice.core.PlayerDone(BrowsePlayer::Browse, 1);
    twice.core.SoundTick();
    ASSERT_EQ(twice.core.wait(), BrowseWait::Repetition);
    // Taken before Close, so the late timer carries the number of a wait that really existed.
    const int serial = twice.core.wait_serial();
    twice.core.Close();
    twice.core.WaitOver(serial);
    twice.core.SoundTick();
    // Only the first play is in the log; neither the late wait nor the sound tick started the
    // second.
    EXPECT_EQ(twice.sounds.log, (Log{"word alpha"}));

    // While the exit waits for the players: the window closes once, by the exit.
    Browse exiting({"alpha"});
    exiting.Open();
    exiting.core.Exit();
    // The engine stops running at once, but the window is told to close only when the player has
    // ended.
    EXPECT_FALSE(exiting.core.running());
    EXPECT_EQ(exiting.core.wait(), BrowseWait::StopDrain);
    exiting.core.PlayerDone(BrowsePlayer::Browse, 4);
    EXPECT_EQ(exiting.view.count("close"), 1);
    exiting.core.WaitOver(exiting.core.wait_serial());
    exiting.core.WordTick();
    EXPECT_EQ(exiting.view.count("close"), 1);
}

TEST(BrowseNotes, SavedAtEachChangeButNotOnEntry) {
    BrowseOptions options = Silent();
    // With this option the end of the range starts a new pass by itself, so note saving can be
    // followed across passes.
    options.auto_next_loop = true;
    Browse b({"alpha", "beta"}, options);
    b.Open();
    EXPECT_TRUE(b.view.log == (Log{"show 0"}));
    b.view.note_edited = true;
    b.TicksToNextWord();
    // The flag tells whether the latest change really saved an edited note; it is false again
    // below, where nothing was edited.
    EXPECT_TRUE(b.core.note_saved());
    b.view.note_edited = false;
    b.TicksToNextWord();  // the last word: saved once, then the new pass begins without a question
    // Each note entry comes before the next word is shown, while the view still has the old word's
    // note. The word opening the new pass has just one before it.
    EXPECT_EQ(b.view.log, (Log{"show 0", "note", "show 1", "note", "show 0"}));
    EXPECT_FALSE(b.core.asking());
    EXPECT_FALSE(b.core.note_saved());
    b.TicksToNextWord();
    EXPECT_EQ(b.view.log, (Log{"show 0", "note", "show 1", "note", "show 0", "note", "show 1"}));
}

// The sound order of one word, with every sound ending as it should.
struct OrderCase {
    // The index is one less than the number of plays. In these cases a word_answer of 1 gives
    // "word" entries, 3 gives "speak" entries, and 0 gives none.
    const char* name;
    BrowseOptions options;
    int times_index;
    int word_answer;
    bool meaning_found;
    Log expected;
};

TEST(BrowseSounds, OrderOfAWord) {
    BrowseOptions all;
    // With the word sound off the word is still said once after its letters, and the repeat
    // setting of three plays has no effect.
    BrowseOptions no_word = all;
    no_word.word_sound = false;
    BrowseOptions spoken = all;
    spoken.spell_sound = spoken.mean_sound = spoken.sentence_sound = false;
    const OrderCase cases[] = {
        {"three plays, spelled, meaning, sentence", all, 2, 1, true,
         {"word sand", "wait 300", "again", "wait 300", "again", "letter ..\\sound\\s1.wav mark 0",
          "letter ..\\sound\\a1.wav mark 1", "letter ..\\sound\\n1.wav mark 2", "letter ..\\sound\\d2.wav mark 3",
          "word sand", "mean sand", "sentence Sand is dry."}},
        {"word sound off: letters first, then the word once", no_word, 2, 1, true,
         {"letter ..\\sound\\s1.wav mark 0", "letter ..\\sound\\a1.wav mark 1", "letter ..\\sound\\n1.wav mark 2",
          "letter ..\\sound\\d2.wav mark 3", "word sand", "mean sand", "sentence Sand is dry."}},
        {"spoken twice, 300 ms apart", spoken, 1, 3, true, {"speak sand", "wait 300", "speak sand"}},
        {"no sound found: the letters still sound", all, 0, 0, false,
         {"letter ..\\sound\\s1.wav mark 0", "letter ..\\sound\\a1.wav mark 1", "letter ..\\sound\\n1.wav mark 2",
          "letter ..\\sound\\d2.wav mark 3", "sentence Sand is dry."}},
    };
    for (const OrderCase& c : cases) {
        Browse b({"sand"}, c.options, 4000, c.times_index);
        b.sounds.files = {"..\\sound\\s1.wav", "..\\sound\\a1.wav", "..\\sound\\n1.wav", "..\\sound\\d2.wav"};
        b.sounds.word_answer = c.word_answer;
        b.sounds.meaning_found = c.meaning_found;
        b.view.sentences[0] = "Sand is dry.";
        // Opens by hand because the first sound starts when the wait ends. It is copied from the
        // log before RunSounds clears it, then put back in front of the rest.
        b.core.Open();
        b.sounds.log.clear();
        b.core.WaitOver(b.core.wait_serial());
        const Log first = b.sounds.log;
        Log heard = b.RunSounds();
        heard.insert(heard.begin(), first.begin(), first.end());
        EXPECT_EQ(heard, c.expected) << c.name;
        // However the sequence went, it must end at stage 0 with no letter marked, or the
        // countdown would stay held.
        EXPECT_EQ(b.core.sound_stage(), 0) << c.name;
        EXPECT_EQ(b.core.marked_letter(), -1) << c.name;
    }
}

TEST(BrowseSounds, AllOffStartsTheCountdownAtOnce) {
    Browse b({"sand"}, Silent());
    // The sentence is there to be read out, so the empty log shows that the option silences it.
    b.view.sentences[0] = "Sand is dry.";
    b.Open();
    EXPECT_EQ(b.core.sound_stage(), 0);
    EXPECT_FALSE(b.core.sound_timer_on());
    b.core.WordTick();
    EXPECT_EQ(b.core.tick_count(), 1);
    EXPECT_TRUE(b.sounds.log.empty());
}

TEST(BrowseSounds, MissingLetterFilesAndLettersThatCannotPlay) {
    BrowseOptions spell = Silent();
    spell.spell_sound = true;
    // Three cases in one word: a letter with its file, a sign, and a last letter whose file is
    // missing.
    Browse b({"a-b"}, spell);
    b.sounds.files = {"..\\sound\\a1.wav"};
    b.sounds.file_plays = false;  // not even blank.wav starts: the spelling goes on by the ticks
    b.Open();
    // Nothing is playing, so no end will be reported and each sound tick alone must move on by one
    // letter.
    EXPECT_FALSE(b.core.playing());
    b.core.SoundTick();
    b.core.SoundTick();
    EXPECT_EQ(b.sounds.log, (Log{"letter ..\\sound\\a1.wav mark 0", "letter ..\\sound\\blank.wav mark 1",
                                 "letter ..\\sound\\blank.wav mark 2"}));
}

TEST(BrowseSounds, ReplayOnlyAfterTheSequenceAndOnTheOtherPlayer) {
    BrowseOptions word_only = Silent();
    word_only.word_sound = true;
    Browse b({"sand", "rock"}, word_only);
    b.Open();
    b.sounds.log.clear();
    // The word is still sounding here, so a replay would run over the sequence.
    b.core.Replay();  // F2 during the sequence: nothing
    EXPECT_TRUE(b.sounds.log.empty());
    b.RunSounds();
    b.core.Replay();
    EXPECT_EQ(b.sounds.log, (Log{"replay sand"}));
    EXPECT_TRUE(b.core.playing());
    // Forty ticks would be enough to change the word if the replay did not hold the countdown.
    for (int i = 0; i < 40; ++i) b.core.WordTick();  // held while it plays
    EXPECT_EQ(b.core.position(), 0);
    // The replay runs on the normal player, so it is that player's end that releases the
    // countdown, and all 30 ticks are still to come.
    b.core.PlayerDone(BrowsePlayer::Normal, 1);
    EXPECT_EQ(b.TicksToNextWord(), 30);
}

TEST(BrowseSounds, ASentenceLinkStopsTheSequenceFirst) {
    Browse b({"sand"});
    b.sounds.files = {"..\\sound\\s1.wav"};
    b.Open();
    b.core.PlayerDone(BrowsePlayer::Browse, 1);
    b.core.SoundTick();
    ASSERT_EQ(b.core.sound_stage(), 2);
    // Counted from here, because earlier steps may have reset the players already.
    const int resets = b.sounds.resets;
    b.sounds.log.clear();
    b.core.PlaySentenceLink("Rocks are hard.");
    EXPECT_EQ(b.sounds.resets, resets + 2);  // both players
    EXPECT_EQ(b.core.sound_stage(), 0);
    // This end belongs to the stopped letter, not to the link: the link must go on playing and the
    // spelling must not resume.
    b.core.PlayerDone(BrowsePlayer::Browse, 4);  // the letter's end after the stop
    EXPECT_EQ(b.sounds.log, (Log{"link Rocks are hard."}));
    EXPECT_TRUE(b.core.playing());
}

// The options change while the word itself is sounding. They apply to the parts still to come, so
// the letters and the meaning are skipped and only the sentence follows.
TEST(BrowseSounds, OptionsChangeASequenceUnderWay) {
    Browse b({"sand"});
    b.sounds.files = {"..\\sound\\s1.wav"};
    b.view.sentences[0] = "Sand is dry.";
    b.Open();
    BrowseOptions changed;
    changed.spell_sound = changed.mean_sound = false;
    b.core.SetOptions(changed);
    EXPECT_EQ(b.RunSounds(), (Log{"sentence Sand is dry."}));
}

TEST(BrowseDigest, HoldsAndResumesTheWordTimer) {
    Browse b({"sand"}, Silent());
    b.Open();
    // Returns whether the timer was running, and the caller hands that back when it resumes.
    const bool was_on = b.core.HoldWordTimer();
    EXPECT_TRUE(was_on);
    EXPECT_FALSE(b.core.word_timer_on());
    b.core.ResumeWordTimer(was_on);
    EXPECT_TRUE(b.core.word_timer_on());
    b.core.ToggleWordTimer();
    // Held while already paused, so it returns false and resuming leaves the timer off: the
    // learner's own pause is kept.
    const bool paused = b.core.HoldWordTimer();
    b.core.ResumeWordTimer(paused);
    EXPECT_FALSE(b.core.word_timer_on());
}

}  // namespace
}  // namespace practice
