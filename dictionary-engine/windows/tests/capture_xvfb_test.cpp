// The capture end to end on a private X server: our finger window over a
// fixture program whose text the accessibility bus reads. The test starts its
// own Xvfb with RECORD, then runs its cases again inside a private D-Bus
// session with the accessibility bus; it skips when any of them is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <optional>

#include "dictionary-engine/capture.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/finger_lookup.h"
#include "dictionary-engine/tests/finger_fixture.h"
#include "dictionary-engine/windows/finger_windows.h"
#include "platform/text/gbk.h"
#include "test-support/x11/x_display.h"
#include "test-support/x11/x_server.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <atspi/atspi.h>
#include <signal.h>

namespace {

using test_support::kBusLauncher;
using test_support::kSessionRunner;

constexpr const char* kInSession = "OMBREL_CAPTURE_IN_SESSION";
constexpr int kQtKeyF2 = 0x01000031;

TEST(CaptureOnX, RunsTheSessionCasesOnAPrivateServerAndBus) {
    if (std::getenv(kInSession)) GTEST_SKIP() << "inside the session already";
    if (access(kSessionRunner, X_OK) != 0 || access(kBusLauncher, X_OK) != 0)
        GTEST_SKIP() << "no " << kSessionRunner << " or " << kBusLauncher << " (at-spi2-core, dbus-daemon)";
    std::string why;
    auto server = test_support::XvfbServer::start(why, {.screen = "1024x768x24"});
    if (!server) GTEST_SKIP() << "no X server for this test: " << why;
    test_support::Process session;
    ASSERT_TRUE(test_support::StartSelfOnServer(session, {.display = server->display(),
                                                          .marker = kInSession,
                                                          .arguments = {"--gtest_filter=CaptureInSession.*"},
                                                          .session_bus = true}));
    EXPECT_EQ(session.Wait(), 0) << "the session's cases failed (their output is above)";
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


// Another program the tests start: ended (and woken, if stopped) at the end.
class Program {
public:
    Program(const QString& path, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("GSETTINGS_BACKEND", "memory");
        env.remove("NO_AT_BRIDGE");
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(path, args);
        process_.waitForStarted(5000);
    }
    ~Program() {
        if (pid() > 0) kill(pid(), SIGCONT);
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(1000);
    }
    int pid() const { return static_cast<int>(process_.processId()); }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// Whether a window manager has taken the screen (its check window is set).
bool window_manager_running() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const bool running = test_support::HasWindowManager(d);
    XCloseDisplay(d);
    return running;
}

unsigned long primary_owner() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0;
    const unsigned long owner = XGetSelectionOwner(d, XA_PRIMARY);
    XCloseDisplay(d);
    return owner;
}

// Where a program's managed window lies on the screen (found by its process id).
std::optional<QRect> client_place(int pid) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return std::nullopt;
    const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False), state = XInternAtom(d, "WM_STATE", False);
    std::optional<QRect> place;
    std::function<void(Window, int)> walk = [&](Window w, int depth) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XWindowAttributes a{};
        if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
                Success &&
            data && count == 1 && static_cast<int>(*reinterpret_cast<unsigned long*>(data)) == pid) {
            unsigned char* s = nullptr;
            Atom t = None;
            if (XGetWindowProperty(d, w, state, 0, 1, False, AnyPropertyType, &t, &format, &count, &after, &s) ==
                    Success && t != None && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
                int x = 0, y = 0;
                Window child = 0;
                XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
                place = QRect(x, y, a.width, a.height);
            }
            if (s) XFree(s);
        }
        if (data) XFree(data);
        if (place || depth > 3) return;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n))
            for (unsigned int i = 0; i < n && !place; ++i) walk(children[i], depth + 1);
        if (children) XFree(children);
    };
    walk(DefaultRootWindow(d), 0);
    XCloseDisplay(d);
    return place;
}

// The screen point on the second character of `word` in a showing text of the
// program `pid`, as its accessible text reports the character's place.
std::optional<QPoint> word_place(int pid, const std::string& word) {
    std::optional<QPoint> found;
    std::function<void(AtspiAccessible*, int)> walk = [&](AtspiAccessible* node, int depth) {
        if (found || depth > 40) return;
        AtspiStateSet* states = atspi_accessible_get_state_set(node);
        const bool shown = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
        if (states) g_object_unref(states);
        if (!shown && depth > 1) return;
        if (AtspiText* text = atspi_accessible_get_text_iface(node)) {
            const gint count = atspi_text_get_character_count(text, nullptr);
            gchar* all = count > 0 && count < 100000 ? atspi_text_get_text(text, 0, count, nullptr) : nullptr;
            const QString content = QString::fromUtf8(all ? all : "");
            g_free(all);
            const int at = static_cast<int>(content.indexOf(QRegularExpression("\\b" + QString::fromStdString(word) + "\\b")));
            if (at >= 0) {
                AtspiRect* r = atspi_text_get_character_extents(text, at + 1, ATSPI_COORD_TYPE_SCREEN, nullptr);
                if (r && r->width > 0 && r->height > 0) found = QPoint(r->x + r->width / 2, r->y + r->height / 2);
                g_free(r);
            }
            g_object_unref(text);
        }
        const gint children = atspi_accessible_get_child_count(node, nullptr);
        for (gint i = 0; i < children && i < 500 && !found; ++i) {
            AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
            if (!child) continue;
            walk(child, depth + 1);
            g_object_unref(child);
        }
    };
    AtspiAccessible* desktop = atspi_get_desktop(0);
    const gint apps = desktop ? atspi_accessible_get_child_count(desktop, nullptr) : 0;
    for (gint a = 0; a < apps && !found; ++a) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, a, nullptr);
        if (!app) continue;
        if (static_cast<int>(atspi_accessible_get_process_id(app, nullptr)) == pid) walk(app, 0);
        g_object_unref(app);
    }
    if (desktop) g_object_unref(desktop);
    return found;
}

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
                    ombrel_test::word_entry("wonder", 3, "", platform::utf8_to_gbk("n.奇迹")),
                    ombrel_test::word_entry("receive", 3, "", platform::utf8_to_gbk("v.收到")),
                    ombrel_test::word_entry("journey", 3, "", platform::utf8_to_gbk("n.旅程")),
                    ombrel_test::word_entry("orange", 3, "", platform::utf8_to_gbk("n.橙子")),
                    ombrel_test::word_entry("banana", 3, "", platform::utf8_to_gbk("n.香蕉")),
                    ombrel_test::word_entry("apple", 3, "", platform::utf8_to_gbk("n.苹果")),
                    ombrel_test::word_entry("parcel", 3, "", platform::utf8_to_gbk("n.包裹"))});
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

    // The title shown after a rest at the point, "" when nothing shows within
    // `milliseconds`. The finger window is sent away first, without a rest.
    std::string rest_at(QPoint at, int milliseconds = 3000) {
        point_at(1000, 10);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (shown() && std::chrono::steady_clock::now() < end) QApplication::processEvents();
        point_at(at.x(), at.y());
        return run_until([&] { return shown(); }, milliseconds) ? title() : "";
    }
    // Waits for a program's word to show on the accessibility bus.
    std::optional<QPoint> wait_for_word(int pid, const std::string& word) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            if (const auto at = word_place(pid, word)) return at;
            QThread::msleep(100);
        }
        return std::nullopt;
    }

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


// Real programs under a window manager: a Qt window, a tabbed GTK 3 editor, a
// GTK 3 text view with a terminal over it, and a window of our own. Each rest
// answers the word of the window the learner sees there, or nothing.
TEST_F(CaptureInSession, TheWordComesFromTheWindowOnTopOnly) {
    const QString mousepad = "/usr/bin/mousepad", xterm = "/usr/bin/xterm", openbox = test_support::kOpenbox;
    for (const QString& program : {mousepad, xterm, openbox})
        if (!QFile::exists(program)) GTEST_SKIP() << program.toStdString() << " is not installed (scripts/setup)";
#ifndef OMBREL_CAPTURE_GTK_FIXTURE
    GTEST_SKIP() << "built without GTK 3 (libgtk-3-dev), so without its text window";
#else
    ASSERT_EQ(ombrel::vcInstallFilter(1), 1) << "the listener needs RECORD";
    test_support::Process manager;
    ASSERT_TRUE(test_support::StartOpenbox(manager, std::getenv("DISPLAY")));
    // Windows mapped before it manages the screen keep no focus it would give them.
    ASSERT_TRUE(run_until(window_manager_running)) << "openbox did not start";
    ASSERT_TRUE(fixture.start());
    const QPoint qt_word(fixture.places["wonderful"].x, fixture.places["wonderful"].y);
    EXPECT_EQ(rest_at(qt_word), "wonderful") << "the Qt window";

    // The tabbed editor: the word of the tab that shows, never the hidden tab's.
    {
        std::ofstream("hidden.txt") << "apple\n";
        std::ofstream("shown.txt") << "please receive this parcel\n";
    }
    Program editor(mousepad, {"--disable-server", "hidden.txt", "shown.txt"});
    const auto receive = wait_for_word(editor.pid(), "receive");
    ASSERT_TRUE(receive) << "mousepad never showed its text on the accessibility bus";
    EXPECT_EQ(rest_at(*receive), "receive") << "mousepad's shown tab";
    EXPECT_FALSE(word_place(editor.pid(), "apple")) << "the hidden tab counts as showing";

    // The GTK 3 text view, on top of whatever lies at its place.
    Program text_view(OMBREL_CAPTURE_GTK_FIXTURE, {"travel journey home\n\n\n\nfresh orange juice", "40", "420"});
    const auto journey = wait_for_word(text_view.pid(), "journey");
    const auto orange = wait_for_word(text_view.pid(), "orange");
    ASSERT_TRUE(journey && orange) << "the GTK window never showed its text";
    EXPECT_EQ(rest_at(*journey), "journey") << "the GTK text view";
    const std::optional<QRect> view = client_place(text_view.pid());
    ASSERT_TRUE(view);
    const QPoint view_empty(view->left() + 60, view->bottom() - 20);  // below its text, clear of the others

    // A terminal over "journey": its empty area answers nothing, its own
    // selection answers only while the pointer rests on it.
    Program terminal(xterm, {"-fa", "DejaVu Sans Mono", "-fs", "10", "-geometry",
                             QString("30x3+%1+%2").arg(journey->x() - 60).arg(journey->y() - 40), "-e", "/bin/sh",
                             "-c", "echo banana; touch terminal-wrote; exec sleep 600"});
    std::optional<QRect> term;
    ASSERT_TRUE(run_until([&] { return (term = client_place(terminal.pid())).has_value(); }));
    ASSERT_TRUE(term->contains(*journey)) << "the terminal does not cover the GTK word";
    ASSERT_TRUE(run_until([] { return QFile::exists("terminal-wrote"); }));
    run_for(300);  // the terminal has read its line
    EXPECT_EQ(rest_at(*journey, 1500), "") << "the GTK word under the terminal";
    // Dragging over "banana" (the terminal's cells are 8 pixels wide, 2 from
    // its edge) selects it, whatever the machine's load does to click timing.
    auto select_banana = [&] {
        const int y = term->top() + 10;
        point_at(term->left() + 3, y);
        keyboard->button(1, true);
        point_at(term->left() + 2 + 6 * 8 + 4, y);  // past its last cell
        keyboard->button(1, false);
    };
    const unsigned long owner_before = primary_owner();
    select_banana();
    ASSERT_TRUE(run_until([&] { return primary_owner() != owner_before; })) << "the terminal took no selection";
    const QPoint term_empty(term->left() + term->width() / 2, term->bottom() - 6);
    EXPECT_EQ(rest_at(term_empty), "banana") << "the terminal's own selection, over the terminal";
    EXPECT_EQ(rest_at(*orange), "orange") << "the GTK word beside the terminal";
    select_banana();
    EXPECT_EQ(rest_at(view_empty, 1500), "") << "the terminal's selection over the GTK window";

    // Our own window over the GTK text: nothing, whatever lies beneath.
    QLabel own(QString::fromUtf8("orange journey"));
    own.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    own.setGeometry(orange->x() - 100, orange->y() - 30, 260, 60);
    own.show();
    ASSERT_TRUE(run_until([&] { return client_place(static_cast<int>(getpid())).has_value(); }));
    run_for(300);
    EXPECT_EQ(rest_at(*orange, 1500), "") << "our own window over the GTK word";
    own.hide();

    // A selection made in the Qt window shows over no other window.
    fixture.command("select wonder");
    ASSERT_TRUE(fixture.wait_for("selected"));
    EXPECT_EQ(rest_at(view_empty, 1500), "") << "the Qt window's selection over the GTK window";
    const QPoint qt_empty(fixture.places["empty"].x, fixture.places["empty"].y);
    EXPECT_EQ(rest_at(qt_empty, 1500), "") << "the Qt window's selection after a rest elsewhere";
    EXPECT_EQ(rest_at(*receive, 3000), "receive") << "mousepad after the others";
    QApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QDir::home().filePath("capture_programs.png"));
#endif
}

}  // namespace
