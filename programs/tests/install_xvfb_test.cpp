// The suite as `cmake --install` leaves it in a prefix: every program and the
// data builder in <prefix>/bin with their libraries from <prefix>/lib, valid
// desktop entries with their icons, and, on a fresh home under a private X
// server with openbox: the data builder's installation, which the installed
// main program opens to its login window; each program's first window; the
// plain message of a main program started before any data was made; the
// launcher on a desktop without a tray, which says so, ends and writes no
// start-with-login entry. The X rounds skip when Xvfb or openbox is missing.
// Pictures go under the test's home in "screenshots/".
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include <QImage>
#include <QString>

#include "platform/text/gbk.h"
#include "test-support/x11/x_server.h"
#include "test-support/x11/x_view.h"

namespace {

using namespace test_support;
namespace fs = std::filesystem;

const std::vector<int> kDisplays = {87, 88};
constexpr auto kInstallLimit = 300s;
constexpr auto kAppearLimit = 120s;
constexpr auto kExitLimit = 60s;

const char* const kPrograms[] = {"kalvo", "orvenda", "zumbrevalt", "halcyrn", "ombrel", "ferranquist", "talbrecht",
                                 "hollmarsh"};
constexpr const char* kDataBuilder = "kalvo-data";
// The programs a learner starts from the desktop's menu, by their entries' names.
const char* const kMenuEntries[] = {"kalvo.desktop", "ombrel.desktop", "ferranquist.desktop", "orvenda.desktop"};
constexpr int kIconSizes[] = {48, 256};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a command to its end with its output in `log`: its exit code, or none
// when it overran `limit` (it is killed then).
std::optional<int> RunToEnd(const std::vector<std::string>& argv,
                            const std::map<std::string, std::optional<std::string>>& env, const fs::path& log,
                            std::chrono::milliseconds limit) {
    Process process;
    if (!process.Start(argv, env, {}, log)) return std::nullopt;
    if (!PollUntil([&] { return !process.Running(); }, limit)) return std::nullopt;
    return process.ExitCode();
}

// "Key=value" of a desktop entry's main group.
std::string EntryValue(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = std::getenv("HOME");
        prefix_ = home_ / "prefix";
        std::error_code ignored;
        fs::remove_all(prefix_, ignored);
        fs::create_directories(home_ / "logs");
        fs::create_directories(home_ / "screenshots");
        const char* cmake = std::getenv("KALVO_CMAKE");
        const char* build = std::getenv("KALVO_BUILD_DIR");
        if (!cmake || !build) {
            install_error_ = "KALVO_CMAKE or KALVO_BUILD_DIR is not set";
            return;
        }
        const std::optional<int> installed = RunToEnd({cmake, "--install", build, "--prefix", prefix_.string()}, {},
                                                      home_ / "logs" / "install.log", kInstallLimit);
        if (installed != 0)
            install_error_ = "cmake --install failed:\n" + Read(home_ / "logs" / "install.log");
    }

    void SetUp() override { ASSERT_TRUE(install_error_.empty()) << install_error_; }

    static fs::path Bin(const std::string& program) { return prefix_ / "bin" / program; }

    static inline fs::path home_, prefix_;
    static inline std::string install_error_;
};

TEST_F(Installed, EveryProgramAndTheDataBuilderAreInBinWithTheirLibrariesFromThePrefix) {
    const std::string build = fs::weakly_canonical(std::getenv("KALVO_BUILD_DIR")).string();
    const fs::path canonical_prefix = fs::weakly_canonical(prefix_);
    std::vector<std::string> programs(std::begin(kPrograms), std::end(kPrograms));
    programs.push_back(kDataBuilder);
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        ASSERT_EQ(access(Bin(program).c_str(), X_OK), 0) << program << " is not installed into " << prefix_ / "bin";
        const fs::path log = home_ / "logs" / ("ldd-" + program + ".log");
        ASSERT_EQ(RunToEnd({"/usr/bin/ldd", Bin(program).string()}, {}, log, 60s), 0);
        const std::string libraries = Read(log);
        EXPECT_EQ(libraries.find("not found"), std::string::npos) << libraries;
        // Each library as the loader resolves it: the tree's own from the
        // prefix, none from the build folder (the prefix lies below it here).
        bool brambix_from_prefix = false;
        std::istringstream lines(libraries);
        for (std::string line; std::getline(lines, line);) {
            const auto arrow = line.find(" => ");
            const auto address = line.rfind(" (");
            if (arrow == std::string::npos || address == std::string::npos || address < arrow) continue;
            const fs::path resolved = fs::weakly_canonical(line.substr(arrow + 4, address - arrow - 4));
            const bool in_prefix = resolved.string().rfind(canonical_prefix.string() + "/", 0) == 0;
            EXPECT_TRUE(in_prefix || resolved.string().rfind(build + "/", 0) != 0)
                << "a library comes from the build folder: " << line;
            if (resolved.filename() == "libbrambix.so") brambix_from_prefix = in_prefix;
        }
        EXPECT_TRUE(brambix_from_prefix) << libraries;
    }
}

TEST_F(Installed, TheMenuEntriesAreValidAndTheirIconsAreInTheTheme) {
    const bool validator = access("/usr/bin/desktop-file-validate", X_OK) == 0;
    if (!validator) std::cout << "desktop-file-validate is not installed: the entries are not validated\n";
    for (const char* name : kMenuEntries) {
        SCOPED_TRACE(name);
        const fs::path entry = prefix_ / "share" / "applications" / name;
        ASSERT_TRUE(fs::is_regular_file(entry)) << entry << " is not installed";
        if (validator) {
            const fs::path log = home_ / "logs" / (std::string("validate-") + name + ".log");
            EXPECT_EQ(RunToEnd({"/usr/bin/desktop-file-validate", entry.string()}, {}, log, 60s), 0) << Read(log);
            EXPECT_EQ(Read(log).find("error"), std::string::npos) << Read(log);
        }
        const std::string text = Read(entry);
        EXPECT_EQ(EntryValue(text, "Categories"), "Education;Languages;");
        EXPECT_FALSE(EntryValue(text, "Name[zh_CN]").empty());
        EXPECT_FALSE(EntryValue(text, "Comment[zh_CN]").empty());
        EXPECT_EQ(access(Bin(EntryValue(text, "Exec")).c_str(), X_OK), 0) << "Exec names no installed program";
        const std::string icon = EntryValue(text, "Icon");
        ASSERT_FALSE(icon.empty());
        for (int size : kIconSizes) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            const QImage picture(QString::fromStdString(
                (prefix_ / "share" / "icons" / "hicolor" / folder / "apps" / (icon + ".png")).string()));
            EXPECT_EQ(picture.width(), size) << icon << " at " << folder;
            EXPECT_EQ(picture.height(), size) << icon << " at " << folder;
        }
    }
}

// The installed suite on a fresh home: no settings, no installation folder.
class InstalledOnX : public Installed {
protected:
    void SetUp() override {
        Installed::SetUp();
        if (HasFatalFailure()) return;
        if (access(kOpenbox, X_OK) != 0) GTEST_SKIP() << "no window manager for this test: openbox is not installed";
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fresh_ = home_ / "fresh" / test;
        std::error_code ignored;
        fs::remove_all(fresh_, ignored);
        for (const char* folder : {".config", ".local/share", ".cache", "runtime"})
            fs::create_directories(fresh_ / folder);
        fs::permissions(fresh_ / "runtime", fs::perms::owner_all, ignored);
        std::string why;
        server_ = XvfbServer::start(why, {.screen = "1024x768x24", .displays = kDisplays});
        if (!server_) GTEST_SKIP() << "no X server for this test: " << why;
        view_ = std::make_unique<XView>(server_->display());
        ASSERT_TRUE(view_->ok());
        StartOpenbox(openbox_, server_->display(), home_ / "logs" / (test + "-openbox.log"));
        ASSERT_TRUE(PollUntil([&] { return view_->HasWindowManager(); }, 30s)) << "openbox did not come up";
    }
    void TearDown() override {
        openbox_.Kill();
        view_.reset();
        server_.reset();
    }

    // The fresh home's environment; its installation folder is the default one.
    std::map<std::string, std::optional<std::string>> Environment(bool launcher = false) const {
        return {{"HOME", fresh_.string()},
                {"XDG_CONFIG_HOME", (fresh_ / ".config").string()},
                {"XDG_DATA_HOME", (fresh_ / ".local/share").string()},
                {"XDG_CACHE_HOME", (fresh_ / ".cache").string()},
                {"XDG_RUNTIME_DIR", (fresh_ / "runtime").string()},
                {"KALVO_HOME", std::nullopt},
                {"DISPLAY", server_->display()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"KALVO_AUDIO", "null"},
                {"KALVO_TRAY_LAUNCHER", launcher ? std::optional<std::string>{} : std::optional<std::string>{"0"}},
                {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"},
                {"ASAN_OPTIONS", "detect_leaks=0"}};
    }
    fs::path Installation() const { return fresh_ / ".local/share" / "kalvo7"; }

    void MakeData() {
        const fs::path data = fs::path(std::getenv("KALVO_SOURCE_DIR")) / "demo" / "tests" / "data";
        const fs::path log = home_ / "logs" / "kalvo-data.log";
        const std::optional<int> made = RunToEnd(
            {Bin(kDataBuilder).string(), "--ecdict", (data / "ecdict.csv").string(), "--wordnet",
             (data / "wordnet").string()},
            Environment(), log, kInstallLimit);
        ASSERT_EQ(made, 0) << Read(log);
        EXPECT_TRUE(fs::is_regular_file(Installation() / "bookindex.txt")) << Read(log);
    }

    // Starts an installed program and waits for a window of its own with a title
    // (`title` when given); the window, or none when it did not show.
    std::optional<Window> StartUntilWindow(Process& process, const std::string& program,
                                           const std::vector<std::string>& arguments, const std::string& title,
                                           bool launcher = false) {
        std::vector<std::string> argv{Bin(program).string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const fs::path log = home_ / "logs" / (program + ".log");
        if (!process.Start(argv, Environment(launcher), {}, log)) return std::nullopt;
        std::optional<Window> shown;
        PollUntil(
            [&] {
                if (!process.Running()) return true;
                for (const XView::Shown& window : view_->WindowsOf(process.pid()))
                    if (title.empty() || window.title == title) shown = window.window;
                return shown.has_value();
            },
            kAppearLimit);
        return shown;
    }

    bool Ends(Process& process) { return PollUntil([&] { return !process.Running(); }, kExitLimit); }

    fs::path fresh_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XView> view_;
    Process openbox_;
};

TEST_F(InstalledOnX, TheDataBuilderMakesAnInstallationTheMainProgramOpensToItsLogin) {
    ASSERT_NO_FATAL_FAILURE(MakeData());
    std::error_code ignored;
    fs::remove(Installation() / "system" / "tarvinadv.txt", ignored);  // no news window before it
    Process kalvo;
    // After the splash, with no learner yet: the login window.
    const std::optional<Window> login = StartUntilWindow(kalvo, "kalvo", {}, "Kalvo7.0-Dialog");
    ASSERT_TRUE(login) << "no login window; the program's output:\n" << Read(home_ / "logs" / "kalvo.log");
    std::this_thread::sleep_for(1500ms);  // the first paint, after the map
    EXPECT_TRUE(view_->SaveScreen(home_ / "screenshots" / "installed_login.png"));
}

TEST_F(InstalledOnX, EveryProgramShowsItsFirstWindow) {
    ASSERT_NO_FATAL_FAILURE(MakeData());
    for (const char* program : kPrograms) {
        SCOPED_TRACE(program);
        if (std::string_view(program) == "halcyrn") continue;  // no window of its own: the next test
        Process process;
        const std::optional<Window> first = StartUntilWindow(process, program, {}, "");
        EXPECT_TRUE(first) << program << " showed no window; its output:\n"
                           << Read(home_ / "logs" / (std::string(program) + ".log"));
        if (first) std::cout << program << ": a window shows\n";
    }
}

TEST_F(InstalledOnX, BeforeTheDataIsMadeTheMainProgramSaysHowToMakeIt) {
    Process kalvo;
    const std::optional<Window> box = StartUntilWindow(kalvo, "kalvo", {}, "Kalvo7.0");
    ASSERT_TRUE(box) << "no message; the program's output:\n" << Read(home_ / "logs" / "kalvo.log");
    EXPECT_TRUE(view_->IsDialog(*box));
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(view_->SaveScreen(home_ / "screenshots" / "no_installation.png"));
    view_->RequestClose(*box);
    ASSERT_TRUE(Ends(kalvo));
    EXPECT_EQ(kalvo.ExitCode(), 1);
}

TEST_F(InstalledOnX, WithoutATrayTheLauncherSaysSoAndEndsWritingNoLoginEntry) {
    const fs::path autostart = fresh_ / ".config" / "autostart";
    Process by_hand;
    const std::optional<Window> box = StartUntilWindow(by_hand, "halcyrn", {}, "TarvinHalcyrn", true);
    ASSERT_TRUE(box) << "no message; the launcher's output:\n" << Read(home_ / "logs" / "halcyrn.log");
    EXPECT_TRUE(view_->IsDialog(*box));
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(view_->SaveScreen(home_ / "screenshots" / "launcher_no_tray.png"));
    view_->RequestClose(*box);
    ASSERT_TRUE(Ends(by_hand));
    EXPECT_EQ(by_hand.ExitCode(), 0);
    EXPECT_FALSE(fs::exists(autostart)) << "a start-with-login entry was written";

    // Started at login it gives the tray host a while, then ends without a word.
    Process at_login;
    ASSERT_TRUE(at_login.Start({Bin("halcyrn").string(), "--login"}, Environment(true), {},
                               home_ / "logs" / "halcyrn-login.log"));
    ASSERT_TRUE(Ends(at_login));
    EXPECT_EQ(at_login.ExitCode(), 0);
    EXPECT_FALSE(fs::exists(autostart));
}

}  // namespace
