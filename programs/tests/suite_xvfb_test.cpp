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
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "demo/installation.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/presence/presence.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "test-support/x11/x_server.h"
#include "test-support/x11/x_view.h"
#include "window-kit/tables/skin_tables.h"

#include <X11/keysym.h>

namespace {

using namespace test_support;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::vector<int> kDisplays = {89, 90};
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
        server_ = XvfbServer::start(why, {.screen = "1024x768x24", .displays = kDisplays});
        if (!server_) GTEST_SKIP() << "no X server for this test: " << why;
        view_ = std::make_unique<XView>(server_->display());
        ASSERT_TRUE(view_->ok());
        StartOpenbox(openbox_, server_->display(), home_ / "logs" / "openbox.log");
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

public:
    static std::string Log(const fs::path& log) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

protected:
    std::string Shown(pid_t pid) {
        std::string list;
        for (const XView::Shown& shown : view_->WindowsOf(pid)) list += " \"" + shown.title + "\"";
        return list.empty() ? " (none)" : list;
    }

    void StartTrayHost() {
        StartTrayer(trayer_, server_->display(), home_ / "logs" / "trayer.log");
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
    std::unique_ptr<XvfbServer> server_;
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

// How a dialog is left: by a key, by its Cancel button or by the window
// manager's close.
enum class Leave { Escape, Return, Cancel, WindowClose };

struct StripDialogCase {
    const char* item;  // the menu item, for messages
    int row;           // its place among the menu's shown items
    Leave leave;
    const window_kit::WindowTable* table = nullptr;  // where its Cancel button lies
    int right_steps = 0;  // right-arrow presses before it is left (the speed's slider)
};

std::optional<QRect> CancelButtonOf(const window_kit::WindowTable& table) {
    for (const window_kit::ControlRow& row : table.controls)
        if (std::string_view(row.tag) == "btCancel") return QRect(row.left, row.top, row.width, row.height);
    return std::nullopt;
}

// Leaves the dialog as a hand does; Cancel needs the dialog's table.
void LeaveDialog(XView& view, Window dialog, Leave leave, const window_kit::WindowTable* table) {
    switch (leave) {
    case Leave::Escape: view.Key(XK_Escape); break;
    case Leave::Return: view.Key(XK_Return); break;
    case Leave::WindowClose: view.RequestClose(dialog); break;
    case Leave::Cancel: {
        ASSERT_NE(table, nullptr);
        const std::optional<QRect> cancel = CancelButtonOf(*table);
        ASSERT_TRUE(cancel) << table->folder << " has no Cancel button";
        view.Click(view.Place(dialog).topLeft() + cancel->center(), Button1);
        break;
    }
    }
}

// The strip's menu opens each of its dialogs, which are left by OK, Cancel,
// Escape or the window manager: the strip runs on after every one, a speed
// chosen by OK is the one it saves at its Exit, and only Exit ends it.
TEST_F(Suite, TheStripOutlivesEveryDialogOfItsMenu) {
    ASSERT_NO_FATAL_FAILURE(MakeLearner(root_));
    platform::settings::save("orvenda7", "BdcSettings", "StayTime", "3000");
    // Docked across the top of the screen and on top: its dialogs come up above
    // it, in the work area below its band.
    platform::settings::save("orvenda7", "BdcSettings", "Position", "ScreenTop");
    platform::settings::save("orvenda7", "BdcSettings", "Topmost", "-1");
    const fs::path log = home_ / "logs" / "orvenda_dialogs.log";
    Process strip;
    ASSERT_TRUE(strip.Start({(fs::path(bin_) / "orvenda").string()}, Environment(false),
                            root_ / (std::string(kLearner) + ".KVR"), log));
    std::optional<Window> window;
    ASSERT_TRUE(PollUntil(
        [&] {
            window = view_->Titled(strip.pid(), "Orvenda7.0");
            return window.has_value() || !strip.Running();
        },
        kAppearLimit) && window)
        << "no strip; its output:\n" << Log(log);
    std::this_thread::sleep_for(1500ms);  // the first word on the strip
    const QRect strip_place = view_->Place(*window);
    const std::string dialog_title = "Orvenda7.0-Dialog";
    // The menu's shown items, in order: separators and hidden items are skipped by the arrows.
    const StripDialogCase cases[] = {
        {"速度设定", 2, Leave::Escape, &window_kit::kSpeedFormTable},
        {"速度设定", 2, Leave::Cancel, &window_kit::kSpeedFormTable, 3},
        {"速度设定", 2, Leave::Return, &window_kit::kSpeedFormTable, 5},
        {"选择书本", 0, Leave::Escape, &window_kit::kSelectorBookFormTable},
        {"选择书本", 0, Leave::Cancel, &window_kit::kSelectorBookFormTable},
        {"选择书本", 0, Leave::Return, &window_kit::kSelectorBookFormTable},
        {"选择笔记本", 1, Leave::Escape, &window_kit::kSelectorNotebookFormTable},
        {"选择笔记本", 1, Leave::Cancel, &window_kit::kSelectorNotebookFormTable},
        {"选项设置", 3, Leave::Escape, &window_kit::kSettingFormTable},
        {"选项设置", 3, Leave::Cancel, &window_kit::kSettingFormTable},
        {"选项设置", 3, Leave::Return, &window_kit::kSettingFormTable},
        {"字体设置", 4, Leave::Escape},
        {"字体设置", 4, Leave::Return},
        {"根据分组选择单词范围", 8, Leave::WindowClose},
        {"根据分组选择单词范围", 8, Leave::Escape},
        {"根据日期选择单词范围", 9, Leave::Return},  // the book was never learned: a notice
        {"根据日期选择单词范围", 9, Leave::Escape},
        {"根据陌生度筛选单词", 10, Leave::Escape, &window_kit::kOvDegreeFormTable},
        {"根据陌生度筛选单词", 10, Leave::Cancel, &window_kit::kOvDegreeFormTable},
        {"根据陌生度筛选单词", 10, Leave::Return, &window_kit::kOvDegreeFormTable},
        {"单词预览", 11, Leave::Escape, &window_kit::kPreviewFormTable},
        {"单词预览", 11, Leave::Cancel, &window_kit::kPreviewFormTable},
        {"单词预览", 11, Leave::Return, &window_kit::kPreviewFormTable},
        {"帮助", 13, Leave::Return},
        {"帮助", 13, Leave::Escape},
    };
    auto open_item = [&](int row) {
        view_->Click(strip_place.center(), Button3);
        std::this_thread::sleep_for(700ms);  // the menu takes the keys once it is up
        for (int i = 0; i <= row; ++i) view_->Key(XK_Down);
        view_->Key(XK_Return);
    };
    auto dialog_of_strip = [&]() -> std::optional<Window> {
        for (const XView::Shown& shown : view_->WindowsOf(strip.pid()))
            if (shown.window != *window) return shown.window;
        return std::nullopt;
    };
    bool pictured = false;
    for (const StripDialogCase& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " left by " + std::to_string(static_cast<int>(c.leave)));
        open_item(c.row);
        std::optional<Window> dialog;
        ASSERT_TRUE(PollUntil([&] { return (dialog = dialog_of_strip()).has_value() || !strip.Running(); }, 30s) &&
                    dialog)
            << "no dialog; the strip's windows:" << Shown(strip.pid()) << (strip.Running() ? "" : " (it ended)")
            << "\nits output:\n" << Log(log);
        std::this_thread::sleep_for(600ms);  // mapped, focused and painted
        if (!pictured) {
            EXPECT_TRUE(view_->SaveScreen(home_ / "screenshots" / "orvenda_dialog_over_strip.png"));
            pictured = true;
        }
        for (int i = 0; i < c.right_steps; ++i) view_->Key(XK_Right);
        ASSERT_NO_FATAL_FAILURE(LeaveDialog(*view_, *dialog, c.leave, c.table));
        EXPECT_TRUE(PollUntil([&] { return !dialog_of_strip() || !strip.Running(); }, 20s))
            << "the dialog stays; the strip's windows:" << Shown(strip.pid());
        std::this_thread::sleep_for(800ms);
        ASSERT_TRUE(strip.Running()) << "the strip ended when its dialog closed; its output:\n" << Log(log);
        ASSERT_TRUE(view_->Titled(strip.pid(), "Orvenda7.0")) << "the strip's windows:" << Shown(strip.pid());
        // Dialogs that ended on a box of their own (a choice refused) leave it behind: close it.
        if (const std::optional<Window> left = dialog_of_strip()) {
            view_->Key(XK_Return);
            PollUntil([&] { return !dialog_of_strip(); }, 10s);
        }
    }
    // Exit, the strip's own way out: it ends and saves the speed chosen by OK.
    open_item(14);
    ASSERT_TRUE(PollUntil([&] { return !strip.Running(); }, kExitLimit)) << "Exit did not end the strip";
    EXPECT_EQ(strip.ExitCode(), 0);
    const std::string stay = platform::settings::get("orvenda7", "BdcSettings", "StayTime", "");
    EXPECT_NE(stay, "3000") << "the speed chosen by OK is in effect";
    EXPECT_FALSE(stay.empty());
}

struct ButtonDialogRun {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    std::string title;                       // the first window's, UTF-8
    const window_kit::WindowTable* table;    // the first window's controls
    const char* button;                      // the Tag that opens a dialog
    std::vector<Leave> leaves;               // how the dialog is left, one opening each
    std::string presence;                    // the title it is closed by at the end
    const window_kit::WindowTable* dialog_table = nullptr;  // where the dialog's Cancel lies
    std::function<void()> prepare;
};

// The program's window opens a dialog (a chooser, the options or a refusal's
// box) by its button, again and again, left each time another way: the
// program runs on with its window until it is closed its own way.
void RunButtonDialogs(XView& view, const std::string& bin, const fs::path& home, const fs::path& folder,
                      const std::map<std::string, std::optional<std::string>>& env, const ButtonDialogRun& run) {
    SCOPED_TRACE(run.name);
    if (run.prepare) run.prepare();
    const fs::path log = home / "logs" / (std::string(run.name) + "_dialogs.log");
    std::vector<std::string> argv{(fs::path(bin) / run.program).string()};
    argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
    Process process;
    ASSERT_TRUE(process.Start(argv, env, folder, log));
    std::optional<Window> first;
    ASSERT_TRUE(PollUntil(
        [&] {
            first = view.Titled(process.pid(), run.title);
            return first.has_value() || !process.Running();
        },
        kAppearLimit) && first)
        << "no first window; its output:\n" << Suite::Log(log);
    std::this_thread::sleep_for(1000ms);
    std::optional<QRect> button;
    for (const window_kit::ControlRow& row : run.table->controls)
        if (std::string_view(row.tag) == run.button) button = QRect(row.left, row.top, row.width, row.height);
    ASSERT_TRUE(button) << run.button << " is not in the window's table";
    auto dialog_of = [&]() -> std::optional<Window> {
        for (const XView::Shown& shown : view.WindowsOf(process.pid()))
            if (shown.window != *first) return shown.window;
        return std::nullopt;
    };
    bool pictured = false;
    for (const Leave leave : run.leaves) {
        SCOPED_TRACE(static_cast<int>(leave));
        view.Click(view.Place(*first).topLeft() + button->center(), Button1);
        std::optional<Window> dialog;
        ASSERT_TRUE(PollUntil([&] { return (dialog = dialog_of()).has_value() || !process.Running(); }, 30s) && dialog)
            << "no dialog from " << run.button << (process.Running() ? "" : " (it ended)") << "\nits output:\n"
            << Suite::Log(log);
        std::this_thread::sleep_for(600ms);
        if (!pictured) pictured = view.SaveScreen(home / "screenshots" / (std::string(run.name) + "_dialog.png"));
        ASSERT_NO_FATAL_FAILURE(LeaveDialog(view, *dialog, leave, run.dialog_table));
        EXPECT_TRUE(PollUntil([&] { return !dialog_of() || !process.Running(); }, 20s)) << "the dialog stays";
        std::this_thread::sleep_for(800ms);
        ASSERT_TRUE(process.Running()) << "it ended when its dialog closed; its output:\n" << Suite::Log(log);
        ASSERT_TRUE(view.Titled(process.pid(), run.title)) << "its window went with the dialog";
    }
    // Its own way out still ends it.
    EXPECT_TRUE(platform::presence::send_message(run.presence, platform::presence::Message::Close));
    EXPECT_TRUE(PollUntil([&] { return !process.Running(); }, kExitLimit)) << "it did not end after its close";
}

TEST_F(Suite, TheQuizTheCardsAndTheRecorderOutliveTheirDialogs) {
    ASSERT_NO_FATAL_FAILURE(MakeLearner(root_));
    const std::string sounds = (root_ / "snd").string() + "/";
    const std::string words = (root_ / "ann.KVR").string() + "/";
    const std::vector<Leave> leaves = {Leave::Escape, Leave::Return, Leave::WindowClose};
    const ButtonDialogRun runs[] = {
        // 改变单词范围: the date choice, or the box that the book was never learned.
        {"zumbrevalt_task", "zumbrevalt", {"tmpfile\\tmpThinkMeanTest.txt"}, "Zumbrevalt-Dialog",
         &window_kit::kAutoTestFormTable, "btSelectDate", leaves, "Zumbrevalt", nullptr,
         [this] { WriteQuizTask(root_); }},
        // 打印单词卡片: the card options, left by 取消 (the close box and
        // Escape count as OK and open the print window).
        {"ferranquist_list", "ferranquist", {words, "lesson1.txt"}, "KalvoFerranquist",
         &window_kit::kSelectWordFormTable, "btPrintCards", {Leave::Cancel, Leave::Cancel}, "KalvoFerranquist",
         &window_kit::kPrintCardOpFormTable, {}},
        // 开始录制 without a file name: the recorder's refusal.
        {"talbrecht", "talbrecht", {"tmplunportable.txt", "wav", "2", sounds}, "KalvoFerranquist",
         &window_kit::kRecordFileFormTable, "btStartRecord", leaves, "talbrecht", nullptr, {}},
    };
    for (const ButtonDialogRun& run : runs)
        RunButtonDialogs(*view_, bin_, home_, root_ / (std::string(kLearner) + ".KVR"), Environment(false), run);
}

}  // namespace
