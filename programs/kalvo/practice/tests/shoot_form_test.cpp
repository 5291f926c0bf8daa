// The listening game from the review window's button over a small book: played
// to the board by keys with its real timers, the mistakes notebook, the pointer
// and the satellite, closing during the pause after a hit; screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest/QTest>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/word_tags.h"
#include "programs/kalvo/practice/practice_forms.h"
#include "programs/kalvo/practice/shoot_form.h"
#include "programs/kalvo/practice/tests/drill_window.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Waits for the word's planes (the pause before it over).
bool Presented(QPointer<ShootForm>& shoot) {
    return QTest::qWaitFor([&] { return shoot.isNull() || !shoot->Core().delay_running(); }, 3000);
}

void Aim(ShootForm* shoot, int plane) {
    while (shoot->Core().armed() != plane) QTest::keyClick(shoot, Qt::Key_Down);
}

struct ShootWindow : ::testing::Test {
    void SetUp() override {
        Application();
        at = MakeReviewInstallation("shoot");
        WriteWords(at, "1b0",
                   {{"apple", "n.苹果"}, {"river", "n.河流"}, {"teacher", "n.教师"}, {"window", "n.窗户"},
                    {"bread", "n.面包"}, {"cloud", "n.云"}, {"garden", "n.花园"}, {"quiet", "adj.安静的"}},
                   {});
        StudyBook("1b0", 0, {0, 1});
        DrillForm::show_board_modally = false;
    }
    ReviewInstallation at;
};

TEST_F(ShootWindow, TheTitleBandSwitchesTheBackground) { ExpectTitleBandOverBackground<ShootForm>("btListen"); }

TEST_F(ShootWindow, FromTheReviewWindowToTheBoard) {
    OpenReview review;
    QPointer<ShootForm> shoot = OpenFromReview<ShootForm>(review.form, "btListen");
    ASSERT_NE(shoot, nullptr);
    EXPECT_FALSE(review->isVisible());
    ASSERT_TRUE(Presented(shoot));
    const practice::ShootGame& core = shoot->Core();
    EXPECT_EQ(core.frame().words(), 7);
    for (int i = 0; i < practice::kPlanes; ++i) EXPECT_TRUE(shoot->Plane(i)->isVisible()) << i;
    Save(shoot, "shoot.png");
    // The armed plane's picture is on the window.
    const QImage armed = window_kit::PaintShootPicture("imgArmedPlane");
    EXPECT_GT(Pixels(shoot->grab().toImage(), armed.pixelColor(16, 16)), 20);

    // The first word missed: the mistakes notebook at once, the right meaning left.
    Aim(shoot, (core.choices().right_slot + 1) % practice::kPlanes);
    QTest::keyClick(shoot, Qt::Key_Return);
    EXPECT_TRUE(core.in_flight());
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return core.after_miss(); }, 3000));
    EXPECT_FALSE(shoot->Missile(0)->isVisible());
    Save(shoot, "shoot-missed.png");
    QTest::keyClick(shoot, Qt::Key_Right);  // the degree, after a miss
    EXPECT_EQ(caddock::vcGetPriority(review->Session().WordTags()[100]), 1);
    QTest::keyClick(shoot, Qt::Key_Return);

    // The rest hit, with a look at the explosion on the way.
    bool explosion_seen = false;
    while (!shoot.isNull() && shoot->isVisible()) {
        ASSERT_TRUE(Presented(shoot));
        if (shoot.isNull() || !shoot->isVisible()) break;
        Aim(shoot, shoot->Core().choices().right_slot);
        QTest::keyClick(shoot, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shoot.isNull() || shoot->Core().wait_running(); }, 3000));
        if (!explosion_seen && !shoot.isNull()) {
            explosion_seen = true;
            EXPECT_FALSE(shoot->Satellite()->isVisible());
            Save(shoot, "shoot-hit.png");
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return shoot.isNull() || !shoot->Core().wait_running(); }, 3000));
    }
    EXPECT_TRUE(review->isVisible());
    BoardForm* board = DrillForm::last_board;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Score(), 85);  // 7 words, 1 left after pass 1
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 1);  // the second pass added nothing
    QTest::keyClick(board, Qt::Key_Return);
}

TEST_F(ShootWindow, ThePointerArmsTheSatelliteFiresAndClosingInThePauseIsSafe) {
    OpenReview review;
    QPointer<ShootForm> shoot = OpenFromReview<ShootForm>(review.form, "btListen");
    ASSERT_NE(shoot, nullptr);
    ASSERT_TRUE(Presented(shoot));
    const int right = shoot->Core().choices().right_slot;
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(shoot->Plane(right), &move);
    EXPECT_EQ(shoot->Core().armed(), right);
    QTest::mouseClick(shoot->Satellite(), Qt::LeftButton);
    EXPECT_TRUE(shoot->Core().in_flight());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shoot->Core().wait_running(); }, 3000));
    shoot->btWinClose_click();
    QTRY_VERIFY_WITH_TIMEOUT(shoot.isNull(), 2000);
    EXPECT_TRUE(review->isVisible());
    QTest::qWait(1300);  // the pause's end finds no window
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(Shown<ShootForm>(), nullptr);
}

}  // namespace
