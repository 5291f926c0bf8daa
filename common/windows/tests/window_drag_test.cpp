/*
 * Checks window dragging without a real window manager: the fixture swaps in a mover that records
 * each window it is asked to move and reports success or failure as the test chooses. A press the
 * filter takes shows up in that list, while one it lets through shows up in the log of the widget.
 * The tests also cover the fallback in which the window follows the mouse, wheel turns as keys,
 * and the tables behind the two kinds of installation. Those tables last as long as the process,
 * so the tests switch the filter off again for the windows they leave alive.
 */
#include "common/windows/window_drag.h"

#include <gtest/gtest.h>

#include <memory>

#include "recording_widget.h"

using namespace brambix;

namespace {

// Replaces the window mover for a test and counts who asked to be moved.
class WindowDrag : public ::testing::Test {
protected:
    // The lambda captures the fixture and reads mover_works at the time of the call, so a test can
    // change the flag after SetUp. Because of that capture, TearDown has to put the previous mover
    // back before the fixture is destroyed.
    void SetUp() override {
        previous_ = set_window_mover([this](QWidget* w) {
            moved.push_back(w);
            return mover_works;
        });
    }
    void TearDown() override { set_window_mover(std::move(previous_)); }

    std::vector<QWidget*> moved;
    bool mover_works = true;

private:
    WindowMover previous_;
};

TEST_F(WindowDrag, APressInTheZoneMovesTheWindowAndOneOutsideReachesIt) {
    RecordingWidget dialog("Kalvo7.0-Dialog", {400, 300});
    vcSetMoveWindowProc(&dialog, -1);
    press(&dialog, {10, 10});
    EXPECT_EQ(moved, std::vector<QWidget*>{&dialog});
    EXPECT_TRUE(dialog.log.empty());  // the press went to the move

    press(&dialog, {10, 50});   // below the top strip
    press(&dialog, {380, 10});  // the close button's corner
    press(&dialog, {10, 10}, Qt::RightButton);
    // The count stays at 1 from the first press. The last press is refused for its button alone,
    // since the same point (10, 10) dragged with the left one.
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"press left", "press left", "press right"}));
    vcSetMoveWindowProc(&dialog, 0);
    press(&dialog, {10, 10});
    EXPECT_EQ(moved.size(), 1u);
}

TEST_F(WindowDrag, WithoutAWindowManagerTheWindowFollowsTheMouse) {
    // A mover that returns false makes the filter remember the press and move the window itself.
    mover_works = false;
    RecordingWidget main_window("Kalvo7.0", {800, 600});
    main_window.move(100, 100);
    vcSetMoveWindowProc(&main_window, -1);
    press(&main_window, {700, 50});
    QPoint origin = main_window.pos();
    // The move arrives in client coordinates of the window where it was.
    send_mouse(&main_window, QEvent::MouseMove, {730, 70}, Qt::NoButton, Qt::LeftButton);
    // Press at (700, 50) and move to (730, 70) differ by (30, 20), which is added to the position
    // saved at the press.
    EXPECT_EQ(main_window.pos(), origin + QPoint(30, 20));
    send_mouse(&main_window, QEvent::MouseButtonRelease, {730, 70}, Qt::LeftButton, Qt::NoButton);
    // The release ended the following, so this move must leave the window where it is.
    send_mouse(&main_window, QEvent::MouseMove, {0, 0}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(main_window.pos(), origin + QPoint(30, 20));
    EXPECT_TRUE(main_window.log.empty());
    vcSetMoveWindowProc(&main_window, 0);
}

TEST_F(WindowDrag, WheelTurnsBecomeF11AndF12OnlyWithTheFlag) {
    RecordingWidget strip("Orvenda\xB4\xB0\xBF\xDA", {900, 40});  // "Orvenda窗口"
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), strip.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&strip, &event);
    };
    vcSetMoveWindowProcEx(&strip, -1, -1);
    // A positive vertical delta gives F11 and a negative one F12.
    wheel(120);
    wheel(-120);
    EXPECT_EQ(strip.log, (std::vector<std::string>{"key F11", "key F12"}));
    vcSetMoveWindowProcEx(&strip, 0, 0);

    strip.log.clear();
    // Same window, now with the wheel flag off: the turn reaches the strip as an ordinary wheel
    // event.
    vcSetMoveWindowProcEx(&strip, -1, 0);
    wheel(120);
    EXPECT_EQ(strip.log, std::vector<std::string>{"wheel"});
    press(&strip, {60, 30});
    press(&strip, {500, 5});
    press(&strip, {500, 30});
    EXPECT_EQ(moved.size(), 2u);
    // Removal goes through the same table as vcSetMoveWindowProcEx, so either function can undo an
    // installation made by the other.
    vcSetMoveWindowProc(&strip, 0);
}

TEST_F(WindowDrag, TwoWindowsReleasedInEitherOrderKeepTheirOwnFilters) {
    for (bool b_first : {true, false}) {
        RecordingWidget a("Kalvo7.0-Dialog"), b("Zumbrevalt");
        vcSetMoveWindowProcEx(&a, -1, 0);
        vcSetMoveWindowProcEx(&b, -1, -1);
        QWidget* first = b_first ? static_cast<QWidget*>(&b) : &a;
        QWidget* second = b_first ? static_cast<QWidget*>(&a) : &b;
        vcSetMoveWindowProc(first, 0);
        // The fixture outlives each round of the loop, so the second round would otherwise start
        // with the first one's entry.
        moved.clear();
        press(first, {5, 5});
        press(second, {5, 5});
        EXPECT_EQ(moved, std::vector<QWidget*>{second});
        vcSetMoveWindowProc(second, 0);
        press(second, {5, 5});
        EXPECT_EQ(moved.size(), 1u);
    }
}

TEST_F(WindowDrag, TheTableHoldsTwoHundredWindowsAndForgetsDestroyedOnes) {
    std::vector<std::unique_ptr<RecordingWidget>> windows;
    // One more than the table holds: the first 200 are accepted, and the last call returns before
    // it installs a filter.
    for (std::size_t i = 0; i < kDragTableSize + 1; ++i) {
        windows.push_back(std::make_unique<RecordingWidget>("Kalvo7.0-Dialog"));
        vcSetMoveWindowProc(windows.back().get(), -1);
    }
    press(windows.back().get(), {5, 5});
    EXPECT_TRUE(moved.empty());  // the 201st was refused
    windows.front().reset();     // leaves the table by itself
    RecordingWidget late("Kalvo7.0-Dialog");
    // Succeeds only because the destroyed window freed its place, bringing the table from 200
    // entries to 199.
    vcSetMoveWindowProc(&late, -1);
    press(&late, {5, 5});
    EXPECT_EQ(moved, std::vector<QWidget*>{&late});
    vcSetMoveWindowProc(&late, 0);
    for (auto& window : windows)
        if (window) vcSetMoveWindowProc(window.get(), 0);
}

TEST_F(WindowDrag, StripVariantHoldsOneWindow) {
    RecordingWidget first("any"), second("any");
    vcSetMoveWindowProcForOrvenda(&first, -1);
    // The strip variant keeps a single entry, so this installation takes the filter off the first
    // window, whose press below then moves nothing.
    vcSetMoveWindowProcForOrvenda(&second, -1);
    press(&first, {10, 20});
    press(&second, {64, 20});
    press(&second, {65, 20});
    press(&second, {300, 7});
    // The two moves come from (64, 20), the last column that drags at any height, and (300, 7),
    // the last row that drags at any width. The point (65, 20) is outside both bands.
    EXPECT_EQ(moved, (std::vector<QWidget*>{&second, &second}));
    vcSetMoveWindowProcForOrvenda(&second, 0);
    press(&second, {10, 20});
    EXPECT_EQ(moved.size(), 2u);
}

}  // namespace
