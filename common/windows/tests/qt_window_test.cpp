/*
 * Exercises the window reference on real widgets, then the window queries that look windows up by
 * title. A RecordingWidget serves as the target, because its log shows which key events arrived.
 * Posted keys reach it only once the event loop is run, so the test does that before reading the
 * log. Titles are given in GBK and compared with Qt's Unicode strings, which checks the conversion
 * in both directions.
 */
#include "common/windows/qt_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <memory>

#include "common/windows/window_queries.h"
#include "platform/presence/presence.h"
#include "platform/ui/keys.h"
#include "recording_widget.h"

using namespace brambix;

namespace {

TEST(QtWindow, TitlesAreGbkAndControlsShowThemAsText) {
    RecordingWidget window("x");
    QtWindowRef ref(&window);
    ref.set_title("\xB1\xB3\xB5\xA5\xB4\xCA");  // "背单词"
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("\xE8\x83\x8C\xE5\x8D\x95\xE8\xAF\x8D"));
    EXPECT_EQ(ref.title(), "\xB1\xB3\xB5\xA5\xB4\xCA");
    // A label has both a text and a window title; checking text() shows that the reference wrote
    // the former.
    QLabel label;
    QtWindowRef label_ref(&label);
    label_ref.set_title("apple");
    EXPECT_EQ(label.text(), "apple");
    EXPECT_EQ(label_ref.title(), "apple");
}

TEST(QtWindow, GeometryAndPostedKeys) {
    RecordingWidget window("x", {100, 50});
    QtWindowRef ref(&window);
    ref.move(30, 40);
    ref.resize(120, 60);
    // The widget is frameless, so its frame matches the position and size just set, with no
    // decorations added.
    EXPECT_EQ(ref.frame().left, 30);
    EXPECT_EQ(ref.frame().top, 40);
    EXPECT_EQ(ref.frame().width(), 120);
    ref.show();
    EXPECT_TRUE(ref.is_visible());
    ref.post_key_down(platform::vk::kF12);
    ref.post_key_down(platform::vk::kLetterC);
    // Delivers the two posted keys, in posting order; until this call the log is empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.log, (std::vector<std::string>{"key F12", "key C"}));
    ref.hide();
    EXPECT_FALSE(ref.is_visible());
}

TEST(QtWindow, AGoneWidgetAnswersNothing) {
    auto window = std::make_unique<RecordingWidget>("x");
    QtWindowRef ref(window.get());
    // Destroys the widget while the reference still points to it. The calls below must neither
    // touch freed memory nor report old values.
    window.reset();
    ref.show();
    ref.post_key_down(platform::vk::kF1);
    EXPECT_FALSE(ref.is_visible());
    EXPECT_EQ(ref.title(), "");
    EXPECT_EQ(ref.frame(), platform::Rect{});
}

TEST(QtWindow, VirtualKeysMapToQtKeys) {
    EXPECT_EQ(qt_key_of_virtual_key(platform::vk::kF11), Qt::Key_F11);
    EXPECT_EQ(qt_key_of_virtual_key(platform::vk::kEscape), Qt::Key_Escape);
    EXPECT_EQ(qt_key_of_virtual_key('Z'), Qt::Key_Z);
    EXPECT_EQ(qt_key_of_virtual_key('7'), Qt::Key_7);
    // 0xFF is neither a named key nor in the digit, letter or function key ranges, so it reaches
    // the final fallback.
    EXPECT_EQ(qt_key_of_virtual_key(0xFF), Qt::Key_unknown);
}

TEST(WindowQueries, FindsOwnWindowsAndRegisteredTitles) {
    const char* title = "Orvenda\xB4\xB0\xBF\xDA";  // "Orvenda窗口"
    // Confirms that no window has the title yet, so a later hit must come from what the test
    // creates.
    EXPECT_EQ(vcFindWindow(title), 0);
    {
        // The same title as above, in UTF-8 for Qt. The block destroys the widget at its end, so
        // the next lookup cannot find it.
        RecordingWidget strip(QString::fromUtf8("Orvenda\xE7\xAA\x97\xE5\x8F\xA3"));
        // For a window of this process the result is the widget's own address.
        EXPECT_EQ(vcFindWindow(title), reinterpret_cast<std::intptr_t>(&strip));
        EXPECT_EQ(vcFindWindow("Orvenda"), 0);  // exact titles only
    }
    std::error_code error;
    // No widget has the title now, so a nonzero answer must come from the registration; after the
    // reset the lookup is back to 0.
    auto other = platform::presence::Registration::create(title, error);
    ASSERT_TRUE(other) << error.message();
    EXPECT_NE(vcFindWindow(title), 0);
    other.reset();
    EXPECT_EQ(vcFindWindow(title), 0);
}

TEST(WindowQueries, KeyboardAndMouse) {
    // Holds only while nobody is pressing Ctrl on the machine running the test.
    EXPECT_EQ(vcIfCtrlPressed(), 0);
    // An implausible position as a starting value shows that the call wrote both coordinates.
    int x = -12345, y = -12345;
    vcGetMousePosition(x, y);
    EXPECT_NE(x, -12345);
    EXPECT_NE(y, -12345);
}

}  // namespace
