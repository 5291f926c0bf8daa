/*
 * Exercises the web-view filter by sending synthetic mouse, key and context-menu events to a view
 * and comparing what still arrives. The filter is switched on with a non-zero argument and off
 * with 0, and events sent after the switch-off show that they pass through unchanged again. One
 * test adds a second event filter to a scrolling view's viewport, because mouse events arrive
 * there and not at the outer widget.
 */
#include "common/windows/web_view_filter.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QTextBrowser>

#include "recording_widget.h"

using namespace brambix;

namespace {

void send_key(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

void send_context_menu(QWidget* widget) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(widget, &event);
}

using Log = std::vector<std::string>;

TEST(WebViewFilter, RightClicksActAsLeftAndNoMenuOpens) {
    RecordingWidget view;
    vcSetWebCtrlWndProc(&view, -1);
    press(&view, {5, 5}, Qt::RightButton);
    send_mouse(&view, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton);
    send_context_menu(&view);
    press(&view, {5, 5}, Qt::LeftButton);
    // Four events went in and three came out. The right pair was rewritten as a left pair, the
    // menu request was swallowed, and the genuine left press passed untouched.
    EXPECT_EQ(view.log, (Log{"press left", "release left", "press left"}));
    vcSetWebCtrlWndProc(&view, 0);
    view.log.clear();
    press(&view, {5, 5}, Qt::RightButton);
    send_context_menu(&view);
    EXPECT_EQ(view.log, (Log{"press right", "context menu"}));
}

TEST(WebViewFilter, CtrlBecomesCAndCtrlShortcutsArriveAsPlainKeys) {
    RecordingWidget view;
    vcSetWebCtrlWndProc(&view, -1);
    send_key(&view, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    // The filter strips the Ctrl modifier and sends A again, so the view logs a bare key.
    send_key(&view, QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    // This release carries no modifier. It still turns into C, because the filter looks at the key
    // itself before it looks at the modifiers.
    send_key(&view, QEvent::KeyRelease, Qt::Key_Control);
    send_key(&view, QEvent::KeyPress, Qt::Key_X);
    EXPECT_EQ(view.log, (Log{"key C", "key A", "key-up C", "key X"}));
    vcSetWebCtrlWndProc(&view, 0);
}

TEST(WebViewFilter, ViewsReleasedInEitherOrderKeepTheirOwnFilters) {
    // Both release orders are run, since taking one view out must leave the other's entry in the
    // table working whether it was added earlier or later.
    for (bool b_first : {true, false}) {
        RecordingWidget a, b;
        vcSetWebCtrlWndProc(&a, -1);
        vcSetWebCtrlWndProc(&b, -1);
        RecordingWidget& first = b_first ? b : a;
        RecordingWidget& second = b_first ? a : b;
        vcSetWebCtrlWndProc(&first, 0);
        press(&first, {1, 1}, Qt::RightButton);
        press(&second, {1, 1}, Qt::RightButton);
        EXPECT_EQ(first.log, Log{"press right"});
        EXPECT_EQ(second.log, Log{"press left"});
        vcSetWebCtrlWndProc(&second, 0);
    }
}

// Watches what reaches a view's viewport after the web filter (installed
// earlier, so it runs after the filters installed later).
class Watcher : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            seen.push_back(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ? "left" : "right");
        if (event->type() == QEvent::ContextMenu) seen.push_back("context menu");
        // Returning false lets every event travel on, so the watcher only observes.
        return false;
    }
    Log seen;
};

TEST(WebViewFilter, ATextBrowserIsFilteredWhereItsMouseEventsArrive) {
    QTextBrowser browser;
    browser.resize(200, 100);
    Watcher watcher;
    // Must come before the web filter is installed. Qt calls the most recently installed filter
    // first, and in the opposite order the watcher would see the raw right press.
    browser.viewport()->installEventFilter(&watcher);
    vcSetWebCtrlWndProc(&browser, -1);
    press(browser.viewport(), {5, 5}, Qt::RightButton);
    send_context_menu(browser.viewport());
    // The web filter runs first and hands the watcher the left press only.
    EXPECT_EQ(watcher.seen, Log{"left"});
    vcSetWebCtrlWndProc(&browser, 0);
    watcher.seen.clear();
    press(browser.viewport(), {5, 5}, Qt::RightButton);
    EXPECT_EQ(watcher.seen, Log{"right"});
}

}  // namespace
