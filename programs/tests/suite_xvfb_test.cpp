// Every program of the suite, started once as a learner starts it, on a fixture
// installation under a private X server with openbox (and trayer as the tray
// host of the launcher): each one's first window is seen by its title through
// X11 (or, for the launcher, its title in the suite's presence table), then the
// program is closed its own way and seen to exit. A second round without a
// learner and without a sound folder sees each refusal's message box. Pictures
// of a few first windows go under the test's home in "screenshots/". The
// rounds skip when Xvfb, openbox or trayer is missing; a program missing from
// the build's bin folder fails the test without them too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "demo/installation.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/presence/presence.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/tests/suite_runner.h"

namespace {

using namespace suite_runner;

constexpr int kDisplays[] = {89, 90};
constexpr const char* kLearner = "ann";
constexpr const char* kNoLearner = "230026";
// Programs under the sanitizers start slowly on a loaded machine: every wait
// is a bounded poll, with generous limits.
constexpr auto kAppearLimit = 120s;
constexpr auto kExitLimit = 60s;

// How a program is told to end: the suite's presence message to its title, or
// the window manager's close request to the window seen.
enum class Close { Presence, Window };

struct ProgramRun {
    const char* name;       // the case, for messages and the picture's name
    const char* program;    // in the build's bin folder
    std::vector<std::string> arguments;
    const char* splash;     // the title of a splash shown before the first window, or null
    std::string title;      // the first window's title, UTF-8; empty: the presence title only
    std::string presence;   // the title held in the suite's presence table (GBK); may be empty
    Close close;
    bool launcher = false;  // the tray launcher's own run: its switch on, a tray host
    bool picture = false;
    bool box = false;       // the first window is a message box
    int exit_code = 0;      // after its close
    // Files the run needs written just before it (the main program empties "tmpfile" at its start).
    std::function<void()> prepare;
    // How soon the process must be gone after its close, when the learner waits for it.
    std::optional<std::chrono::milliseconds> ends_within = std::nullopt;
};

std::string Utf8(std::string_view gbk) { return platform::gbk_to_utf8(gbk); }

class Suite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bin_ = std::getenv("KALVO_BIN_DIR") ? std::getenv("KALVO_BIN_DIR") : "";
        home_ = std::getenv("HOME");
        root_ = home_ / "installations" / "suite";
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
        std::string error;
        built_ = demo::build_fixture_installation(root_.string(), 40, skin ? skin : "", error);
        build_error_ = error;
        // No news window before the first windows.
        fs::remove(root_ / "system" / "tarvinadv.txt", ignored);
        setenv("KALVO_HOME", root_.c_str(), 1);
        // Qt wants the runtime folder private.
        fs::permissions(home_ / "runtime", fs::perms::owner_all, ignored);
        fs::create_directories(home_ / "logs");
        fs::create_directories(home_ / "screenshots");
    }

    void SetUp() override {
        ASSERT_TRUE(built_) << "the fixture installation: " << build_error_;
        if (access(kOpenbox, X_OK) != 0) GTEST_SKIP() << "no window manager for this test: openbox is not installed";
        if (access(kTrayer, X_OK) != 0) GTEST_SKIP() << "no tray host for the launcher: trayer is not installed";
        std::string why;
        server_ = std::make_unique<Server>(std::vector<int>(std::begin(kDisplays), std::end(kDisplays)));
        if (!server_->Start(why)) GTEST_SKIP() << "no X server for this test: " << why;
        view_ = std::make_unique<XView>(server_->display());
        ASSERT_TRUE(view_->ok());
        openbox_.Start({kOpenbox}, {{"DISPLAY", server_->display()}}, {}, home_ / "logs" / "openbox.log");
        ASSERT_TRUE(PollUntil([&] { return view_->HasWindowManager(); }, 30s)) << "openbox did not come up";
    }

    void TearDown() override {
        trayer_.Kill();
        openbox_.Kill();
        view_.reset();
        server_.reset();
    }

    std::map<std::string, std::optional<std::string>> Environment(bool launcher) const {
        return {{"DISPLAY", server_->display()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"KALVO_HOME", root_.string()},
                {"KALVO_AUDIO", "null"},
                {"KALVO_TRAY_LAUNCHER", launcher ? std::optional<std::string>{} : std::optional<std::string>{"0"}},
                // No session bus: the launcher's icon goes to the X tray itself.
                {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"},
                {"ASAN_OPTIONS", "detect_leaks=0"}};
    }

    static std::string Log(const fs::path& log) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string Shown(pid_t pid) {
        std::string list;
        for (const XView::Shown& shown : view_->WindowsOf(pid)) list += " \"" + shown.title + "\"";
        return list.empty() ? " (none)" : list;
    }

    void StartTrayHost() {
        trayer_.Start({kTrayer, "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                       "--SetDockType", "false"},
                      {{"DISPLAY", server_->display()}}, {}, home_ / "logs" / "trayer.log");
        ASSERT_TRUE(PollUntil([&] { return view_->HasTray(); }, 20s)) << "trayer gave no tray";
    }

    // Starts the program, sees its first window, closes it its own way and sees it end.
    void StartAndClose(const ProgramRun& run) {
        SCOPED_TRACE(run.name);
        const fs::path program = fs::path(bin_) / run.program;
        ASSERT_TRUE(fs::exists(program)) << run.program << " is missing from " << bin_;
        if (run.prepare) run.prepare();
        if (run.launcher) {
            StartTrayHost();
            if (HasFatalFailure()) return;
        }
        const fs::path log = home_ / "logs" / (std::string(run.name) + ".log");
        std::vector<std::string> argv{program.string()};
        argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
        Process process;
        ASSERT_TRUE(process.Start(argv, Environment(run.launcher), root_ / (std::string(kLearner) + ".KVR"), log));

        Window splash = None;
        if (run.splash) {
            PollUntil(
                [&] {
                    if (const auto shown = view_->Titled(process.pid(), run.splash)) splash = *shown;
                    return splash != None || !process.Running();
                },
                kAppearLimit);
            ASSERT_NE(splash, None) << run.name << ": no splash \"" << run.splash << "\"; its windows:"
                                    << Shown(process.pid()) << "\nits output:\n"
                                    << Log(log);
        }
        std::optional<Window> first;
        const bool appeared = PollUntil(
            [&] {
                if (!process.Running()) return true;
                if (!run.title.empty()) {
                    first = view_->Titled(process.pid(), run.title, splash);
                    return first.has_value();
                }
                // Known by its presence title; the launcher has no window of its own.
                if (!platform::presence::window_exists(run.presence)) return false;
                if (run.launcher) return true;
                const std::vector<XView::Shown> shown = view_->WindowsOf(process.pid());
                if (!shown.empty()) first = shown.front().window;
                return first.has_value();
            },
            kAppearLimit);
        ASSERT_TRUE(appeared && process.Running())
            << run.name << ": no first window \"" << (run.title.empty() ? Utf8(run.presence) : run.title)
            << "\"; its windows:" << Shown(process.pid()) << (process.Running() ? "" : " (it ended)")
            << "\nits output:\n"
            << Log(log);
        if (!run.presence.empty())
            EXPECT_TRUE(PollUntil([&] { return platform::presence::window_exists(run.presence); }, 20s))
                << run.name << " holds no presence title " << Utf8(run.presence);
        std::cout << run.name << ": windows" << Shown(process.pid()) << std::endl;
        if (run.box) EXPECT_TRUE(view_->IsDialog(*first)) << run.name << ": \"" << run.title << "\" is no message box";
        if (run.picture) {
            std::this_thread::sleep_for(1500ms);  // the first paint, after the map
            EXPECT_TRUE(view_->SaveScreen(home_ / "screenshots" / (std::string(run.name) + ".png")));
        }

        const auto closed = Clock::now();
        if (run.close == Close::Presence)
            EXPECT_TRUE(platform::presence::send_message(run.presence, platform::presence::Message::Close));
        else
            view_->RequestClose(*first);
        const bool ended = PollUntil([&] { return !process.Running(); }, kExitLimit, 10ms);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closed);
        std::cout << run.name << ": ended " << took.count() << " ms after its close" << std::endl;
        if (ended && run.ends_within) EXPECT_LT(took, *run.ends_within) << run.name << " lingered after its close";
        EXPECT_TRUE(ended) << run.name << " did not end after its close; its windows:" << Shown(process.pid())
                           << "\nits output:\n"
                           << Log(log);
        if (ended) EXPECT_EQ(process.ExitCode(), run.exit_code) << run.name << "\nits output:\n" << Log(log);
        process.Kill();
        trayer_.Kill();
    }

    static inline std::string bin_;
    static inline fs::path home_, root_;
    static inline bool built_ = false;
    static inline std::string build_error_;
    std::unique_ptr<Server> server_;
    std::unique_ptr<XView> view_;
    Process openbox_, trayer_;
};

TEST(SuitePrograms, EveryProgramIsInTheBinFolder) {
    const char* bin = std::getenv("KALVO_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "KALVO_BIN_DIR is not set";
    for (const char* program : {"kalvo", "orvenda", "zumbrevalt", "halcyrn", "ombrel", "ferranquist", "talbrecht",
                                "hollmarsh"})
        EXPECT_EQ(access((fs::path(bin) / program).c_str(), X_OK), 0) << program << " is missing from " << bin;
}

// The quiz's task as the main program hands it over: the book id and title.
void WriteQuizTask(const fs::path& root) {
    fs::create_directories(root / "tmpfile");
    std::ofstream(root / "tmpfile" / "tmpThinkMeanTest.txt", std::ios::binary) << "1b0\r\n\xCB\xC4\xBC\xB6\xB4\xCA\xBB\xE3\r\n";
}

// The learner "ann" with the start-up tips off, so each program's own first
// window comes up; a word file for the card program, the quiz's task file.
void MakeLearner(const fs::path& root) {
    const fs::path learner = root / "ann.KVR";
    fs::create_directories(learner);
    platform::settings::save("kalvo7", "User", "name", kLearner);
    platform::settings::save("orvenda", "ann.kvr", "HintOrvenda", "0");
    platform::settings::save("ferranquist", "FerranquistTip", "ShowStartUp", "0");
    platform::settings::save("ombrel", "ombrelTip", "StartupTip", "0");
    // The learner's records of the first book, every degree of unfamiliarity in turn.
    std::error_code ignored;
    const fs::path before = fs::current_path();
    fs::current_path(learner);
    const int count = caddock::vcOpenBookIdxAndReturnNum("1b0");
    caddock::vcCloseBookIdx();
    fs::current_path(before, ignored);
    ASSERT_GT(count, 0) << "the fixture has no book 1b0";
    caddock::fixtures::LearnerBook records;
    for (int w = 0; w < count; ++w) records.tags.push_back(static_cast<caddock::WordTag>(w % 6));
    ASSERT_TRUE(caddock::fixtures::write_learner_book(learner.string(), "1b0", records));
    std::ofstream(learner / "lesson1.txt", std::ios::binary) << "apple\r\n\xC6\xBB\xB9\xFB\r\nriver\r\n\xBA\xD3\r\n";
    std::ofstream(root / "tmplunportable.txt", std::ios::binary) << "apple\r\n\xC6\xBB\xB9\xFB\r\nriver\r\n\xBA\xD3\r\n";
}

TEST_F(Suite, EveryProgramShowsItsFirstWindowAndEndsWhenClosed) {
    ASSERT_NO_FATAL_FAILURE(MakeLearner(root_));
    const std::string sounds = (root_ / "snd").string() + "/";
    const std::string words = (root_ / "ann.KVR").string() + "/";
    const ProgramRun runs[] = {
        {"kalvo", "kalvo", {}, "Kalvo7.0", "Kalvo7.0", "Kalvo7.0", Close::Window, false, true, false, 0, {}, 300ms},
        {"orvenda", "orvenda", {}, nullptr, "Orvenda7.0", "Orvenda\xB4\xB0\xBF\xDA", Close::Presence, false, true},
        {"zumbrevalt_evaluate", "zumbrevalt", {"Evaluate"}, nullptr, "Zumbrevalt-Dialog", "Zumbrevalt",
         Close::Presence, false, true},
        {"zumbrevalt_task", "zumbrevalt", {"tmpfile\\tmpThinkMeanTest.txt"}, nullptr, "Zumbrevalt-Dialog",
         "Zumbrevalt", Close::Presence, false, true, false, 0, [this] { WriteQuizTask(root_); }},
        {"halcyrn", "halcyrn", {}, nullptr, "", "TarvinHalcyrn\xB3\xCC\xD0\xF2", Close::Presence, true, true},
        {"ombrel", "ombrel", {}, "Ombrel", "Ombrel", "Ombrel", Close::Presence, false, true},
        {"ferranquist_chooser", "ferranquist", {}, nullptr, "KalvoFerranquist", "KalvoFerranquist", Close::Presence,
         false, true},
        {"ferranquist_list", "ferranquist", {words, "lesson1.txt"}, nullptr, "KalvoFerranquist", "KalvoFerranquist",
         Close::Presence, false, true},
        {"talbrecht", "talbrecht", {"tmplunportable.txt", "wav", "2", sounds}, nullptr, "KalvoFerranquist",
         "talbrecht", Close::Presence, false, true},
        {"hollmarsh", "hollmarsh", {}, nullptr, "Kalvo7.0", "", Close::Window, false, true},
    };
    for (const ProgramRun& run : runs) StartAndClose(run);
}

// Without a learner the programs that need one refuse with their message box
// and end when it is closed; the recorder refuses a sound folder that is not there.
TEST_F(Suite, WithoutALearnerOrASoundFolderTheRefusalsShow) {
    ASSERT_NO_FATAL_FAILURE(MakeLearner(root_));
    platform::settings::save("kalvo7", "User", "name", kNoLearner);
    const std::string no_sounds = (root_ / "no-sounds").string() + "/";
    const ProgramRun runs[] = {
        // The main program asks for a learner instead: its login window after the splash.
        {"kalvo_no_learner", "kalvo", {}, "Kalvo7.0", "Kalvo7.0-Dialog", "Kalvo7.0", Close::Window, false, true},
        {"orvenda_no_learner", "orvenda", {}, nullptr, "Orvenda7.0", "", Close::Window, false, true, true, 1},
        {"zumbrevalt_no_learner", "zumbrevalt", {"AutoTest"}, nullptr, "Zumbrevalt", "", Close::Window, false, true,
         true, 1},
        {"talbrecht_no_sounds", "talbrecht", {"tmplunportable.txt", "wav", "2", no_sounds}, nullptr,
         "KalvoFerranquist", "", Close::Window, false, true, true},
    };
    for (const ProgramRun& run : runs) StartAndClose(run);
}

}  // namespace
