// The falling-words game driven by commands and ticks: lives and their bar, the
// score, the single finish, the choice of a meaning, typing, the mouse, the
// speed table and the missile.
#include <gtest/gtest.h>

#include <set>

#include "programs/kalvo/games/falling_words.h"
#include "programs/kalvo/games/game_hub.h"
#include "programs/kalvo/games/game_messages.h"

namespace {

using games::FallingMode;
using games::FallingWords;
using games::WordRow;

// A game of `n` words "w<pos>" meaning "m<pos>", with what it asked of the program.
struct Game {
    // The links' lambdas below write these counters through `this`, so a Game has to stay where it
    // was built: a moved one would leave the core counting in the old object.
    int boards = 0, loses = 0, shuffles = 0, fires = 0, misses = 0;
    // -1 is no possible share in percent, so a test can tell "no board yet" from a board with
    // score 0.
    int board_score = -1;
    std::unique_ptr<FallingWords> core;

    // With no `text_width` the link stays an empty function and the core falls back on its own
    // count per character.
    explicit Game(int n, std::function<int(const std::string&)> text_width = {}) {
        games::FallingLinks links;
        links.text_width = std::move(text_width);
        links.word = [](int pos) { return "w" + std::to_string(pos); };
        links.meaning = [](int pos) { return "m" + std::to_string(pos); };
        links.fire_sound = [this] { ++fires; };
        links.miss_sound = [this] { ++misses; };
        links.shuffle_words = [this] { ++shuffles; };
        links.show_board = [this](int score) {
            ++boards;
            board_score = score;
        };
        links.show_lose = [this] { ++loses; };
        core = std::make_unique<FallingWords>(n, links);
    }
    // `game->` reaches the core and `game.` the harness. The pointer is not const, so even a
    // `const Game&` can drive the core.
    FallingWords* operator->() const { return core.get(); }

    // Enter judges the text stored before it, so SetTyped has to come first.
    void Type(const std::string& text) {
        core->SetTyped(text);
        core->Enter();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) core->StepTick();
    }
    // Missile ticks until it has arrived.
    void Land() {
        // The bound of 100 ticks turns a missile that does not arrive into a failed assertion
        // instead of an endless loop. The assertion returns from Land alone; the calling test goes
        // on.
        for (int i = 0; i < 100 && core->ShotTimerOn(); ++i) core->ShotTick();
        ASSERT_FALSE(core->ShotTimerOn());
    }
    // Gives -1 for a word that is in no row, whether not launched yet or already gone.
    int RowOf(int pos) const {
        for (int i = 0; i < FallingWords::kRows; ++i)
            if (core->Row(i).word_pos == pos) return i;
        return -1;
    }
};

TEST(FallingWords, LivesAreFortyPerCentAndTheGameIsLostAtTheEscapeAfterTheLast) {
    // The forty per cent is rounded down: 6 words give 2.4 and so 2 lives, 7 give 2.8 and still 2,
    // 10 give exactly 4.
    for (const auto& [words, lives] : {std::pair{6, 2}, std::pair{7, 2}, std::pair{10, 4}}) {
        Game game(words);
        EXPECT_EQ(game->MaxLives(), lives) << words;
    }
    Game game(6);
    game->ChooseMode(FallingMode::Type);
    game->Begin();
    // Word 0 shows for eleven steps (the one at Begin and ten more) and escapes on the twelfth.
    game.Steps(10);
    EXPECT_EQ(game.RowOf(0), 10);
    EXPECT_EQ(game->EscapedCount(), 0);
    game.Steps(1);
    EXPECT_EQ(game->EscapedCount(), 1);
    EXPECT_EQ(game->View().life, 50);
    // Words start one step apart, so once word 0 has escaped another follows at each step. This
    // second escape uses up the last life, yet the game runs on until the third.
    game.Steps(1);
    EXPECT_EQ(game->LivesLeft(), 0);
    EXPECT_EQ(game->View().life, 2) << "the last life used shows a sliver, not an empty bar";
    EXPECT_TRUE(game->Running());
    EXPECT_EQ(game.misses, 2);
    game.Steps(1);
    EXPECT_EQ(game->View().life, 0);
    EXPECT_EQ(game.loses, 1);
    EXPECT_EQ(game.boards, 0);
    EXPECT_FALSE(game->Running());
    EXPECT_FALSE(game->StepTimerOn());
    EXPECT_TRUE(game->View().begin_shown);
    game.Steps(5);
    EXPECT_EQ(game.loses, 1) << "a stopped step does nothing";
}

TEST(FallingWords, TheScoreIsTheShareShotDownInWholePercent) {
    struct Case {
        // The words not shot just use up the lives: 6 - 4 = 2, 7 - 5 = 2 and 10 - 6 = 4. One hit
        // fewer would lose the game and bring no board. Shares are cut, not rounded: 4 of 6 is
        // 66.7 and gives 66.
        int words, shot, score;
    } const cases[] = {{6, 4, 66}, {7, 5, 71}, {10, 6, 60}, {6, 6, 100}};
    for (const Case& c : cases) {
        Game game(c.words);
        game->ChooseMode(FallingMode::Type);
        game->Begin();
        // Begin launches the first word and each step one more. With 10 words, word 0 is then in
        // row 9, so nothing has escaped before the typing starts.
        game.Steps(c.words - 1);  // every word launched
        for (int pos = 0; pos < c.shot; ++pos) game.Type("w" + std::to_string(pos));
        EXPECT_EQ(game->HitCount(), c.shot);
        game.Land();
        // The last word stands in row 0 and escapes on the eleventh step, so 20 steps resolve
        // whatever was not shot.
        game.Steps(20);
        EXPECT_EQ(game.boards, 1) << c.words << "/" << c.shot;
        EXPECT_EQ(game.board_score, c.score) << c.words << "/" << c.shot;
        // The score also goes into the global the hub shares with the games, not just to the
        // board's callback.
        EXPECT_EQ(KalvoGameMain::GameWordCount[1], c.score);
        EXPECT_EQ(game.loses, 0);
    }
}

TEST(FallingWords, AGameFinishesOnceWhicheverEventCompletesIt) {
    {
        // The last escape while a missile flies, then the missile's arrival: one board.
        Game game(6);
        game->ChooseMode(FallingMode::Type);
        game->Begin();
        game.Steps(5);
        for (int pos = 0; pos < 4; ++pos) game.Type("w" + std::to_string(pos));
        game.Land();
        // After the first five steps word 4 was in row 1 and word 5 in row 0. Nine more bring them
        // to rows 10 and 9, both still in play.
        game.Steps(9);  // word 4 in row 10
        ASSERT_EQ(game.RowOf(4), 10);
        game.Type("w4");
        ASSERT_TRUE(game->ShotTimerOn());
        // Word 5 moves to row 10 and then out. Five hits and one escape make six, and 5 of 6 is
        // 83.3, hence the score of 83 below.
        game.Steps(2);  // word 5 escapes: every word resolved
        EXPECT_EQ(game.boards, 1);
        EXPECT_FALSE(game->Running());
        game.Land();
        EXPECT_EQ(game.boards, 1);
        EXPECT_EQ(game.board_score, 83);
    }
    {
        // The last word shot by an answer: the game stops at once, the board comes with the missile.
        Game game(6);
        game->ChooseMode(FallingMode::Type);
        game->Begin();
        game.Steps(5);
        // Typing without a missile tick between keeps one missile in flight from hit to hit, so
        // the board has to wait until Land.
        for (int pos = 0; pos < 6; ++pos) game.Type("w" + std::to_string(pos));
        EXPECT_FALSE(game->Running());
        EXPECT_TRUE(game->View().begin_shown);
        EXPECT_EQ(game.boards, 0);
        game.Land();
        EXPECT_EQ(game.boards, 1);
        EXPECT_EQ(game.board_score, 100);
    }
}

TEST(FallingWords, TypedTextMatchesAfterLeadingBlanksAndIgnoringCase) {
    struct Case {
        FallingMode mode;
        const char* typed;
        bool hits;
    } const cases[] = {
        {FallingMode::Type, "  w1", true},  {FallingMode::Type, "w1 ", false}, {FallingMode::Type, "W1", true},
        {FallingMode::Type, "m1", false},   {FallingMode::Spell, "w1", true},  {FallingMode::Spell, "m1", false},
        {FallingMode::Type, "nothing", false},
    };
    for (const Case& c : cases) {
        Game game(6);
        game->ChooseMode(c.mode);
        game->Begin();
        // Two steps after Begin put w0 in row 2, w1 in row 1 and w2 in row 0, which is why the
        // checks below look at row 1. Blanks are dropped in front but not behind, so "w1 " misses.
        game.Steps(2);
        game.Type(c.typed);
        EXPECT_EQ(game->HitCount(), c.hits ? 1 : 0) << c.typed;
        EXPECT_EQ(game->Typed(), "") << "the box is emptied either way";
        EXPECT_EQ(game->LivesLeft(), 2) << "no match costs nothing";
        EXPECT_EQ(game->EscapedCount(), 0);
        if (c.hits) {
            EXPECT_EQ(game->Row(1).state, WordRow::Shot);
            // Typing shows the meaning while the missile flies; spelling keeps it.
            EXPECT_EQ(game->Row(1).caption, "m1");
            EXPECT_EQ(game->View().hit_text, std::string(GameMessages::kHitHead) + " 1");
        }
    }
}

TEST(FallingWords, ARowIsAsWideAsItsTextWhereverTheTextChanges) {
    // The window's measure: 90 twips a byte here, so a width is never the default's.
    const auto measure = [](const std::string& text) { return 90 * static_cast<int>(text.size()); };
    // Goes through all rows, empty ones too: an empty caption measures 0, so a width left over
    // from an earlier word would show up here.
    const auto widths_follow_texts = [&](const Game& game, const char* when) {
        for (int i = 0; i < FallingWords::kRows; ++i)
            EXPECT_EQ(game->Row(i).width, measure(game->Row(i).caption)) << when << ", row " << i;
    };
    Game typing(12, measure);
    typing->ChooseMode(FallingMode::Type);
    typing->Begin();
    // Row 1 now holds w2, since w0 has moved to row 3 and w1 to row 2.
    typing.Steps(3);
    widths_follow_texts(typing, "falling");
    ASSERT_EQ(typing->Row(1).caption, "w2");
    typing.Type("w2");
    EXPECT_EQ(typing->Row(1).caption, "m2");  // the meaning while the missile flies
    widths_follow_texts(typing, "shot");
    typing.Land();
    EXPECT_EQ(typing->Row(1).width, 0) << "the reached row is empty";
    // Twelve words give four lives (4.8 cut). Words 0, 1, 3 and 4 use them and word 5 loses the
    // game within these steps, so the widths are checked on a field left by a finished game.
    typing.Steps(20);
    widths_follow_texts(typing, "escaped");
    typing->Stop();
    typing->Begin();
    widths_follow_texts(typing, "a new game");

    Game spelling(8, measure);
    spelling->ChooseMode(FallingMode::Spell);
    spelling->Begin();
    widths_follow_texts(spelling, "a meaning falls");

    // Without a measure a character counts as the mouse's rule counts it.
    Game plain(6);
    plain->Begin();
    EXPECT_EQ(plain->Row(0).width, 2 * FallingWords::kCharWidth);
}

TEST(FallingWords, AMeaningIsChosenAmongFourDistinctOnesWithTheLetterKeys) {
    Game game(8);
    game->Begin();
    game.Steps(3);
    // No step tick runs in the loop, so w2 stays in its row and can be selected again. The place
    // of the right meaning is read anew in each round, not assumed.
    for (int round = 0; round < 40; ++round) {
        game.Type("w2");
        ASSERT_TRUE(game->Choosing());
        const int row = game.RowOf(2);
        EXPECT_EQ(game->TargetRow(), row);
        EXPECT_EQ(game->Row(row).state, WordRow::Selected);
        const auto& choices = game->ChoicePos();
        EXPECT_EQ(std::set<int>(choices.begin(), choices.end()).size(), 4u);
        EXPECT_EQ(choices[static_cast<std::size_t>(game->RightChoice())], 2);
        for (int k = 0; k < 4; ++k) {
            if (k != game->RightChoice()) {
                EXPECT_NE(choices[static_cast<std::size_t>(k)], 2);
            }
        }
        // Every key is taken while a choice is pending; a wrong letter costs nothing.
        EXPECT_TRUE(game->KeyPress('x'));
        EXPECT_TRUE(game->Choosing());
        // The next letter, wrapping round: if the right one is 'f' (index 3), the wrong one is
        // 'a'. It closes the choice and lets the word fall on.
        const char wrong = "asdf"[(game->RightChoice() + 1) % 4];
        EXPECT_TRUE(game->KeyPress(wrong));
        EXPECT_FALSE(game->Choosing());
        EXPECT_EQ(game->Row(row).state, WordRow::Falling);
        EXPECT_EQ(game->HitCount(), 0);
        EXPECT_EQ(game->LivesLeft(), game->MaxLives());
    }
    EXPECT_FALSE(game->KeyPress('a')) << "with no choice pending keys go on to the box";
    // The right letter, in capitals, while the game is paused.
    game.Type("w2");
    // The word is selected before the pause because a paused game takes no new selection, while a
    // pending choice can still be answered.
    game->Pause();
    EXPECT_FALSE(game->StepTimerOn());
    EXPECT_TRUE(game->KeyPress("ASDF"[game->RightChoice()]));
    EXPECT_EQ(game->HitCount(), 1);
    EXPECT_TRUE(game->ShotTimerOn());
    EXPECT_EQ(game->TargetRow(), -1);
}

TEST(FallingWords, ASelectedWordThatEscapesCancelsTheChoice) {
    Game game(6);
    game->Begin();
    game.Type("w0");
    ASSERT_TRUE(game->Choosing());
    game.Steps(10);
    EXPECT_EQ(game->TargetRow(), 10) << "the selection falls with its word";
    game.Steps(1);
    EXPECT_FALSE(game->Choosing());
    EXPECT_EQ(game->TargetRow(), -1);
    EXPECT_EQ(game->ChoicePos()[0], -1);
    EXPECT_EQ(game->View().hit_word, "");
    EXPECT_EQ(game->EscapedCount(), 1);
    // A late click after the choice was cancelled must not count as a hit.
    game->ClickChoice(game->RightChoice());
    EXPECT_EQ(game->HitCount(), 0);
}

TEST(FallingWords, TheMouseSelectsOnlyWithinARowsText) {
    Game game(6);
    game->SetMouseOnly(true);
    EXPECT_EQ(game->View().help, std::string(GameMessages::kHelpMouse));
    game->Begin();
    EXPECT_FALSE(game->View().type_box_shown);
    game.Steps(1);  // w0 in row 1, w1 in row 0; two letters: 240 twips
    // The edge belongs to the text: 2 letters of 120 twips make 240, so 240 selects and 241 does
    // not.
    game->ClickRow(1, 241);
    EXPECT_FALSE(game->Choosing());
    game->ClickRow(2, 10);  // an empty row
    EXPECT_FALSE(game->Choosing());
    game->ClickRow(1, 240);
    EXPECT_TRUE(game->Choosing());
    EXPECT_EQ(game->View().ship_left, game->Row(1).left);
    // Another word moves the selection; the first falls on.
    game->ClickRow(0, 0);
    EXPECT_EQ(game->TargetRow(), 0);
    EXPECT_EQ(game->Row(1).state, WordRow::Falling);
    game->Pause();
    game->ClickRow(1, 0);
    EXPECT_EQ(game->TargetRow(), 0) << "no selection while paused";
    game->ClickChoice(game->RightChoice());
    EXPECT_EQ(game->HitCount(), 1);
}

TEST(FallingWords, TheStepFollowsTheSpeedTableAndTheModeAtTheLastSpeedChange) {
    struct Case {
        FallingMode mode;
        bool mouse;
        std::array<int, 5> ms;
    } const cases[] = {
        {FallingMode::ThinkMean, true, {6500, 4500, 3500, 2000, 1500}},
        {FallingMode::ThinkMean, false, {7000, 5000, 3200, 2500, 2000}},
        {FallingMode::Type, false, {4000, 3200, 1800, 1300, 1000}},
        {FallingMode::Spell, false, {7000, 5000, 2500, 1600, 1300}},
    };
    for (const Case& c : cases)
        for (int level = 0; level < 5; ++level)
            EXPECT_EQ(FallingWords::StepMsFor(c.mode, c.mouse, level), c.ms[static_cast<std::size_t>(level)]);
    Game game(6);
    EXPECT_EQ(game->View().speed_text, std::string(GameMessages::kSpeedNormal));
    // The level stays at the normal 2, so StepMs is still the 3200 of ThinkMean with the keyboard.
    game->SetGameSpeed(7);
    EXPECT_EQ(game->StepMs(), 3200) << "a level outside 0 to 4 changes nothing";
    // Changing the mode alone leaves the interval as it was; the next SetGameSpeed looks the table
    // up again. That is why Type runs at 3200 here and at its own 1800 after the call below.
    game->ChooseMode(FallingMode::Type);
    game->Begin();
    EXPECT_EQ(game->StepInterval(), 3200);
    game->Stop();
    game->SetGameSpeed(KalvoGameMain::GameSpeed);  // the chooser closed, even by Cancel
    game->Begin();
    EXPECT_EQ(game->StepInterval(), 1800);
    game->Stop();
    game->SetGameSpeed(4);
    EXPECT_EQ(game->View().speed_text, std::string(GameMessages::kSpeedVeryFast));
    EXPECT_EQ(game->StepMs(), 1000);
}

TEST(FallingWords, BeginAgainKeepsTheOrderAndStopReshuffles) {
    Game game(6);
    game->ChooseMode(FallingMode::Type);
    game->Begin();
    game.Steps(20);
    ASSERT_EQ(game.loses, 1);
    game->Begin();
    EXPECT_EQ(game.shuffles, 0);
    EXPECT_EQ(game->Row(0).caption, "w0") << "the first word again";
    EXPECT_EQ(game->View().launched_text, std::string(GameMessages::kLaunchedHead) + "1");
    // A missile is in flight and text stands in the box when Stop comes, so Stop is tried on a
    // game with both still open.
    game.Type("w0");
    game->SetTyped("half");
    game->Stop();
    EXPECT_EQ(game.shuffles, 1);
    EXPECT_EQ(game->Typed(), "half") << "Stop keeps the box's text";
    EXPECT_TRUE(game->View().title_shown);
    EXPECT_FALSE(game->Running());
}

TEST(FallingWords, TheMissileClimbsToItsWordAndIsRetargetedByANewHit) {
    Game game(6);
    game->ChooseMode(FallingMode::Type);
    game->Begin();
    game.Steps(5);
    game.Type("w0");  // row 5
    EXPECT_TRUE(game->View().launch_shown);
    // The first tick swaps the launch picture for the missile, and each tick climbs 400 twips. No
    // step tick runs in this test after the first five, so the rows stay put.
    game->ShotTick();
    EXPECT_FALSE(game->View().launch_shown);
    EXPECT_TRUE(game->View().missile_shown);
    EXPECT_EQ(game->View().missile_top, FallingWords::kMissileFirstTop - 400);
    game.Type("w5");  // row 0: the missile goes on upward at that word's left
    EXPECT_EQ(game->MissileRow(), 0);
    game->ShotTick();
    EXPECT_EQ(game->View().missile_left, game->Row(0).left + 210);
    EXPECT_EQ(game->View().missile_top, FallingWords::kMissileFirstTop - 800);
    // The missile clears just the row it reached last, row 0. Word 0 was hit too but lost its
    // missile to the new target, so it keeps its row and meaning.
    game.Land();
    EXPECT_EQ(game->Row(0).caption, "") << "the word it reached is gone";
    EXPECT_EQ(game->Row(5).caption, "m0") << "the earlier shot word stays until it leaves";
    EXPECT_EQ(game->View().missile_top, FallingWords::kMissileTop);
    EXPECT_EQ(game.fires, 2);
}

}  // namespace
