/*
 * Runs SpellDrill through short exercises over three words, with an in-memory word source and a
 * sound recorder behind it. A test types answers and presses keys, steps the pause after a right
 * answer by hand, then reads the drill's state and what reached the source. A word missed once
 * stays unsolved for its pass, even if it is then spelled right, and comes back in the next pass.
 */
#include "programs/kalvo/practice/spell_drill.h"
#include "programs/kalvo/practice/tests/fakes.h"

#include <gtest/gtest.h>

namespace practice {
namespace {

using testing::MemorySource;
using testing::RecordingSounds;

// GoogleTest builds a new fixture for each test, so mistakes, degrees and sound counts start
// afresh there, but two drills made in one test share them.
struct SpellFixture : ::testing::Test {
    MemorySource source{{"apple", "pear", "plum"}};
    RecordingSounds sounds;
    // The drill comes back already started on "apple", so a test about the first word has to set
    // up the source or the sounds before this call.
    SpellDrill Drill(SpellOptions options = {}, bool reviewing = false) {
        SpellDrill drill(source, sounds, 0, 3, reviewing, options);
        drill.Start();
        return drill;
    }
    static void Answer(SpellDrill& drill, const std::string& text) {
        drill.SetTyped(text);
        drill.Key(DrillKey::Enter);
    }
    // The default count runs a right answer's pause to its end; a smaller one stops inside it.
    static void Ticks(SpellDrill& drill, int n = DrillFrame::kPauseTicks) {
        for (int i = 0; i < n; ++i) drill.Tick();
    }
};

TEST_F(SpellFixture, EnterJudgesIgnoringLetterCaseOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"apple", true}, {"APPLE", true}, {"aPpLe", true}, {"apple ", false}, {" apple", false}, {"appl", false}};
    for (auto [typed, right] : cases) {
        // A new drill for each case, since a miss changes what the next Enter does on the same
        // word.
        SpellDrill drill = Drill();
        Answer(drill, typed);
        EXPECT_EQ(drill.face(), right ? Face::Good : Face::Bad) << typed;
        // Only a right answer starts the pause; after a wrong one the word waits for another try.
        EXPECT_EQ(drill.frame().paused(), right) << typed;
    }
}

TEST_F(SpellFixture, EmptyEnterIsWrongOnceThenMovesOnUnsolved) {
    SpellDrill drill = Drill();
    // The first blank Enter is judged like any other wrong answer. Only once the word has been
    // missed does a blank one mean "go on".
    Answer(drill, "");
    EXPECT_EQ(drill.face(), Face::Bad);
    EXPECT_TRUE(drill.comparison_shown());
    EXPECT_EQ(drill.comparison_text(), " ");  // a blank drawn against the word
    EXPECT_EQ(sounds.count("wrong"), 1);
    EXPECT_EQ(source.mistakes, (std::vector<std::string>{"apple"}));
    Answer(drill, "  ");  // only blanks: the word stays unsolved
    EXPECT_EQ(drill.word().word, "pear");
    EXPECT_FALSE(drill.frame().solved(0));
    EXPECT_EQ(sounds.count("wrong"), 1);
}

TEST_F(SpellFixture, RightAfterWrongMovesOnButComesBack) {
    SpellDrill drill = Drill();
    Answer(drill, "aple");
    Answer(drill, "apple");
    EXPECT_EQ(sounds.count("right"), 1);
    EXPECT_EQ(drill.face(), Face::Good);
    Ticks(drill);
    EXPECT_EQ(drill.word().word, "pear");
    EXPECT_EQ(drill.face(), Face::What);
    Answer(drill, "pear");
    Ticks(drill);
    Answer(drill, "plum");
    Ticks(drill);
    EXPECT_EQ(drill.frame().pass(), 2);
    EXPECT_EQ(drill.word().word, "apple");
    EXPECT_EQ(drill.frame().status(), "第  2 轮 | 还有  1 词");
    Answer(drill, "apple");
    Ticks(drill);
    EXPECT_TRUE(drill.finished());
    // Only "pear" and "plum" were right at the first try: 2 of 3 is 66.7 percent, kept as 66.
    // Solving "apple" in pass 2 adds nothing.
    EXPECT_EQ(drill.frame().score(), 66);
}

TEST_F(SpellFixture, KeysAreIgnoredDuringThePauseAndCloseEndsIt) {
    SpellDrill drill = Drill();
    Answer(drill, "apple");
    drill.SetTyped("zzz");
    EXPECT_FALSE(drill.Key(DrillKey::Enter));
    EXPECT_FALSE(drill.Key(DrillKey::Other));
    EXPECT_EQ(sounds.count("wrong"), 0);
    // Two ticks leave the pause unfinished. The full round after Close() would bring up "pear" if
    // the pause were still running.
    Ticks(drill, 2);
    drill.Close();
    Ticks(drill);
    EXPECT_TRUE(drill.closed());
    EXPECT_FALSE(drill.finished());  // no board
    EXPECT_EQ(drill.word().word, "apple");  // nothing of the pause ran after closing
}

TEST_F(SpellFixture, TwoWrongAnswersRaiseTheDegreeAndRecordTheMistakeOnce) {
    source.degrees = {2, 5, 0};
    SpellDrill drill = Drill({.sound = true, .auto_inc_degree = true, .show_mean = false});
    Answer(drill, "x");
    // The first miss raised the degree from 2 to 3; a second miss on the same word neither raises
    // it again nor records another mistake.
    Answer(drill, "y");
    EXPECT_EQ(source.degrees[0], 3);
    EXPECT_EQ(drill.degree_picture(), "m3.gif");
    EXPECT_EQ(source.mistakes.size(), 1u);
    Answer(drill, "");  // on to "pear", already at 5
    Answer(drill, "x");
    EXPECT_EQ(source.degrees[1], 5);
}

TEST_F(SpellFixture, UpAndDownStayWithinTheDegreesAndStackWithAutoRaise) {
    source.degrees = {2, 0, 5};
    SpellDrill drill = Drill({.sound = true, .auto_inc_degree = true, .show_mean = false});
    EXPECT_FALSE(drill.Key(DrillKey::Up));
    drill.Key(DrillKey::Up);
    EXPECT_EQ(source.degrees[0], 4);
    EXPECT_EQ(drill.degree_picture(), "4.gif");
    // The automatic raise goes on from the degree set by hand: 2, then 4 after two Ups, then 5.
    Answer(drill, "x");
    EXPECT_EQ(source.degrees[0], 5);
    Answer(drill, "");
    drill.Key(DrillKey::Down);  // "pear" at 0 stays at 0
    EXPECT_EQ(source.degrees[1], 0);
    drill.DegreeClick(true);
    EXPECT_EQ(source.degrees[1], 1);
    // Back to 0. The next blank Enter is a miss that raises "pear" to 1 again, and the one after
    // it moves on to "plum".
    drill.DegreeClick(false);
    Answer(drill, "");
    Answer(drill, "");
    drill.Key(DrillKey::Up);  // "plum" at 5 stays at 5
    EXPECT_EQ(source.degrees[2], 5);
}

TEST_F(SpellFixture, SoundAndShowMeanKeepTheWordPlayedOrItsMeaningShown) {
    SpellDrill drill = Drill();
    EXPECT_EQ(sounds.count("word apple"), 1);
    EXPECT_FALSE(drill.meaning_shown());
    // With the meaning hidden, switching the sound off would leave the word neither played nor
    // explained, so show_mean comes on by itself. Switching show_mean off brings the sound back in
    // the same way.
    drill.ToggleOption(SpellOption::Sound);
    EXPECT_TRUE(drill.options().show_mean);
    EXPECT_TRUE(drill.meaning_shown());
    drill.ToggleOption(SpellOption::ShowMean);
    EXPECT_TRUE(drill.options().sound);
    EXPECT_FALSE(drill.meaning_shown());
    drill.Key(DrillKey::F3);
    EXPECT_TRUE(drill.meaning_shown());
    Answer(drill, "");
    Answer(drill, "");  // the next word hides the meaning again
    EXPECT_FALSE(drill.meaning_shown());
}

TEST_F(SpellFixture, WordNotPlayedShowsItsMeaning) {
    sounds.word_answer = 0;  // neither a recording nor speech
    SpellDrill drill = Drill();
    EXPECT_TRUE(drill.meaning_shown());
    sounds.word_answer = 3;  // spoken counts as played
    Answer(drill, "");
    Answer(drill, "");
    EXPECT_FALSE(drill.meaning_shown());
}

TEST_F(SpellFixture, WithoutASoundDeviceTheMeaningShowsAndF2DoesNothing) {
    sounds.audio = false;
    SpellDrill drill = Drill();
    EXPECT_TRUE(drill.meaning_shown());
    drill.Key(DrillKey::F2);
    EXPECT_EQ(sounds.count("word apple"), 0);
}

TEST_F(SpellFixture, F2PlaysAgainAndF4HidesThePronunciationAcrossPasses) {
    SpellDrill drill = Drill();
    drill.Key(DrillKey::F2);
    EXPECT_EQ(sounds.count("word apple"), 2);
    drill.Key(DrillKey::F4);
    EXPECT_FALSE(drill.pron_shown());
    // Two blank Enters a word, a miss and a move on, carry all three words unsolved into pass 2
    // without any pause to tick through.
    for (int i = 0; i < 3; ++i) {
        Answer(drill, "");
        Answer(drill, "");
    }
    EXPECT_EQ(drill.frame().pass(), 2);
    EXPECT_FALSE(drill.pron_shown());
    drill.Key(DrillKey::F4);
    EXPECT_TRUE(drill.pron_shown());
}

TEST_F(SpellFixture, OtherKeysHideTheComparisonAndReachTheBox) {
    SpellDrill drill = Drill();
    Answer(drill, "x");
    // True hands the key on to the typing box; Up and Esc below return false because the drill
    // uses them itself.
    EXPECT_TRUE(drill.Key(DrillKey::Other));
    EXPECT_FALSE(drill.comparison_shown());
    EXPECT_EQ(drill.face(), Face::What);
    EXPECT_FALSE(drill.Key(DrillKey::Up));
    EXPECT_FALSE(drill.Key(DrillKey::Esc));
    EXPECT_TRUE(drill.closed());
}

TEST_F(SpellFixture, NoMistakesInLaterPassesOrWhileReviewingThem) {
    SpellDrill reviewing = Drill({}, true);
    Answer(reviewing, "x");
    EXPECT_TRUE(source.mistakes.empty());

    SpellDrill drill = Drill();
    for (int i = 0; i < 3; ++i) {
        Answer(drill, "");
        Answer(drill, "");
    }
    ASSERT_EQ(source.mistakes.size(), 3u);
    Answer(drill, "x");
    EXPECT_EQ(source.mistakes.size(), 3u);
}

TEST_F(SpellFixture, ClosingInTheLastPassKeepsTheDegrees) {
    SpellDrill drill = Drill({.sound = true, .auto_inc_degree = true, .show_mean = false});
    for (int i = 0; i < 3; ++i) {
        // The miss writes the raised degree, 0 to 1, to the source at once, so leaving with Esc in
        // pass 2 cannot lose it.
        Answer(drill, "");
        Answer(drill, "");
    }
    drill.Key(DrillKey::Esc);
    EXPECT_TRUE(drill.closed());
    EXPECT_FALSE(drill.finished());
    EXPECT_EQ(source.degrees, (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace practice
