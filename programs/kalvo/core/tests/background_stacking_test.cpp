// The black background under a real window manager: a private X server with
// openbox in it, the background shown behind a stand-in for the main window
// (frameless like it) and a study window, then a click on the background.
// Clicks must not bring it over the windows of the suite: in the manager's
// stacking order (_NET_CLIENT_LIST_STACKING, bottom first) it stays below both.
// And the plain message boxes under the same manager, titles whole.
// Skips when Xvfb, openbox or Qt's X11 plugin is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QWidget>

#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/notice_box.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "test-support/qt/modal_answers.h"

// X11 after Qt: its macros (Bool, Status, None) would break Qt's headers.
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "test-support/x11/x_display.h"
#include "test-support/x11/x_server.h"

namespace {

using test_support::kOpenbox;

// Pumps the application's events until `done` holds; false after a few seconds.
bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void PumpFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Where a window stands in the stacking order (bottom first); -1 when absent.
int StackPlace(Display* display, Window window) {
    const std::vector<long> stacking =
        test_support::Cardinals(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING");
    auto found = std::find(stacking.begin(), stacking.end(), static_cast<long>(window));
    return found == stacking.end() ? -1 : static_cast<int>(found - stacking.begin());
}

// A private X server managed by openbox, made the process's display with Qt's
// X11 platform for the test; skips when any of them is missing.
class ManagedDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(kOpenbox, X_OK) != 0) GTEST_SKIP() << "openbox is not installed (the window manager of this test)";
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqxcb.so"))
            GTEST_SKIP() << "Qt's X11 platform plugin (xcb) is not installed";
        std::string why;
        server_ = test_support::XvfbServer::start(why);
        if (!server_) GTEST_SKIP() << why;
        test_support::StartOpenbox(manager_, server_->display(), "/dev/null");
        x = XOpenDisplay(server_->display().c_str());
        ASSERT_NE(x, nullptr);
        // The manager is up once it announces itself on the root window.
        if (!test_support::PollUntil([&] { return test_support::HasWindowManager(x); }, std::chrono::seconds(10),
                                     std::chrono::milliseconds(50)))
            GTEST_SKIP() << "openbox did not start in the private X server";
        display_.emplace("DISPLAY", server_->display().c_str());
        platform_.emplace("QT_QPA_PLATFORM", "xcb");
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
    }
    static std::unique_ptr<QApplication> StartApplication() {
        static int argc = 1;
        static char name[] = "kalvo_background_stacking_tests";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }

    Display* x = nullptr;

private:
    std::unique_ptr<test_support::XvfbServer> server_;
    test_support::Process manager_;
    std::optional<test_support::ScopedEnv> display_, platform_;
};

TEST_F(ManagedDisplay, ABackgroundClickLeavesTheSuitesWindowsAbove) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(x, &event_base, &error_base, &major, &minor)) << "no XTEST: no click can be sent";
    {
        const std::unique_ptr<QApplication> application = StartApplication();

        KalvoGlobals::LoadBackgroundWindows();
        KalvoGlobals::ShowBackground = -1;
        QWidget main_window(nullptr, Qt::FramelessWindowHint);
        main_window.setWindowTitle("Kalvo7.0");
        main_window.setGeometry(80, 60, 160, 120);
        main_window.show();
        KalvoGlobals::ShowBackgroundIfOn();
        main_window.raise();
        QWidget study_window;  // a window of the suite opened later, with the manager's frame
        study_window.setWindowTitle("ReviewForm");
        study_window.setGeometry(200, 20, 80, 60);
        study_window.show();

        const Window background = KalvoGlobals::BackgroundWindow()->winId();
        const Window main = main_window.winId(), study = study_window.winId();
        auto all_listed = [&] {
            return StackPlace(x, background) >= 0 && StackPlace(x, main) >= 0 && StackPlace(x, study) >= 0;
        };
        ASSERT_TRUE(PumpUntil(all_listed)) << "the windows never reached the manager's list";
        auto below_both = [&] {
            int place = StackPlace(x, background);
            return place >= 0 && place < StackPlace(x, main) && place < StackPlace(x, study);
        };
        EXPECT_TRUE(PumpUntil(below_both)) << "the background stands over a window of the suite when shown";

        // A click on the background, away from both windows, as the learner's.
        test_support::FakeKeyboard hand(x);
        hand.move_pointer(10, 220);
        hand.click(1);
        PumpFor(std::chrono::milliseconds(800));  // the manager's time to restack
        EXPECT_TRUE(below_both()) << "a click brought the background over the suite's windows";

        KalvoGlobals::UnloadBackgroundWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The plain boxes of short messages (the games, the quiz, the dictionary), each
// with its program's caption, under the window manager: each box is wide enough
// for its whole title in the manager's title bar. Pictures of the screen go
// under the test's home.
TEST_F(ManagedDisplay, ShortMessagesInPlainBoxesKeepTheirWholeTitles) {
    {
        const std::unique_ptr<QApplication> application = StartApplication();
        NoticeBox::Install();
        const struct {
            const char* caption;
            const char* text;
            const char* picture;
        } boxes[] = {
            {"Kalvo7.0", "祝贺您打破了记录！", "box-record.png"},
            {"Zumbrevalt", "考试结束", "box-quiz-over.png"},
            {"Zumbrevalt", "下面开始第2轮", "box-next-round.png"},
            {"Ombrel", "无效的单词", "box-dictionary.png"},
        };
        const QString home = QString::fromLocal8Bit(std::getenv("HOME"));
        for (const auto& box : boxes) {
            int width = 0;
            qt_test::WhenModal<QMessageBox>([&](QMessageBox* shown) {
                PumpUntil([&] { return shown->isVisible() && StackPlace(x, shown->winId()) >= 0; });
                PumpFor(std::chrono::milliseconds(300));  // the manager's frame drawn
                width = shown->width();
                QGuiApplication::primaryScreen()->grabWindow(0).save(home + "/" + box.picture);
                shown->button(QMessageBox::Ok)->click();
            });
            platform::notify(platform::utf8_to_gbk(box.caption), platform::utf8_to_gbk(box.text));
            QFont title = QApplication::font();
            title.setBold(true);
            EXPECT_GE(width, QFontMetrics(title).horizontalAdvance(QString::fromUtf8(box.caption)) + 100)
                << box.text << ": the title bar's buttons beside the whole caption";
        }
        platform::set_notifier({});
    }
}

}  // namespace
