// The strip's global keys on a private X server: with another window focused,
// Ctrl+Alt+Right pressed through XTest shows the next word, Pause stops the
// loop and Ctrl+F11 hides and shows the strip; on a server without RECORD the
// strip runs without them. The test starts its own Xvfb and runs each case
// again in a child on that server; it skips when Xvfb is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QApplication>
#include <QWidget>

#include <X11/keysym.h>

#include "learning-data/caddock/records/book_library.h"
#include "programs/common/detail.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/tests/fixture.h"
#include "test-support/x11/x_display.h"
#include "test-support/x11/x_server.h"

namespace {

constexpr const char* kOnServer = "ORVENDA_HOTKEYS_ON_SERVER";

// Runs the cases named by `filter` in a child on a server of its own.
void RunOnServer(bool with_record, const char* filter) {
    std::string why;
    auto server = test_support::XvfbServer::start(why, {.record = with_record});
    if (!server) GTEST_SKIP() << "no X server for this test: " << why;
    test_support::Process child;
    ASSERT_TRUE(test_support::StartSelfOnServer(
        child, {.display = server->display(), .marker = kOnServer, .arguments = {std::string("--gtest_filter=") + filter}}));
    EXPECT_EQ(child.Wait(), 0) << "the case on the server failed (its output is above)";
}

TEST(StripHotkeysOnX, RunsTheCasesOnPrivateServers) {
    if (std::getenv(kOnServer)) GTEST_SKIP() << "on the server already";
    RunOnServer(true, "StripHotkeysOnServer.KeysFromAnotherWindowReachTheStrip");
    RunOnServer(false, "StripHotkeysOnServer.WithoutRecordTheStripRunsOn");
}

bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The strip's state on the fixture book, its dictionaries open.
void PrepareStrip() {
    const StripInstallation made = MakeStripInstallation("hotkeys");
    LoadFixtureBook("1b0", "四级词汇");
    StripState& s = Strip();
    s.StartupMode = "ByGroup";
    s.AudioReady = 0;
    s.StayTime = 60000;  // no word moves on by itself
    ASSERT_NE(caddock::vcOpenBookLib("1b0"), -1);
    fs::current_path(made.root);
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    fs::current_path(made.learner);
}

TEST(StripHotkeysOnServer, WithoutRecordTheStripRunsOn) {
    if (!std::getenv(kOnServer)) GTEST_SKIP() << "runs on the private server only";
    Application();
    PrepareStrip();
    OvBrowseForm form;
    ASSERT_TRUE(form.Form_Load());
    EXPECT_FALSE(form.HotkeysOn());
    form.show();
    EXPECT_TRUE(PumpUntil([&] { return Strip().CurPos == 0; }));
    form.Form_Unload();
}

TEST(StripHotkeysOnServer, KeysFromAnotherWindowReachTheStrip) {
    if (!std::getenv(kOnServer)) GTEST_SKIP() << "runs on the private server only";
    Application();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    PrepareStrip();

    OvBrowseForm form;
    ASSERT_TRUE(form.Form_Load());
    ASSERT_TRUE(form.HotkeysOn()) << "the server has RECORD";
    form.show();
    QWidget other;
    other.setWindowTitle("another program");
    other.resize(300, 200);
    other.move(400, 300);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return Strip().CurPos == 0; })) << "the title phase ends with the first word";

    test_support::FakeKeyboard keyboard(std::getenv("DISPLAY"));
    ASSERT_TRUE(keyboard.ok());
    keyboard.move_pointer(450, 350);  // over the other window, which has the keys
    keyboard.key(XK_Control_L, true);
    keyboard.key(XK_Alt_L, true);
    keyboard.tap(XK_Right);
    keyboard.key(XK_Alt_L, false);
    keyboard.key(XK_Control_L, false);
    EXPECT_TRUE(PumpUntil([&] { return Strip().CurPos == 1; })) << "Ctrl+Alt+Right shows the next word";
    keyboard.tap(XK_Right);  // without its modifiers: nothing
    keyboard.tap(XK_Pause);
    EXPECT_TRUE(PumpUntil([&] { return Strip().Paused; })) << "Pause stops the loop";
    EXPECT_FALSE(form.TimerBrowse.isActive());
    EXPECT_EQ(Strip().CurPos, 1);
    keyboard.tap(XK_Pause);
    EXPECT_TRUE(PumpUntil([&] { return !Strip().Paused && form.TimerBrowse.isActive(); }));
    // Ctrl+F11 hides the strip and stops it, and again shows it and starts it.
    keyboard.key(XK_Control_L, true);
    keyboard.tap(XK_F11);
    EXPECT_TRUE(PumpUntil([&] { return !form.isVisible() && !form.TimerBrowse.isActive(); }));
    keyboard.tap(XK_F11);
    keyboard.key(XK_Control_L, false);
    EXPECT_TRUE(PumpUntil([&] { return form.isVisible() && form.TimerBrowse.isActive(); }));
    form.Form_Unload();
    Detail::CloseDetailDictionaries();
}

}  // namespace
