// A learner on the demo installation opens the games hub over a learned book
// (the due pages, through the real selector), plays the falling-words game to
// its score board and the memory-match game to a broken record. Pictures:
// "demo/*.png" under the test's home.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "test-support/qt/application.h"
#include "programs/kalvo/games/game_forms.h"
#include "programs/kalvo/games/game_messages.h"
#include "programs/kalvo/plan/plan_openers.h"
#include "programs/kalvo/practice/practice_forms.h"
#include "test-support/learner/demo_learner.h"
#include "test-support/qt/modal_answers.h"

namespace {

namespace fs = std::filesystem;
namespace G = KalvoGameMain;

void Save(QWidget* window, const fs::path& file) {
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QString::fromStdString(file.string())));
}

template <typename Window>
Window* Shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(window); found && found->isVisible()) return found;
    return nullptr;
}

// Opens the hub through the main window's road and begins the game of that Tag.
void StartGame(const char* tag, const fs::path& picture) {
    qt_test::WhenModal<GameMainForm>([tag, picture](GameMainForm* hub) {
        EXPECT_EQ(G::GameWordCount[0], 42) << "the six due pages";
        hub->ChooseGame(tag);
        if (!picture.empty()) Save(hub, picture);
        hub->btBegin_Click();
    });
    games::ShowGames(KalvoPlan::RunSelector);
}

TEST(GameDemo, ALearnerPlaysBothGamesOnALearnedBook) {
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    if (!skin) GTEST_SKIP() << "KALVO_DEFAULT_SKIN_DIR is not set";
    qt_test::Application();
    GameWindow::run_timers = false;
    const fs::path home = std::getenv("HOME");
    const fs::path pictures = home / "demo";
    fs::create_directories(pictures);
    ASSERT_NO_FATAL_FAILURE(test_learner::OpenLearnerWithDuePages(skin, home));

    // The falling words, by meaning: each word typed as it falls, then its meaning picked.
    StartGame("StarWar", pictures / "GameMainForm.png");
    QPointer<StarWarForm> falling = Shown<StarWarForm>();
    ASSERT_TRUE(falling);
    games::FallingWords& core = falling->Core();
    falling->btBegin_Click();
    int boards = 0, score = -1;
    for (int step = 0; step < 200 && boards == 0; ++step) {
        for (int row = 0; row < games::FallingWords::kRows; ++row) {
            if (core.Row(row).word_pos < 0 || core.Choosing()) continue;
            QTest::keyClicks(falling->TypeBox(), falling->RowText(row));
            QTest::keyClick(falling->TypeBox(), Qt::Key_Return);
            if (step == 3 && row == 0) Save(falling, pictures / "StarWarForm-choice.png");
            if (core.Choosing()) QTest::keyClick(falling->TypeBox(), "asdf"[core.RightChoice()]);
        }
        if (step == 3) Save(falling, pictures / "StarWarForm-playing.png");
        falling->ShotTick();
        while (core.ShotTimerOn()) falling->ShotTick();
        falling->StepTick();
        // A board the ticks asked for opens after them; this answers it.
        qt_test::IfModal<BoardForm>([&](BoardForm* board) {
            ++boards;
            score = board->Score();
            Save(board, pictures / "BoardForm.png");
            board->btOk_click();
        });
        QApplication::processEvents();
    }
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(score, 100) << "every word shot down";
    EXPECT_EQ(core.HitCount(), 42);
    Save(falling, pictures / "StarWarForm-end.png");
    falling->btExit_click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(falling);
    EXPECT_TRUE(G::GameWords.empty()) << "the hub went with the game";

    // The memory match on the largest grid, against the book's default record.
    platform::settings::remove_section("kalvo7", "User");  // no record of an earlier run
    StartGame("Match", {});
    QPointer<MatchForm> match = Shown<MatchForm>();
    ASSERT_TRUE(match);
    games::MatchGame& cards = match->Core();
    EXPECT_EQ(cards.Grid(), 2);
    match->btBegin_Click();
    for (int i = 0; i < 95; ++i) match->ClockTick();
    platform::NoticeRecorder notices;
    std::set<int> done;
    for (int card = 0; card < cards.CardCount(); ++card) {
        if (done.count(card)) continue;
        match->ClickCard(card);
        if (card == 0) Save(match, pictures / "MatchForm-playing.png");
        match->ClickCard(cards.CardPartner(card));
        if (card == 0) Save(match, pictures / "MatchForm-pair.png");
        for (int i = 0; i < games::MatchGame::kVanishTicks; ++i) match->VanishTick();
        done.insert({card, cards.CardPartner(card)});
    }
    QApplication::processEvents();
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, GameMessages::kRecordBroken);
    EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "1b0LargeRecTime", ""), " 95");
    EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "1b0LargeRecUser", ""), "ann");
    Save(match, pictures / "MatchForm-record.png");
    match->btExit_click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(match);
    GameWindow::run_timers = true;
    fs::current_path(home);
}

}  // namespace
