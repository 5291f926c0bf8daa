/*
 * Drives DrillFrame directly, with no words or sounds behind it, and checks the scoring, word
 * order, status line, mistake rule and pause that a drill builds on. The caller's cycle is
 * NextWord, then SetSolved for the word on show; once a pass has asked its words, NextWord starts
 * another with the unsolved ones and returns false when none remain. The last test covers the
 * picture the board chooses for a score.
 */
#include "programs/kalvo/practice/drill_frame.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace practice {
namespace {

// Plays a drill of `words` words where pass p answers wrong the range offsets
// in wrong[p - 1] (later passes answer all right); the score after each pass.
std::vector<int> Play(int words, const std::vector<std::set<int>>& wrong) {
    // Starting at 40 keeps positions apart from offsets, which are what `wrong` holds.
    DrillFrame frame(40, words, false, true);
    std::vector<int> scores;
    int pass = 1;
    while (frame.NextWord()) {
        // A new pass shows only after NextWord has entered it, so the score read here is that of
        // the pass just ended. The last pass has no successor and is added after the loop.
        if (frame.pass() != pass) {
            scores.push_back(frame.score());
            pass = frame.pass();
        }
        // The size check comes first, so passes beyond the list never index it; their answers are
        // right, which ends the loop.
        const bool bad = pass <= static_cast<int>(wrong.size()) && wrong[pass - 1].count(frame.offset());
        frame.SetSolved(!bad);
    }
    scores.push_back(frame.score());
    return scores;
}

// Half-open: Range(0, 5) holds 0 to 4.
std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int i = from; i < to; ++i) s.insert(i);
    return s;
}

// Ten words with 0, 4 and 9 wrong leave three, giving 70; word 4 wrong again brings 50, and a
// third pass with nothing left costs nothing. Results are cut to integers: two of three right
// gives 66, not 67.
TEST(DrillScore, PassesCostTheWordsLeftInIntegers) {
    struct Case {
        const char* name;
        int words;
        std::vector<std::set<int>> wrong;
        std::vector<int> scores;  // after each pass, the last is the board's
    } cases[] = {
        {"one word right at once", 1, {}, {100}},
        {"all wrong then right", 5, {Range(0, 5)}, {0, 0}},
        {"3 words one wrong", 3, {{1}}, {66, 66}},
        {"7 words all wrong stay 0", 7, {Range(0, 7), Range(0, 7)}, {0, 0, 0}},
        {"10 words 70 then 50", 10, {{0, 4, 9}, {4}}, {70, 50, 50}},
        {"22 words 11 wrong", 22, {Range(0, 11)}, {50, 50}},
    };
    for (const auto& c : cases) EXPECT_EQ(Play(c.words, c.wrong), c.scores) << c.name;
}

TEST(DrillScore, FormulaNeverGoesBelowZero) {
    EXPECT_EQ(PassScore(10, 3, 5, 6), 0);
    EXPECT_EQ(PassScore(100, 1, 0, 6), 100);
}

TEST(DrillFrame, PassesAskTheUnsolvedWordsInListOrder) {
    DrillFrame frame(10, 4, false, true);
    std::vector<int> asked;
    while (frame.NextWord()) {
        asked.push_back(frame.position());
        // Pass 1 solves offsets 0 and 2, so positions 11 and 13 come back in pass 2, where both
        // are solved.
        frame.SetSolved(frame.pass() > 1 || frame.offset() % 2 == 0);
    }
    EXPECT_EQ(asked, (std::vector<int>{10, 11, 12, 13, 11, 13}));
    EXPECT_TRUE(frame.finished());
    EXPECT_FALSE(frame.NextWord());
}

TEST(DrillFrame, StatusLineCountsTheWordOnShow) {
    DrillFrame frame(0, 12, false, true);
    ASSERT_TRUE(frame.NextWord());
    EXPECT_EQ(frame.status(), "第  1 轮 | 还有  12 词");
    for (int i = 1; i < 12; ++i) ASSERT_TRUE(frame.NextWord());
    EXPECT_EQ(frame.status(), "第  1 轮 | 还有  1 词");
    // The status line includes the word on show, while words_left() does not: 1 against 0 on the
    // last word.
    EXPECT_EQ(frame.words_left(), 0);

    EXPECT_EQ(StatusLine(2, 5, true), "第  2 轮 | 还有  5 词");
    EXPECT_EQ(StatusLine(2, 5, false), "第  2 轮 | 还有 5词");
}

TEST(DrillFrame, MistakesOnlyInPassOneAndNeverWhileReviewingThem) {
    DrillFrame frame(0, 2, false, true);
    frame.NextWord();
    EXPECT_TRUE(frame.MistakesWanted());
    frame.SetSolved(false);
    frame.NextWord();
    frame.SetSolved(true);
    // The first word was left unsolved, so this call opens pass 2 with it.
    frame.NextWord();
    EXPECT_EQ(frame.pass(), 2);
    EXPECT_FALSE(frame.MistakesWanted());

    DrillFrame reviewing(0, 2, true, true);
    reviewing.NextWord();
    EXPECT_FALSE(reviewing.MistakesWanted());
}

TEST(DrillFrame, PauseEndsOnTheThirdTick) {
    DrillFrame frame(0, 1, false, true);
    frame.StartPause();
    EXPECT_FALSE(frame.Tick());
    EXPECT_FALSE(frame.Tick());
    EXPECT_TRUE(frame.Tick());
    EXPECT_FALSE(frame.paused());
    // Tick() returns true only on the tick that ends a pause, so without one it returns false.
    EXPECT_FALSE(frame.Tick());
}

TEST(ScoreBoard, PictureBands) {
    // The scores sit on both sides of the band limits 95, 80 and 60, each limit belonging to the
    // higher band.
    const std::pair<int, const char*> cases[] = {{100, "img100"}, {95, "img100"}, {94, "imgHappyDog"},
                                                 {80, "imgHappyDog"}, {79, "imgWhyDog"}, {60, "imgWhyDog"},
                                                 {59, "imgdog"}, {0, "imgdog"}};
    for (auto [score, tag] : cases) EXPECT_STREQ(BoardPictureTag(BoardPictureFor(score)), tag) << score;
}

}  // namespace
}  // namespace practice
