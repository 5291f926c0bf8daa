// The strip's display loop and sound task on fakes: ticks and progress, words
// held by their sounds, passes and thresholds, the keys, the group ranges, the
// selector's choices, the task, and the sound sequences with their failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "learning-data/caddock/records/retests.h"
#include "platform/ui/keys.h"
#include "programs/orvenda/tests/engine_fakes.h"
#include "programs/orvenda/tests/fixture.h"

namespace {

namespace vk = platform::vk;

// A book in memory whose word n has degrees[n]; the display list is every word.
void SetBook(const std::vector<int>& degrees) {
    // The state is one global object that every rig reads, so a test sets its options after this
    // call, which wipes them all, and may call it again under a rig that is already running.
    StripState& s = Strip();
    s = StripState{};
    s.BookWordCount = static_cast<std::int32_t>(degrees.size());
    // The tag of word n sits at index 100 + n, so a hundred zero entries go in ahead of the first
    // degree.
    s.WordTags.assign(100, 0);
    for (std::size_t n = 0; n < degrees.size(); ++n) {
        s.WordTags.push_back(static_cast<std::uint32_t>(degrees[n]));
        // Each word's offset equals its number, so FakeWords names word 14 "w14" and tests can
        // read positions straight from the names.
        s.BookIndex.push_back(static_cast<std::int32_t>(n));
        s.DisplayList.push_back(static_cast<std::int32_t>(n));
    }
    s.RangeList = s.DisplayList;
    // With no audio no sound can hold a word, so ticks and keys alone move the strip. Tests that
    // need sound switch it back on.
    s.AudioReady = 0;
}

// What a rig shows, word by word, with the threshold of its pass.
struct Shown {
    // Both lists grow together, so entry i of one belongs to entry i of the other.
    std::vector<std::string> words;
    std::vector<int> thresholds;
};

// Both arguments are captured by reference, so `shown` must live as long as the rig can still
// repaint.
void Watch(EngineRig& rig, Shown& shown) {
    rig.view.on_repaint = [&rig, &shown] {
        // Repaints without a ready word are left out, so the list holds words and not mere
        // redraws.
        if (!rig.engine.WordReady) return;
        shown.words.push_back(rig.engine.CurWord);
        shown.thresholds.push_back(Strip().DegreeThreshold);
    };
}

// Reduces each run of equal values to one entry and keeps the order, so {0, 0, 1, 1, 0} becomes
// {0, 1, 0} and a return to an earlier threshold stays visible.
std::vector<int> Collapsed(const std::vector<int>& values) {
    std::vector<int> out;
    for (int v : values)
        if (out.empty() || out.back() != v) out.push_back(v);
    return out;
}

TEST(StripLoop, TicksOfAWordAndItsProgress) {
    SetBook({0, 0, 0});
    EngineRig rig;
    // Load is not called in this test, so the flag it would otherwise rely on is set by hand, as
    // in the other loop tests.
    rig.engine.StripAlive = true;
    EXPECT_EQ(rig.engine.TickInterval(), 66);  // "StayTime" 2000
    // In a fresh state the position is -1, before the list, so the first Right brings up word 0.
    rig.engine.KeyDown(vk::kRight);
    ASSERT_EQ(Strip().CurPos, 0);
    EXPECT_EQ(rig.view.whole_progress, 3);
    for (int i = 0; i < 5; ++i) rig.engine.DisplayTick();
    EXPECT_EQ(rig.view.word_progress, "100%");  // left from the word's first tick
    rig.engine.DisplayTick();
    // 6 of the word's 30 ticks make 20%.
    EXPECT_EQ(rig.view.word_progress, "20%");
    // 5 + 1 + 23 = 29 ticks, one short of the change.
    for (int i = 0; i < 23; ++i) rig.engine.DisplayTick();
    EXPECT_EQ(Strip().CurPos, 0) << "29 ticks: still the first word";
    rig.engine.DisplayTick();
    EXPECT_EQ(Strip().CurPos, 1) << "the 30th tick brings the next";
}

TEST(StripLoop, ALongerSoundHoldsTheWordAndTheFigurePasses100) {
    SetBook({0, 0});
    // Sound goes on before the key is pressed, because showing the word is what starts its sound.
    Strip().AudioReady = 1;
    Strip().WordReadTimes = 1;
    EngineRig rig;
    rig.engine.StripAlive = true;
    rig.engine.KeyDown(vk::kRight);
    ASSERT_TRUE(rig.player.playing);
    // The fake player goes on playing until it is told to end, so the word outstays its 30 ticks,
    // and 36 of 30 gives 120%.
    for (int i = 0; i < 36; ++i) rig.engine.DisplayTick();
    EXPECT_EQ(rig.view.word_progress, "120%");
    EXPECT_EQ(Strip().CurPos, 0);
    // This reports the end of each play and steps the task to Idle. The word's ticks are long used
    // up by then, so a single further tick moves on.
    ASSERT_TRUE(rig.RunSounds());
    rig.engine.DisplayTick();
    EXPECT_EQ(Strip().CurPos, 1);
}

TEST(StripLoop, DelayedMeaningComesAtTick20) {
    SetBook({0});
    // In these settings -1 is on and 0 is off.
    Strip().DelayMean = -1;
    EngineRig rig;
    rig.engine.StripAlive = true;
    rig.engine.KeyDown(vk::kRight);
    // The 19 ticks stop just short of the drawing, so the next one shows that it comes on the 20th
    // exactly, and once.
    for (int i = 0; i < 19; ++i) rig.engine.DisplayTick();
    EXPECT_EQ(rig.view.late_meanings, 0);
    rig.engine.DisplayTick();
    EXPECT_EQ(rig.view.late_meanings, 1);
}

// A pass shows the words whose degree is at least the threshold. With looping on, each new pass
// raises the threshold by one and after 5 it returns to 0. With looping off it stays at 0 and
// every pass is the full list.
TEST(StripLoop, ThresholdsOfPassAfterPass) {
    for (bool loop : {true, false}) {
        SetBook({0, 1, 2, 3, 4, 5});
        Strip().DegreeLoop = loop ? -1 : 0;
        EngineRig rig;
        rig.engine.StripAlive = true;
        Shown shown;
        Watch(rig, shown);
        // Six words with degrees 0 to 5 give passes of 6, 5, 4, 3, 2 and 1 words, 21 in all, and
        // then 6 more for the new round. Without looping, 14 presses cover two full passes and two
        // words of a third.
        const int words = loop ? 6 + 5 + 4 + 3 + 2 + 1 + 6 : 14;
        for (int i = 0; i < words; ++i) rig.engine.KeyDown(vk::kRight);
        if (loop) {
            EXPECT_EQ(Collapsed(shown.thresholds), (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
            EXPECT_EQ(shown.words[6], "w1") << "the second pass leaves out degree 0";
            // Entries 0 to 20 are the six shrinking passes, so entry 21 opens the new round at
            // threshold 0.
            EXPECT_EQ(shown.words[21], "w0");
        } else {
            EXPECT_EQ(Collapsed(shown.thresholds), std::vector<int>{0});
            EXPECT_EQ(shown.words[6], "w0");
        }
    }
}

// A pass with no word to show must not cost a key press or leave the strip blank.
TEST(StripLoop, APassWithoutAWordAtTheThresholdEndsAtOnce) {
    SetBook({0, 4, 4});  // nothing reaches 5
    Strip().DegreeLoop = -1;
    EngineRig rig;
    rig.engine.StripAlive = true;
    Shown shown;
    Watch(rig, shown);
    // Threshold 0 shows all three words, and thresholds 1 to 4 show the two words of degree 4,
    // which makes 11 presses.
    for (int i = 0; i < 3 + 2 + 2 + 2 + 2; ++i) rig.engine.KeyDown(vk::kRight);  // thresholds 0 to 4
    ASSERT_EQ(shown.words.back(), "w2");
    ASSERT_EQ(Strip().DegreeThreshold, 4);
    rig.engine.KeyDown(vk::kRight);  // the pass at 5 shows nothing
    // One press crosses the empty pass at 5 and already shows the first word of the round at 0.
    EXPECT_EQ(shown.words.back(), "w0");
    EXPECT_EQ(Strip().DegreeThreshold, 0);
}

TEST(StripLoop, LeftAtTheFirstWordDoesNothing) {
    SetBook({0, 0, 0});
    EngineRig rig;
    rig.engine.StripAlive = true;
    Shown shown;
    Watch(rig, shown);
    rig.engine.KeyDown(vk::kRight);
    rig.engine.KeyDown(vk::kLeft);
    // A single entry also proves that Left did not draw the first word a second time.
    EXPECT_EQ(shown.words, std::vector<std::string>{"w0"});
    EXPECT_EQ(Strip().CurPos, 0);
}

TEST(StripLoop, PausedTheKeysStillMoveOneWordAndTheStripStaysPaused) {
    SetBook({0, 0, 0});
    EngineRig rig;
    rig.engine.StripAlive = true;
    Shown shown;
    Watch(rig, shown);
    // Two presses bring up w1, so the pause falls in mid-pass with a word on either side.
    rig.engine.KeyDown(vk::kRight);
    rig.engine.KeyDown(vk::kRight);
    rig.engine.KeyDown(vk::kPause);
    EXPECT_TRUE(Strip().Paused);
    EXPECT_FALSE(rig.view.display_timer);
    rig.engine.KeyDown(vk::kLeft);
    EXPECT_EQ(shown.words.back(), "w0");
    rig.engine.KeyDown(vk::kRight);
    rig.engine.KeyDown(vk::kRight);
    EXPECT_EQ(shown.words.back(), "w2");
    // The pass ends here and a new one begins, the point where the timer could be started again by
    // mistake.
    rig.engine.KeyDown(vk::kRight);  // past the end of the pass
    EXPECT_EQ(shown.words.back(), "w0");
    EXPECT_TRUE(Strip().Paused);
    EXPECT_FALSE(rig.view.display_timer) << "a pass ended while paused leaves the timer off";
    EXPECT_EQ(rig.view.restarts, 0);
    rig.engine.KeyDown(vk::kPause);
    EXPECT_FALSE(Strip().Paused);
    EXPECT_TRUE(rig.view.display_timer);
    // F2 turns the display timer off and F3 turns it on again. Only the timer is checked here, not
    // the Paused flag.
    rig.engine.KeyDown(vk::kF2);
    EXPECT_FALSE(rig.view.display_timer);
    rig.engine.KeyDown(vk::kF3);
    EXPECT_TRUE(rig.view.display_timer);
}

TEST(StripLoop, NothingMovesWhileMinimisedOrEmpty) {
    SetBook({0, 0});
    EngineRig rig;
    rig.engine.StripAlive = true;
    rig.view.minimised = true;
    rig.engine.KeyDown(vk::kRight);
    // The key is ignored outright while minimised: the position stays at -1 rather than moving
    // unseen.
    EXPECT_EQ(Strip().CurPos, -1);
    rig.view.minimised = false;
    Strip().DisplayList.clear();
    rig.engine.KeyDown(vk::kRight);
    EXPECT_EQ(Strip().CurPos, -1);
    // A list none of whose words reaches the threshold: the passes end without end.
    SetBook({0, 0});
    // Both words have degree 0, so with 3 as minimum and as threshold no pass can find one.
    Strip().DegreeMin = Strip().DegreeThreshold = 3;
    // The call has to return by itself. An engine that went on opening passes until it met a word
    // would hang the test here.
    rig.engine.KeyDown(vk::kRight);
    EXPECT_EQ(Strip().CurPos, -1);
}

// The book is cut into groups from word 0, and a short remainder joins the group before it, while
// a long one stands alone: of 45 words in groups of 21 the last 3 join words 21 to 41, giving 21
// to 44, but of 41 words the last 20 form their own group.
TEST(StripChoice, GroupRangeFromTheSavedStart) {
    struct Case {
        // `start` is a word number, not a group number: 21 is the first word of the second group
        // of 21.
        int words, group, start;
        // Both ends are inclusive, so a range to the end of 45 words ends at 44.
        int range_start, range_end;
    } cases[] = {
        {45, 35, 0, 0, 44},    // the rest of 10 joins the only group
        {45, 21, 21, 21, 44},  // the rest of 3 joins the second group
        {45, 21, 0, 0, 20},
        {41, 21, 21, 21, 40},  // a rest of 20 is a group of its own
        {41, 21, 0, 0, 20},
        {45, 21, 70, 0, 20},   // a start past the last group: the first group
        {10, 35, 0, 0, 9},     // a book shorter than a group
    };
    for (const Case& c : cases) {
        SetBook(std::vector<int>(static_cast<std::size_t>(c.words), 0));
        Strip().GroupWordCount = c.group;
        // RangeStart is input and output at once: the saved start goes in here, and the engine
        // writes back the start of the group it settled on.
        Strip().RangeStart = c.start;
        EngineRig rig;
        rig.engine.DefaultContentByGroup();
        const StripState& s = Strip();
        EXPECT_TRUE(s.GroupMode);
        EXPECT_EQ(s.RangeStart, c.range_start) << c.words << "/" << c.group << " from " << c.start;
        EXPECT_EQ(s.RangeEnd, c.range_end) << c.words << "/" << c.group << " from " << c.start;
        ASSERT_FALSE(s.DisplayList.empty());
        // All words have degree 0 and none is filtered out, so the list's ends must match the
        // range's.
        EXPECT_EQ(s.DisplayList.front(), c.range_start);
        EXPECT_EQ(s.DisplayList.back(), c.range_end);
    }
}

TEST(StripChoice, AGroupWithoutAWordInTheDegreeRangeWidensIt) {
    // All 14 words have degree 1, below the minimum of 3 set next, so the group would come out
    // empty. The engine opens the range to 0 to 5 instead and lists the whole group.
    SetBook(std::vector<int>(14, 1));
    Strip().GroupWordCount = 14;
    Strip().DegreeMin = 3;
    EngineRig rig;
    rig.engine.DefaultContentByGroup();
    EXPECT_EQ(Strip().DegreeMin, 0);
    EXPECT_EQ(Strip().DegreeMax, 5);
    EXPECT_EQ(Strip().DisplayList.size(), 14u);
}

class StripOnFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application();
        made_ = MakeStripInstallation("engine");
        LoadFixtureBook("1b0", "四级词汇");
    }
    // Kept as a member so that test bodies can reach the learner folder of their own installation.
    StripInstallation made_;
};

TEST_F(StripOnFixture, SelectorPagesTwoToThreeShowWords14To27InTheFirstPass) {
    EngineRig rig;
    rig.engine.StripAlive = true;
    // Pages count from 0 and hold 7 words, so pages 2 and 3 are words 14 to 20 and 21 to 27.
    rig.selector.choice = {2, 3};
    Shown shown;
    Watch(rig, shown);
    rig.engine.ManualGroupForBook();
    ASSERT_EQ(rig.selector.requests.size(), 1u);
    EXPECT_EQ(rig.selector.requests[0].mode, "Group");
    EXPECT_EQ(rig.selector.requests[0].host, "");
    EXPECT_EQ(Strip().RangeStart, 14);
    EXPECT_EQ(Strip().RangeEnd, 22) << "the book has 23 words";
    // The fake selector did write its choice to a file, so its absence shows that the engine
    // removes the file after use.
    EXPECT_FALSE(fs::exists(made_.learner / "1b0.sel"));

    // A book of 40 words holds both pages whole, so the range is no longer cut at the book's end.
    SetBook(std::vector<int>(40, 0));
    // SetBook cleared the current book along with everything else, so it is named again before the
    // selector runs.
    Strip().CurBook = "1b0";
    rig.selector.choice = {2, 3};
    rig.engine.ManualGroupForBook();
    EXPECT_EQ(Strip().RangeStart, 14);
    EXPECT_EQ(Strip().RangeEnd, 27);
    // Drops whatever the regrouping calls drew, so that only the 14 key presses are counted.
    shown.words.clear();
    for (int i = 0; i < 14; ++i) rig.engine.KeyDown(vk::kRight);
    ASSERT_EQ(shown.words.size(), 14u);
    EXPECT_EQ(shown.words.front(), "w14");
    EXPECT_EQ(shown.words.back(), "w27") << "after a rebuild the first pass shows every word";
}

TEST_F(StripOnFixture, NothingChosenLeavesTheRange) {
    EngineRig rig;
    rig.engine.DefaultContentByGroup();
    const std::vector<std::int32_t> before = Strip().DisplayList;
    // With an empty `choice` the fake writes no file, which stands for a selector closed without
    // choosing.
    rig.engine.ManualGroupForBook();
    EXPECT_EQ(Strip().DisplayList, before);
    EXPECT_EQ(rig.engine.ManualDateForBook(), 0);
    EXPECT_EQ(Strip().DisplayList, before);
    // One page number below 0 spoils the whole choice: page 2 is valid in this book, yet the range
    // is not changed to it.
    rig.selector.choice = {-1, 2};
    rig.engine.ManualGroupForBook();
    EXPECT_EQ(Strip().DisplayList, before);
}

TEST_F(StripOnFixture, ByDateTheDueChoiceWithoutARecordedReview) {
    EngineRig rig;
    // With no learned page there is nothing to offer, so the result is 0 and the selector is not
    // even run.
    EXPECT_EQ(rig.engine.DefaultContentByDate(), 0) << "no page learned";
    EXPECT_TRUE(rig.selector.requests.empty());

    fixtures::LearnerBook records;
    records.tags = FixtureTags(kFixtureWords);
    records.pages = {fixtures::learned_page(45000), fixtures::learned_page(45000)};
    // The records are written after the first call, and the same engine finds them on the second,
    // so it looks at the file anew each time.
    ASSERT_TRUE(fixtures::write_learner_book(made_.learner.string(), "1b0", records));
    // Page 1 is words 7 to 13.
    rig.selector.choice = {1};
    EXPECT_EQ(rig.engine.DefaultContentByDate(), 1);
    ASSERT_EQ(rig.selector.requests.size(), 1u);
    const SelectorMain::SelectorRequest& request = rig.selector.requests[0];
    EXPECT_EQ(request.mode, "NormalAuto");
    EXPECT_EQ(request.learned_only, 1);
    EXPECT_EQ(request.result_file, "1b0.sel");
    // Choosing what the strip shows must leave the learner's records as they are, so the request
    // may not be one that writes them.
    EXPECT_FALSE(request.WritesRecords());
    EXPECT_FALSE(Strip().GroupMode);
    EXPECT_EQ(Strip().DisplayList, (std::vector<std::int32_t>{7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(Strip().ChosenPages.empty());

    rig.selector.choice = {0};
    // The manual choice goes through the same selector in another mode, and page 0 makes the list
    // start at word 0.
    EXPECT_EQ(rig.engine.ManualDateForBook(), 1);
    EXPECT_EQ(rig.selector.requests.back().mode, "NormalManual");
    EXPECT_EQ(Strip().DisplayList.front(), 0);
}

TEST_F(StripOnFixture, AUnitBookAsksForUnits) {
    fixtures::LearnerBook records;
    records.tags = FixtureTags(kFixtureWords);
    // Each unit has its first word and its word count: unit 2 is words 10 to 19. The choice {1}
    // counts units from 0 and so picks that one.
    records.units = {fixtures::make_unit("Unit 1", 0, 10), fixtures::make_unit("Unit 2", 10, 10),
                     fixtures::make_unit("Unit 3", 20, 9)};
    ASSERT_TRUE(fixtures::write_learner_book(made_.learner.string(), "1b1", records));
    LoadFixtureBook("1b1", "六级词汇");
    EngineRig rig;
    rig.selector.choice = {1};
    EXPECT_EQ(rig.engine.ManualDateForBook(), 1);
    EXPECT_EQ(rig.selector.requests.back().mode, "UnitManual");
    EXPECT_EQ(rig.selector.requests.back().learned_only, 0);
    EXPECT_EQ(Strip().DisplayList.front(), 10);
    EXPECT_EQ(Strip().DisplayList.size(), 10u);
}

TEST_F(StripOnFixture, ATaskShowsExactlyItsNumbers) {
    // Deliberately unsorted, so a list put in book order would fail.
    const std::vector<std::int32_t> task = {5, 2, 9};
    ASSERT_EQ(caddock::vcWriteWordsFromKalvoToOrvenda(task, 3), 0);
    // A count above 0 is what makes Load look for the task file.
    Strip().TaskWordCount = 3;
    EngineRig rig;
    Shown shown;
    Watch(rig, shown);
    ASSERT_TRUE(rig.engine.Load());
    EXPECT_TRUE(rig.view.title_timer);
    // Load shows the title first, and the tenth title tick hands over from the title timer to the
    // display timer.
    for (int i = 0; i < 10; ++i) rig.engine.TitleTick();
    EXPECT_FALSE(rig.view.title_timer);
    EXPECT_TRUE(rig.view.display_timer);
    rig.engine.KeyDown(vk::kRight);
    rig.engine.KeyDown(vk::kRight);
    rig.engine.KeyDown(vk::kRight);
    // One word appears without a key and three presses add three more. The fourth is the first
    // number again, since the task repeats like any other list.
    ASSERT_EQ(shown.words.size(), 4u);
    // The fixture's words are named after their numbers.
    std::vector<std::string> expected;
    for (std::int32_t n : {5, 2, 9, 5}) {
        std::string word;
        std::string ignored;
        // The expected names come from the book's own offsets by way of the same fake, so the test
        // does not depend on the fixture's offset values.
        rig.words.Read(Strip().BookIndex[static_cast<std::size_t>(n)], word, ignored, ignored);
        expected.push_back(word);
    }
    EXPECT_EQ(shown.words, expected);
    // Only the first word after the start is laid out as the first.
    EXPECT_EQ(rig.view.layouts, (std::vector<bool>{true, false, false, false}));
}

TEST_F(StripOnFixture, AMissingTaskFileRunsTheBookInItsNormalWay) {
    // No task file is written in this test, so Load has to drop the count to 0 and fall back to
    // the startup mode.
    Strip().TaskWordCount = 3;
    Strip().StartupMode = "ByGroup";
    EngineRig rig;
    ASSERT_TRUE(rig.engine.Load());
    EXPECT_EQ(Strip().TaskWordCount, 0);
    EXPECT_TRUE(Strip().GroupMode);
    EXPECT_EQ(Strip().DisplayList.size(), 23u) << "groups of 14: the rest of 9 joins the only group";
}

// The sound task.

class StripSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application();
        made_ = MakeStripInstallation("sounds");
        fs::create_directories(made_.root / "sound");
        // A letter's file ends in 2 for the last letter of the word and in 1 for the others, so
        // "cat" needs c1, a1 and t2, and the word "a" needs a2. The content hardly matters, since
        // the fake player only checks that the file exists.
        for (const char* name : {"c1", "a1", "t2", "a2", "blank"}) WriteBytes(made_.root / "sound" / (std::string(name) + ".wav"), "RIFF");
        StripState& s = Strip();
        s.AudioReady = 1;
        s.WordReadTimes = 1;
        s.WordSound = s.SpellSound = s.MeanSound = s.SentenceSound = -1;
    }
    // Sets the engine's word directly, so the sound task runs without a book or a shown word.
    // Without a sentence both the sentence and its caption are empty.
    void Word(EngineRig& rig, const char* word, bool sentence = true) {
        rig.engine.BookWord = word;
        rig.engine.SampleSentence = sentence ? "A cat." : "";
        rig.engine.SampleCaption = sentence ? "   " : "";
    }
    StripInstallation made_;
};

TEST_F(StripSoundsTest, Sequences) {
    struct Case {
        const char* name;
        std::function<void(StripState&)> settings;
        const char* word;
        bool sentence;
        std::vector<std::string> expected;
    } cases[] = {
        {"all on, read once", [](StripState&) {}, "cat", true,
         {"word cat", "play ..\\sound\\c1.wav", "play ..\\sound\\a1.wav", "play ..\\sound\\t2.wav", "word cat",
          "meaning cat", "sentence A cat."}},
        {"spelling alone: the letters, then the word",
         [](StripState& s) { s.WordSound = s.MeanSound = s.SentenceSound = 0; }, "cat", true,
         {"play ..\\sound\\c1.wav", "play ..\\sound\\a1.wav", "play ..\\sound\\t2.wav", "word cat"}},
        {"a one-letter word", [](StripState& s) { s.WordSound = s.MeanSound = s.SentenceSound = 0; }, "a", true,
         {"play ..\\sound\\a2.wav", "word a"}},
        {"read twice", [](StripState& s) { s.WordReadTimes = 2; s.SpellSound = s.MeanSound = s.SentenceSound = 0; },
         "cat", true, {"word cat", "play tmpfile\\word.wav"}},
        {"no sentence never reaches its stage", [](StripState& s) { s.SpellSound = 0; }, "cat", false,
         {"word cat", "meaning cat"}},
        {"a letter without its file sounds as the blank",
         [](StripState& s) { s.WordSound = s.MeanSound = s.SentenceSound = 0; }, "c-x", true,
         {"play ..\\sound\\c1.wav", "play ..\\sound\\blank.wav", "play ..\\sound\\blank.wav", "word c-x"}},
    };
    for (const Case& c : cases) {
        // The settings are global and outlive a case, so each one starts again from everything on
        // and a single reading.
        StripState& s = Strip();
        s.WordReadTimes = 1;
        s.WordSound = s.SpellSound = s.MeanSound = s.SentenceSound = -1;
        c.settings(s);
        EngineRig rig;
        Word(rig, c.word, c.sentence);
        // The log cannot tell a stage that was skipped from one that was entered and stayed
        // silent, so the stage itself is watched.
        bool reached_sentence = false;
        rig.engine.StartSoundTask();
        // The same drive as RunSounds, written out so that the stage can be sampled before each
        // step.
        for (int i = 0; i < 200 && rig.engine.SoundStage != StripEngine::Idle; ++i) {
            reached_sentence |= rig.engine.SoundStage == StripEngine::Sentence;
            if (rig.player.playing) {
                rig.player.playing = false;
                rig.engine.PlayerDone(1);
            }
            rig.clock.now += StripEngine::kSoundStepMs;
            rig.engine.SoundStep();
        }
        EXPECT_EQ(rig.engine.SoundStage, StripEngine::Idle) << c.name;
        // "word", "meaning" and "sentence" are requests to the sound library, while "play" is a
        // file the engine opened itself. A second reading therefore logs "play tmpfile\word.wav":
        // it replays the file that is already there and does not ask for the word again.
        EXPECT_EQ(rig.log, c.expected) << c.name;
        // The timer is turned off by a step that finds the task idle, hence one more step after
        // the end.
        rig.engine.SoundStep();
        EXPECT_FALSE(rig.view.sound_timer) << c.name << ": an idle task stops its timer";
        if (!c.sentence) {
            EXPECT_FALSE(reached_sentence) << c.name;
        }
    }
}

TEST_F(StripSoundsTest, TheSecondReadingWaits300Ms) {
    Strip().WordReadTimes = 2;
    Strip().SpellSound = Strip().MeanSound = Strip().SentenceSound = 0;
    EngineRig rig;
    Word(rig, "cat");
    rig.engine.StartSoundTask();
    rig.player.playing = false;
    rig.engine.PlayerDone(1);
    // The clock has not moved since the reading ended, so the wait counts from here: 200 ms is too
    // early, and 100 more completes the 300.
    rig.engine.SoundStep();
    rig.clock.now += 200;
    rig.engine.SoundStep();
    EXPECT_EQ(rig.log.size(), 1u) << "too early";
    rig.clock.now += 100;
    rig.engine.SoundStep();
    EXPECT_EQ(rig.log.back(), "play tmpfile\\word.wav");
}

TEST_F(StripSoundsTest, SpokenWordsWaitForTheSpeech) {
    Strip().WordReadTimes = 2;
    Strip().SpellSound = Strip().MeanSound = Strip().SentenceSound = 0;
    EngineRig rig;
    // Answer 3 means the word is spoken and no file plays, so the end is learned by asking whether
    // speech goes on, not from PlayerDone.
    rig.sounds.word_result = 3;
    Word(rig, "cat");
    rig.engine.StartSoundTask();
    EXPECT_TRUE(rig.engine.SpeechPlaying);
    // Far beyond the 300 ms between readings, so only the speech can be what holds the task back.
    rig.clock.now += 1000;
    rig.engine.SoundStep();
    EXPECT_EQ(rig.engine.WordReadCount, 0) << "still speaking";
    rig.sounds.speaking = false;
    // Leaves no sound file to replay, so the second reading has to be spoken as well.
    rig.player.file.clear();
    rig.engine.SoundStep();
    rig.clock.now += 300;
    rig.engine.SoundStep();
    EXPECT_EQ(rig.log.back(), "speak cat");
    rig.sounds.speaking = false;
    EXPECT_TRUE(rig.RunSounds());
}

TEST_F(StripSoundsTest, AStopDuringALetterLeavesItIdle) {
    EngineRig rig;
    Word(rig, "cat");
    // Without the word sound the task opens with the letters, which puts the stop in the middle of
    // the spelling.
    Strip().WordSound = 0;
    rig.engine.StartSoundTask();
    rig.player.playing = false;
    rig.engine.PlayerDone(1);
    rig.engine.SoundStep();
    ASSERT_EQ(rig.engine.SoundStage, StripEngine::Spelling);
    // Letters count from 1, so 2 is the "a" of "cat".
    ASSERT_EQ(rig.engine.CurLetter, 2);
    rig.engine.StopPlayingSound();
    EXPECT_EQ(rig.engine.SoundStage, StripEngine::Idle);
    // The letter position goes back as well. Were it left at 2, the next start would spell from
    // "a".
    EXPECT_EQ(rig.engine.CurLetter, 1);
    EXPECT_FALSE(rig.engine.MciPlaying) << "a stopped play sends no completion";
    EXPECT_EQ(rig.player.file, "null.wav");
    EXPECT_FALSE(rig.view.sound_timer);
    rig.log.clear();
    rig.engine.StartSoundTask();
    EXPECT_EQ(rig.log, std::vector<std::string>{"play ..\\sound\\c1.wav"}) << "resuming starts over";
}

TEST_F(StripSoundsTest, NoLetterFileAndNoBlankDoesNotStall) {
    // Takes away the files SetUp wrote, the blank among them, so no letter can be opened and no
    // completion will ever arrive.
    fs::remove_all(made_.root / "sound");
    Strip().WordSound = Strip().MeanSound = Strip().SentenceSound = 0;
    EngineRig rig;
    Word(rig, "cat");
    rig.engine.StartSoundTask();
    EXPECT_FALSE(rig.engine.MciPlaying);
    // Ten steps are ample if each failed letter is passed over at once. The fake logs only plays
    // that succeed, so the spelling leaves no trace in the log.
    EXPECT_TRUE(rig.RunSounds(10));
    EXPECT_EQ(rig.log, std::vector<std::string>{"word cat"});
}

TEST_F(StripSoundsTest, APlayThatNeverStartsEndsAtOnce) {
    // The sound library answers "playing" but the file would not play.
    Strip().SpellSound = Strip().MeanSound = Strip().SentenceSound = 0;
    EngineRig rig;
    Word(rig, "cat");
    rig.sounds.play_starts = false;  // no completion will come
    rig.engine.StartSoundTask();
    // The engine must ask the player whether it is really playing and not go by the library's
    // answer, or it would wait for a completion that never comes.
    EXPECT_FALSE(rig.engine.MciPlaying);
    EXPECT_TRUE(rig.RunSounds(2));
}

TEST_F(StripSoundsTest, WithoutAWordSoundTheSpellingEndsTheReading) {
    Strip().MeanSound = Strip().SentenceSound = 0;
    // Three readings are asked for, yet the log shows a single round.
    Strip().WordReadTimes = 3;
    EngineRig rig;
    rig.sounds.word_result = 0;
    Word(rig, "at");
    rig.engine.StartSoundTask();
    EXPECT_TRUE(rig.RunSounds());
    // The count is pushed past the three wanted, which ends the reading after the spelling and one
    // more failed try at the word.
    EXPECT_EQ(rig.engine.WordReadCount, 101);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"word at", "play ..\\sound\\a1.wav", "play ..\\sound\\t2.wav", "word at"}));
}

TEST_F(StripSoundsTest, NoDeviceNoSound) {
    // Set after SetUp turned it on. StartSoundTask then does nothing at all, down to leaving the
    // timer off.
    Strip().AudioReady = 0;
    EngineRig rig;
    Word(rig, "cat");
    rig.engine.StartSoundTask();
    EXPECT_TRUE(rig.log.empty());
    EXPECT_FALSE(rig.view.sound_timer);
}

TEST(StripLetters, LetterFiles) {
    Application();
    const StripInstallation made = MakeStripInstallation("letters");
    for (const char* name : {"c1", "T2", "blank"}) WriteBytes(made.root / "sound" / (std::string(name) + ".wav"), "RIFF");
    // Positions count from 1. The "c" has letters after it and takes 1, while the "T" below is
    // last and takes 2.
    EXPECT_EQ(StripEngine::GetLetterFile("cat", 1), "..\\sound\\c1.wav");
    // The letter goes into the name in the case it has in the word.
    EXPECT_EQ(StripEngine::GetLetterFile("CaT", 3), "..\\sound\\T2.wav");
    // No a1 file was written here, so the blank stands in for it.
    EXPECT_EQ(StripEngine::GetLetterFile("cat", 2), "..\\sound\\blank.wav");
    EXPECT_EQ(StripEngine::GetLetterFile(std::string("ca\0t", 4), 2), "..\\sound\\blank.wav");
    // A letter that could name another file sounds as the blank.
    EXPECT_EQ(StripEngine::GetLetterFile("a/c", 2), "..\\sound\\blank.wav");
    EXPECT_EQ(StripEngine::GetLetterFile("..", 1), "..\\sound\\blank.wav");
}

}  // namespace
