// The real program on a fixture installation, under a private X server (with
// RECORD), D-Bus session and accessibility bus: the pointer resting on a word
// of a window of words shows the finger window with the word's meaning, read
// through the accessibility bus (the finger window's description is its text),
// and the mini toolbar's box holds the word. A picture of the screen goes under
// the test's home. It skips when the server, the session or the bus is missing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atspi/atspi.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "demo/installation.h"
#include "platform/settings/settings.h"
#include "test-support/x11/x_display.h"
#include "test-support/x11/x_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using test_support::kBusLauncher;
using test_support::kSessionRunner;

constexpr const char* kInSession = "OMBREL_PROGRAM_IN_SESSION";
// Display numbers of this test's own, away from the other X tests' range.
const std::vector<int> kDisplays = {97, 98, 99};
// A loaded machine starts the program slowly: every wait is bounded, and generous.
constexpr auto kSessionLimit = std::chrono::seconds(300);
constexpr auto kCaptureLimit = std::chrono::seconds(120);
constexpr auto kOneRest = std::chrono::seconds(8);
// The installation's words, in the dictionary source's layout (the capture
// takes letters only, so the generated fixture's "word00003" would not do).
const char* const kSource =
    "word,phonetic,definition,translation,pos,collins,oxford,tag,bnc,frq,exchange,detail,audio\n"
    "apple,'\xc3\xa6pl,n. a round fruit,n. \xe8\x8b\xb9\xe6\x9e\x9c,,3,1,zk gk,2446,2695,s:apples,,\n"
    "river,'riv\xc9\x99,n. a large natural stream,n. \xe6\xb2\xb3,,4,1,zk gk,876,1327,s:rivers,,\n"
    "wonderful,'w\xca\x8cnd\xc9\x99" "ful,a. extraordinarily good,\"a. \xe4\xbb\xa4\xe4\xba\xba\xe6\x83\x8a\xe5\xa5\x87\xe7\x9a\x84, "
    "\xe5\xa5\x87\xe5\xa6\x99\xe7\x9a\x84\",,4,1,zk gk cet4,1864,1405,,,\n";
const char* const kWord = "wonderful";
const char* const kMeaning = "\xe5\xa5\x87\xe5\xa6\x99\xe7\x9a\x84";  // 奇妙的
const int kOffWords[2] = {1010, 750};  // a place on no word and no window

TEST(ProgramOnX, RunsTheSessionCaseOnAPrivateServerAndBus) {
    if (std::getenv(kInSession)) GTEST_SKIP() << "inside the session already";
    if (access(kSessionRunner, X_OK) != 0 || access(kBusLauncher, X_OK) != 0)
        GTEST_SKIP() << "no " << kSessionRunner << " or " << kBusLauncher << " (dbus-daemon, at-spi2-core)";
    std::string why;
    auto server = test_support::XvfbServer::start(why, {.screen = "1024x768x24", .displays = kDisplays});
    if (!server) GTEST_SKIP() << "no X server for this test: " << why;

    // In a process group of its own: its whole session ends with it when it runs too long.
    test_support::Process session;
    ASSERT_TRUE(test_support::StartSelfOnServer(session, {.display = server->display(),
                                                          .marker = kInSession,
                                                          .arguments = {"--gtest_filter=ProgramInSession.*"},
                                                          .session_bus = true}));
    if (!test_support::PollUntil([&] { return !session.Running(); }, kSessionLimit)) {
        kill(-session.pid(), SIGKILL);
        session.Wait();
        FAIL() << "the session's case ran past its limit";
    }
    EXPECT_EQ(session.ExitCode(), 0) << "the session's case failed (its output is above)";
}

// A child program, its standard output read line by line.
class Child {
public:
    bool Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
        fcntl(out_, F_SETFL, O_NONBLOCK);
        return pid_ > 0;
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        for (;;) {
            if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n > 0) {
                buffer_.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0 || Clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    pid_t pid() const { return pid_; }
    bool Running() {
        int status = 0;
        return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

std::string Owned(gchar* text) {
    std::string value = text ? text : "";
    g_free(text);
    return value;
}

// Every accessible object below `node` (windows, then their controls) until
// `visit` answers true; fresh values, never the bus library's cache.
bool Walk(AtspiAccessible* node, int depth, const std::function<bool(AtspiAccessible*)>& visit) {
    if (visit(node)) return true;
    if (depth == 0) return false;
    const gint count = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < count && i < 200; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (!child) continue;
        const bool found = Walk(child, depth - 1, visit);
        g_object_unref(child);
        if (found) return true;
    }
    return false;
}

// The program's application on the bus, or null while it has none.
AtspiAccessible* ApplicationOf(pid_t pid) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    AtspiAccessible* found = nullptr;
    const gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < count && !found; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!app) continue;
        if (static_cast<pid_t>(atspi_accessible_get_process_id(app, nullptr)) == pid) found = app;
        else g_object_unref(app);
    }
    g_object_unref(desktop);
    if (found) atspi_accessible_set_cache_mask(found, ATSPI_CACHE_NONE);
    return found;
}

// The description of the program's object whose description names `word`.
std::optional<std::string> DescriptionNaming(pid_t pid, const std::string& word) {
    AtspiAccessible* app = ApplicationOf(pid);
    if (!app) return std::nullopt;
    std::optional<std::string> found;
    Walk(app, 3, [&](AtspiAccessible* node) {
        const std::string description = Owned(atspi_accessible_get_description(node, nullptr));
        if (description.find(word) == std::string::npos) return false;
        found = description;
        return true;
    });
    g_object_unref(app);
    return found;
}

// The text of the box inside the window titled `window_name`.
std::optional<std::string> BoxTextIn(pid_t pid, const std::string& window_name) {
    AtspiAccessible* app = ApplicationOf(pid);
    if (!app) return std::nullopt;
    std::optional<std::string> found;
    const gint count = atspi_accessible_get_child_count(app, nullptr);
    for (gint i = 0; i < count && !found; ++i) {
        AtspiAccessible* window = atspi_accessible_get_child_at_index(app, i, nullptr);
        if (!window) continue;
        if (Owned(atspi_accessible_get_name(window, nullptr)) == window_name)
            Walk(window, 4, [&](AtspiAccessible* node) {
                AtspiText* text = atspi_accessible_get_text_iface(node);
                if (!text) return false;
                const bool editable = atspi_accessible_get_role(node, nullptr) != ATSPI_ROLE_LABEL;
                if (editable) found = Owned(atspi_text_get_text(text, 0, -1, nullptr));
                g_object_unref(text);
                return editable;
            });
        g_object_unref(window);
    }
    g_object_unref(app);
    return found;
}

// What the program shows on the bus, for a failure's message.
std::string BusTree(pid_t pid) {
    AtspiAccessible* app = ApplicationOf(pid);
    if (!app) return "(the program is not on the accessibility bus)";
    std::string tree;
    Walk(app, 2, [&](AtspiAccessible* node) {
        tree += Owned(atspi_accessible_get_role_name(node, nullptr)) + " \"" +
                Owned(atspi_accessible_get_name(node, nullptr)) + "\" \"" +
                Owned(atspi_accessible_get_description(node, nullptr)) + "\"\n";
        return false;
    });
    g_object_unref(app);
    return tree;
}

using test_support::SaveScreen;

TEST(ProgramInSession, ThePointerRestingOnAWordShowsItsMeaningAndTheToolbarHoldsIt) {
    if (!std::getenv(kInSession)) GTEST_SKIP() << "runs inside the private session only";
    const char* program = std::getenv("OMBREL_BINARY");
    const char* words_window = std::getenv("OMBREL_WORDS_WINDOW");
    ASSERT_TRUE(program && words_window) << "the test's programs are not named";
    ASSERT_EQ(atspi_init(), 0) << "no accessibility bus";

    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "installations" / "xvfb";
    std::error_code ignored;
    fs::remove_all(root, ignored);
    const fs::path source = home / "source" / "ecdict.csv";
    fs::create_directories(source.parent_path());
    std::ofstream(source) << kSource;
    demo::BuildOptions options;
    options.target = root.string();
    options.ecdict_csv = source.string();
    options.tone_sounds = true;
    if (const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR")) options.skin = skin;
    if (const char* fonts = std::getenv("KALVO_FONTS_DIR")) options.fonts = fonts;
    demo::BuildSummary summary;
    std::string error;
    ASSERT_TRUE(demo::build_installation(options, summary, error)) << error;
    fs::remove(root / "system" / "tarvinadv.txt", ignored);  // no news window before the splash

    platform::settings::remove_section("NewOmbrel", "Settings");
    platform::settings::remove_section("NewOmbrel", "User");
    platform::settings::save("NewOmbrel", "Settings", "DelayMode", "0");
    platform::settings::save("NewOmbrel", "Settings", "SoonSound", "0");
    platform::settings::save("NewOmbrel", "Settings", "FingerEfirst", "0");  // the Chinese meaning
    platform::settings::save("ombrel", "ombrelTip", "StartupTip", "0");
    platform::settings::save("kalvo7", "User", "name", "230026");

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    test_support::FakeKeyboard pointer(std::getenv("DISPLAY"));
    pointer.move_pointer(kOffWords[0], kOffWords[1]);

    const std::map<std::string, std::string> accessible{{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
    Child words;
    ASSERT_TRUE(words.Start({words_window, "apple", kWord, "river"}, accessible));
    std::optional<std::pair<int, int>> place;
    while (const auto line = words.ReadLine(std::chrono::seconds(60))) {
        if (*line == "ready") break;
        std::istringstream in(*line);
        std::string at, word;
        int x = 0, y = 0;
        if (in >> at >> word >> x >> y && word == kWord) place = {x, y};
    }
    ASSERT_TRUE(place) << "the window of words gave no place for " << kWord;

    std::map<std::string, std::string> env = accessible;
    env["KALVO_HOME"] = root.string();
    Child dictionary;
    ASSERT_TRUE(dictionary.Start({program}, env));

    // Rest on the word until the finger window says what it means; each round
    // moves away and back, so a program still starting gets a fresh rest.
    std::optional<std::string> shown;
    const auto end = Clock::now() + kCaptureLimit;
    while (!shown && Clock::now() < end && dictionary.Running()) {
        pointer.move_pointer(kOffWords[0], kOffWords[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pointer.move_pointer(place->first, place->second);
        const auto rest_end = Clock::now() + kOneRest;
        while (!shown && Clock::now() < rest_end) {
            shown = DescriptionNaming(dictionary.pid(), kWord);
            if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_TRUE(dictionary.Running()) << "the program ended";
    if (!shown) SaveScreen(display, home / "program_capture_failed.png");
    ASSERT_TRUE(shown) << "no finger window named " << kWord << " on the accessibility bus; it shows:\n"
                       << BusTree(dictionary.pid());
    EXPECT_NE(shown->find(kMeaning), std::string::npos) << "the finger window shows: " << *shown;

    std::optional<std::string> box;
    const auto box_end = Clock::now() + std::chrono::seconds(30);
    while (box != kWord && Clock::now() < box_end) {
        box = BoxTextIn(dictionary.pid(), "toolbarForm");
        if (box != kWord) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(box.value_or("(no toolbar box on the bus)"), kWord);

    EXPECT_TRUE(SaveScreen(display, home / "program_capture.png"));
    XCloseDisplay(display);
}

}  // namespace
