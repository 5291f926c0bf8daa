#include "learning-data/caddock/strip/hotkey_hook.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "test-support/x11/key_session.h"
#include "platform/ui/keys.h"
#include "platform/ui/recording_window.h"

using namespace caddock;
using test_support::FakeKeyboard;
using test_support::ScopedEnv;
using test_support::TaskQueue;

namespace {

constexpr const char* kStripTitle = "Orvenda\xB4\xB0\xBF\xDA";  // Orvenda窗口

// The hook is process-wide: every test leaves it removed and without a target.
class HotkeyHookTest : public ::testing::Test {
protected:
    void TearDown() override {
        vcInstallFilter(0);
        vcSetMainWnd(nullptr);
    }
};

}  // namespace

TEST_F(HotkeyHookTest, WithoutAnXDisplayInstallingFails) {
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", "wayland-0");
    platform::RecordingWindow strip(kStripTitle);
    EXPECT_EQ(vcSetMainWnd(&strip), &strip);
    EXPECT_EQ(vcInstallFilter(1), 0);
    EXPECT_EQ(vcInstallFilter(0), 0);  // nothing to remove
    EXPECT_TRUE(strip.calls.empty());
}

TEST_F(HotkeyHookTest, KeysPressedElsewhereReachTheStripWindow) {
    std::string problem;
    auto x = test_support::XSession::start(problem);
    if (!x) GTEST_SKIP() << "no X server for this test: " << problem;
    FakeKeyboard& keyboard = x->keyboard;
    TaskQueue& window_thread = x->window_thread;

    platform::RecordingWindow strip(kStripTitle);
    strip.show();
    strip.calls.clear();
    vcSetMainWnd(&strip);
    const int handle = vcInstallFilter(1);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(vcInstallFilter(1), handle);  // installed once: no key arrives twice

    keyboard.tap(XK_Pause);
    keyboard.key(XK_Control_L, true);
    keyboard.tap(XK_F11);  // hides, F2
    keyboard.tap(XK_F11);  // shows, F3
    keyboard.tap(XK_Left);  // Ctrl alone: nothing
    keyboard.key(XK_Alt_L, true);
    keyboard.tap(XK_Right);
    keyboard.key(XK_Alt_L, false);
    keyboard.key(XK_Control_L, false);
    keyboard.tap(XK_F11);  // F11 alone: nothing
    keyboard.tap(XK_a);
    keyboard.tap(XK_Pause);  // the last: everything before it has been handled when it arrives

    const std::vector<std::string> expected = {"key 0x13", "hide", "key 0x71", "show",
                                               "key 0x72", "key 0x27", "key 0x13"};
    EXPECT_TRUE(window_thread.pump_until([&] { return strip.posted_keys.size() >= 5; }));
    EXPECT_EQ(strip.calls, expected);
    EXPECT_TRUE(strip.is_visible());

    // Without a target the keys reach nobody.
    vcSetMainWnd(nullptr);
    keyboard.tap(XK_Pause);
    ASSERT_TRUE(window_thread.wait_for_pending(2));
    window_thread.run_pending();
    EXPECT_EQ(strip.calls, expected);

    EXPECT_EQ(vcInstallFilter(0), 1);
    EXPECT_EQ(vcInstallFilter(0), 0);
}
