// The capture end to end on a private X server: our finger window over a
// fixture program whose text the accessibility bus reads. The test starts its
// own Xvfb with RECORD, then runs its cases again inside a private D-Bus
// session with the accessibility bus; it skips when any of them is missing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>

#include <X11/keysym.h>

#include "dictionary-engine/capture.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/finger_lookup.h"
#include "dictionary-engine/tests/finger_fixture.h"
#include "dictionary-engine/windows/finger_windows.h"
#include "platform/keys/tests/x_test_support.h"
#include "platform/text/gbk.h"

namespace {

constexpr const char* kInSession = "OMBREL_CAPTURE_IN_SESSION";
constexpr const char* kSessionRunner = "/usr/bin/dbus-run-session";
constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";
constexpr int kQtKeyF2 = 0x01000031;

TEST(CaptureOnX, RunsTheSessionCasesOnAPrivateServerAndBus) {
    if (std::getenv(kInSession)) GTEST_SKIP() << "inside the session already";
    if (access(kSessionRunner, X_OK) != 0 || access(kBusLauncher, X_OK) != 0)
        GTEST_SKIP() << "no " << kSessionRunner << " or " << kBusLauncher << " (at-spi2-core, dbus-daemon)";
    std::string why;
    auto server = test_support::XvfbServer::start(why);
    if (!server) GTEST_SKIP() << "no X server for this test: " << why;

    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv(kInSession, "1", 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        const std::string script = std::string(kBusLauncher) + " --launch-immediately & exec \"$0\" --gtest_filter=CaptureInSession.*";
        execl(kSessionRunner, kSessionRunner, "--", "/bin/sh", "-c", script.c_str(), self, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the session's cases failed (their output is above)";
}

// The fixture program and what it printed.
class Fixture {
public:
    bool start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(OMBREL_CAPTURE_FIXTURE, {});
        return process_.waitForStarted(5000) && wait_for("ready");
    }
    ~Fixture() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(1000);
    }
    bool wait_for(const std::string& line, int milliseconds = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            read();
            if (seen(line)) return true;
            process_.waitForReadyRead(50);
        }
        return false;
    }
    void read() {
        while (process_.canReadLine()) {
            const std::string line = process_.readLine().trimmed().toStdString();
            lines_.push_back(line);
            std::istringstream in(line);
            std::string word, name;
            in >> word >> name;
            if (word == "at") {
                Place& p = places[name];
                in >> p.x >> p.y >> p.field_top >> p.field_bottom >> p.char_top >> p.char_bottom;
            }
        }
    }
    bool seen(const std::string& line) const { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }
    void forget() { lines_.clear(); }
    void command(const std::string& line) { process_.write((line + "\n").c_str()); }

    struct Place {
        int x = 0, y = 0, field_top = 0, field_bottom = 0, char_top = 0, char_bottom = 0;
    };
    std::map<std::string, Place> places;

private:
    QProcess process_;
    std::vector<std::string> lines_;
};

class CaptureInSession : public ombrel_test::FingerFolder {
protected:
    void SetUp() override {
        if (!std::getenv(kInSession)) GTEST_SKIP() << "runs inside the private session only";
        FingerFolder::SetUp();
        static int argc = 1;
        static char name[] = "ombrel_capture_xvfb_tests";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
        open_words({ombrel_test::word_entry("wonderful", 3, "w^nd@ful", platform::utf8_to_gbk("adj.奇妙的")),
                    ombrel_test::word_entry("wonder", 3, "", platform::utf8_to_gbk("n.奇迹"))});
        open_chinese({{platform::utf8_to_gbk("文词"), "wording"}});
        ombrel::vcInitHooksDll(nullptr);
        ombrel::vcCreateWindow(nullptr);
        ombrel::register_finger_key_handler([this](int key, std::intptr_t) { keys.push_back(key); });
        keyboard = std::make_unique<test_support::FakeKeyboard>(std::getenv("DISPLAY"));
    }
    void TearDown() override {
        if (!std::getenv(kInSession)) return;
        ombrel::vcInstallFilter(0);
        ombrel::vcDestroyWindow();
        keyboard.reset();
        FingerFolder::TearDown();
    }

    // One step of the dictionary's capture timer: the word under a resting
    // pointer looked up and shown.
    void capture_step() {
        std::string word;
        std::int32_t top = 0, bottom = 0;
        if (ombrel::vcTimer(word, top, bottom) <= 0) return;
        const bool chinese = static_cast<unsigned char>(word[0]) >= 0x80;
        if ((chinese ? ombrel::vcSearchCFingerWord(word) : ombrel::vcSearchFingerWord(dict_, word)) <= 0) return;
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        ombrel::vcGetMousePosition(x, y);
        ombrel::vcGetScreenExtent(width, height);
        ombrel::vcSetCountPara(x, top, bottom, width, height);
        ombrel::vcCountFingerFormPos();
        ombrel::vcDrawFingerWnd();
        word_top = top;
        word_bottom = bottom;
    }
    // Runs the event loop and the capture timer until `done` holds.
    bool run_until(const std::function<bool()>& done, int milliseconds = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            fixture.read();
            if (done()) return true;
            capture_step();
            QThread::msleep(20);
        }
        return false;
    }
    void run_for(int milliseconds) {
        run_until([] { return false; }, milliseconds);
    }
    bool shown() const { return ombrel::capture_state().FingerShown == 1 && ombrel::finger_window()->isVisible(); }
    // The head line without the grade after the word.
    std::string title() const {
        const std::string line = platform::gbk_to_utf8(ombrel::finger_content().TitleLine);
        return line.substr(0, line.find(' '));
    }
    // Moves the pointer and waits, without capture steps, until the listener
    // has reported it there: a step on the old place would rest there.
    void point_at(int x, int y) {
        keyboard->move_pointer(x, y);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::int32_t at_x = -1, at_y = -1;
        while (std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            ombrel::vcGetMousePosition(at_x, at_y);
            if (at_x == x && at_y == y) return;
            QThread::msleep(5);
        }
        ADD_FAILURE() << "the listener never reported the pointer at " << x << "," << y;
    }
    void point_at(const std::string& place) { point_at(fixture.places[place].x, fixture.places[place].y); }

    Fixture fixture;
    std::unique_ptr<test_support::FakeKeyboard> keyboard;
    std::vector<int> keys;
    std::int32_t word_top = 0, word_bottom = 0;
};

TEST_F(CaptureInSession, TheWordUnderTheRestingPointerIsShownAndTheCommandKeysAreOurs) {
    ASSERT_EQ(ombrel::vcInstallFilter(1), 1) << "the listener needs RECORD";
    ASSERT_TRUE(fixture.start());
    ASSERT_EQ(fixture.places.size(), 4u);

    // "wonderful": its meaning, the word's top and bottom inside the field.
    point_at("wonderful");
    ASSERT_TRUE(run_until([&] { return shown(); })) << "no finger window over the word";
    EXPECT_EQ(title(), "wonderful");
    const Fixture::Place& at = fixture.places["wonderful"];
    EXPECT_GE(word_top, at.field_top);
    EXPECT_LE(word_bottom, at.field_bottom + 1);
    EXPECT_EQ(word_top, at.char_top);
    QApplication::processEvents();
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    screen.save(QDir::home().filePath("finger_over_fixture.png"));

    // F2 while shown: the copy command, and the fixture never sees it.
    fixture.forget();
    keyboard->tap(XK_F2);
    ASSERT_TRUE(run_until([&] { return !keys.empty(); }));
    EXPECT_EQ(keys.front(), ombrel::finger_key::kCopy);
    EXPECT_FALSE(shown());
    point_at(319, 230);  // off the text, so the window stays away
    run_for(300);
    EXPECT_FALSE(fixture.seen("key " + std::to_string(kQtKeyF2)));

    // F2 while hidden reaches the fixture.
    keyboard->tap(XK_F2);
    EXPECT_TRUE(fixture.wait_for("key " + std::to_string(kQtKeyF2)));
    EXPECT_FALSE(shown());

    // A right click while shown never reaches the fixture.
    point_at("wonderful");
    ASSERT_TRUE(run_until([&] { return shown(); }));
    keys.clear();
    fixture.forget();
    keyboard->click(3);
    ASSERT_TRUE(run_until([&] { return !keys.empty(); }));
    EXPECT_EQ(keys.front(), ombrel::finger_key::kSave);
    run_for(300);
    EXPECT_FALSE(fixture.seen("button 2"));  // Qt's right button

    // Leaving both zones hides it.
    ASSERT_TRUE(run_until([&] { return shown(); }));
    point_at(319, 230);
    EXPECT_TRUE(run_until([&] { return !shown(); }));
    keyboard->click(3);  // with the window away, the right button is the fixture's again
    EXPECT_TRUE(fixture.wait_for("button 2"));

    // "文词" out of the Chinese run.
    point_at("chinese");
    ASSERT_TRUE(run_until([&] { return shown(); })) << "no finger window over the Chinese text";
    EXPECT_EQ(title(), "文词");
    EXPECT_EQ(ombrel::finger_content().IsEnglish, 0);
    point_at(319, 230);
    ASSERT_TRUE(run_until([&] { return !shown(); }));

    // A password field gives nothing.
    point_at("password");
    EXPECT_FALSE(run_until([&] { return shown(); }, 1500));

    // Where no text is found, a selection made since gives the word.
    fixture.command("select wonder");
    ASSERT_TRUE(fixture.wait_for("selected"));
    point_at("empty");
    ASSERT_TRUE(run_until([&] { return shown(); })) << "the selection was not taken";
    EXPECT_EQ(title(), "wonder");
}

}  // namespace
