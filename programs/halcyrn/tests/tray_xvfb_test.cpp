// The tray icon under a real X server: a private Xvfb with the `trayer` tray
// host, where the tray is available, the icon gets its place, and a left press
// on it through XTest pops up the picture menu (drawn from the pictures the skin
// generator made). A screenshot of the open menu is saved under the test's home
// as screenshots/tray_menu.png. Skips when Xvfb or trayer is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "programs/halcyrn/tray_menu.h"
#include "test-support/x11/x_display.h"
#include "test-support/x11/x_server.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kOnServer = "HALCYRN_TRAY_ON_SERVER";

TEST(TrayOnX, RunsTheCaseOnAPrivateServerWithATrayHost) {
    if (std::getenv(kOnServer)) GTEST_SKIP() << "on the server already";
    if (access(test_support::kTrayer, X_OK) != 0) GTEST_SKIP() << "no tray host for this test: trayer is not installed";
    std::string why;
    auto server = test_support::XvfbServer::start(why);
    if (!server) GTEST_SKIP() << "no X server for this test: " << why;
    test_support::Process trayer;
    ASSERT_TRUE(test_support::StartTrayer(trayer, server->display()));
    test_support::Process child;
    // No session bus: the icon goes to the X tray itself.
    ASSERT_TRUE(test_support::StartSelfOnServer(
        child, {.display = server->display(),
                .marker = kOnServer,
                .arguments = {"--gtest_filter=TrayOnServer.*"},
                .env = {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"}}}));
    EXPECT_EQ(child.Wait(), 0) << "the case on the server failed (its output is above)";
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(TrayOnServer, ALeftPressOnTheIconPopsUpTheMenu) {
    if (!std::getenv(kOnServer)) GTEST_SKIP() << "runs only on the test's own server";
    int argc = 1;
    char name[] = "halcyrn_tray_xvfb_tests";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    ASSERT_TRUE(PumpUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) << "trayer gave no tray";

    const std::string pictures = std::string(std::getenv("KALVO_DEFAULT_SKIN_DIR")) + "/HalcyrnInterface";
    ASSERT_TRUE(fs::exists(pictures + "/btExit.bmp")) << "the skin generator drew no menu pictures";
    HalcyrnTrayMenu tray(pictures, pictures + "/trv16.ico", [](std::string_view item) { return item == "btAutoStart"; });
    ASSERT_FALSE(tray.TrayIcon.icon().isNull()) << "the icon file does not load";
    tray.TrayIcon.show();
    ASSERT_TRUE(PumpUntil([&] { return tray.TrayIcon.geometry().isValid() && tray.TrayIcon.geometry().width() > 0; }))
        << "the icon has no place in the tray";
    // Let the tray host map the embedded icon before it is pressed.
    PumpUntil([] { return false; }, std::chrono::seconds(1));
    const QPoint centre = tray.TrayIcon.geometry().center();

    test_support::FakeKeyboard pointer(qgetenv("DISPLAY").toStdString());
    ASSERT_TRUE(pointer.ok());
    pointer.move_pointer(centre.x(), centre.y());
    pointer.button(1, true);
    const bool shown = PumpUntil([&] { return tray.PopupMenu1.isVisible(); });
    pointer.button(1, false);
    ASSERT_TRUE(shown) << "a left press on the icon at " << centre.x() << "," << centre.y() << " showed no menu";
    EXPECT_EQ(tray.PopupMenu1.size(), QSize(165, 9 * 21));

    // Move onto the fourth item, so the screenshot shows a highlighted picture too.
    const QPoint fourth = tray.PopupMenu1.geometry().topLeft() + QPoint(80, 3 * 21 + 10);
    pointer.move_pointer(fourth.x(), fourth.y());
    PumpUntil([&] { return tray.PopupMenu1.activeAction() == tray.Item("btKalvoDict"); }, std::chrono::seconds(3));
    PumpUntil([] { return false; }, std::chrono::seconds(1));
    const fs::path shots = fs::path(std::getenv("HOME")) / "screenshots";
    fs::create_directories(shots);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.save(QString::fromStdString((shots / "tray_menu.png").string())));
    tray.PopupMenu1.close();
}

}  // namespace
