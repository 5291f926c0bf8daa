// The launcher's start: the menu pictures it gives the installation, and the
// program itself (a copy of the built binary in a folder of its own, with menu
// pictures beside it): one launcher at a time, its start-with-login entry, and
// a program of the suite that starts the launcher beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "common/system/suite_programs.h"
#include "platform/presence/presence.h"
#include "platform/process/process.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "programs/halcyrn/launcher_start.h"
#include "programs/halcyrn/messages.h"
#include "programs/halcyrn/tests/launcher_test_support.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using launcher_test::Read;
using launcher_test::Until;
using launcher_test::Write;

bool LauncherRuns() { return platform::presence::window_exists(brambix::kTrayWindowTitle); }

class Start : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ = fs::path(std::getenv("HOME")) / "start" / test;
        fs::remove_all(root_);
        own_ = root_ / "bin";
        install_ = root_ / "kalvo7";
        fs::create_directories(own_);
        fs::create_directories(install_);
        platform::settings::save("kalvo7", "User", "InstallPath", install_.string() + "/");
        platform::settings::registry_delete(platform::settings::kCurrentUser, HalcyrnTexts::kLauncherKey,
                                            HalcyrnTexts::kAutoStartSetting);
        fs::remove(entry_);
    }
    void TearDown() override { EndLauncher(); }

    static void EndLauncher() {
        // A launcher that has just taken its title may not listen yet: ask until it hears.
        Until([] {
            return !LauncherRuns() ||
                   platform::presence::send_message(brambix::kTrayWindowTitle, platform::presence::Message::Close);
        }, 10s);
        EXPECT_TRUE(Until([] { return !LauncherRuns(); }, 20s)) << "the launcher did not end";
    }
    // The built launcher, copied beside menu pictures of its own.
    std::string CopyLauncher() const {
        const fs::path program = own_ / "halcyrn";
        // Copied once: a launcher that has just ended may still hold its file.
        if (!fs::exists(program)) fs::copy_file(std::getenv("HALCYRN_BINARY"), program);
        Write(own_ / "HalcyrnInterface" / "btKalvogroup.bmp", "menu picture");
        return program.string();
    }
    std::string StartLauncher() const {
        const std::string program = CopyLauncher();
        EXPECT_FALSE(LauncherRuns());
        EXPECT_EQ(platform::start_detached(program, {}), platform::kProcessStarted);
        EXPECT_TRUE(Until(LauncherRuns, 20s)) << "the launcher did not start";
        return program;
    }

    fs::path root_, own_, install_;
    const fs::path entry_ = fs::path(std::getenv("XDG_CONFIG_HOME")) / "autostart" / "TrvEnglishHalcyrn.desktop";
};

TEST_F(Start, MenuPicturesAreGivenWhenMissingAndNothingElse) {
    for (const char* name : {"btKalvogroup.bmp", "btKalvogroup-a.bmp", "btArvenny.bmp"})
        Write(own_ / "HalcyrnInterface" / name, std::string("new ") + name);
    Write(own_ / "HalcyrnInterface" / "trv16.ico", "icon");
    Write(own_ / "halcyrn", "program");
    Write(install_ / "halcyrninterface" / "btArvenny.bmp", "old");

    HalcyrnStart::InstallLauncherFiles(own_.string());
    EXPECT_EQ(Read(install_ / "halcyrninterface" / "btKalvogroup.bmp"), "new btKalvogroup.bmp");
    EXPECT_EQ(Read(install_ / "halcyrninterface" / "btKalvogroup-a.bmp"), "new btKalvogroup-a.bmp");
    EXPECT_EQ(Read(install_ / "halcyrninterface" / "btArvenny.bmp"), "old");
    EXPECT_FALSE(fs::exists(install_ / "halcyrninterface" / "btSentavoGroup.bmp"));
    EXPECT_FALSE(fs::exists(install_ / "halcyrninterface" / "trv16.ico"));
    EXPECT_FALSE(fs::exists(install_ / "HalcyrnInterface"));
    EXPECT_FALSE(fs::exists(install_ / "halcyrn"));

    // Started from the installation folder itself, it copies nothing over itself.
    HalcyrnStart::InstallLauncherFiles(install_.string());
    EXPECT_EQ(Read(install_ / "halcyrninterface" / "btArvenny.bmp"), "old");
}

TEST_F(Start, WithoutAnInstallationNothingIsCopied) {
    Write(own_ / "HalcyrnInterface" / "btKalvogroup.bmp", "new");
    platform::settings::remove("kalvo7", "User", "InstallPath");
    HalcyrnStart::InstallLauncherFiles(own_.string());
    platform::settings::save("kalvo7", "User", "InstallPath", (root_ / "missing").string() + "/");
    HalcyrnStart::InstallLauncherFiles(own_.string());
    EXPECT_FALSE(fs::exists(root_ / "missing"));
    EXPECT_TRUE(fs::is_empty(install_));
}

TEST_F(Start, ASecondLauncherEndsAtOnceAndCopiesNothing) {
    const std::string program = StartLauncher();
    // The title is held before the pictures are copied.
    const fs::path picture = install_ / "HalcyrnInterface" / "btKalvogroup.bmp";
    ASSERT_TRUE(Until([&picture] { return Read(picture) == "menu picture"; }, 10s));
    fs::remove(install_ / "HalcyrnInterface" / "btKalvogroup.bmp");

    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::run_and_wait_at_most(program, {}, 20s), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
    EXPECT_FALSE(fs::exists(install_ / "HalcyrnInterface" / "btKalvogroup.bmp"));
    EXPECT_TRUE(LauncherRuns());  // the first one goes on
}

TEST_F(Start, TheFirstStartWritesTheLoginEntryForItsOwnPath) {
    const std::string program = StartLauncher();
    ASSERT_TRUE(Until([this] { return fs::exists(entry_); }, 10s));
    const std::string entry = Read(entry_);
    EXPECT_NE(entry.find("\nExec=\"" + program + "\" \"--login\"\n"), std::string::npos) << entry;
}

TEST_F(Start, AnEntrySwitchedOffIsLeftAlone) {
    platform::settings::registry_write_text(platform::settings::kCurrentUser, HalcyrnTexts::kLauncherKey,
                                            HalcyrnTexts::kAutoStartSetting, "0");
    StartLauncher();
    EXPECT_FALSE(fs::exists(entry_));
    EndLauncher();

    Write(entry_, "[Desktop Entry]\nExec=something else\n");
    StartLauncher();
    EXPECT_EQ(Read(entry_), "[Desktop Entry]\nExec=something else\n");
}

TEST_F(Start, AProgramOfTheSuiteStartsTheLauncherBesideIt) {
    // The quiz, built beside the launcher, ends without a learner after its start has started the launcher.
    ASSERT_FALSE(LauncherRuns());
    platform::settings::save("kalvo7", "User", "name", "230026");
    const std::string quiz = std::getenv("ZUMBREVALT_BINARY");
    ::unsetenv(brambix::kTrayLauncherSwitch);  // the test runs keep it off
    EXPECT_EQ(platform::start_detached(quiz, {}), platform::kProcessStarted);
    ::setenv(brambix::kTrayLauncherSwitch, "0", 1);
    EXPECT_TRUE(Until(LauncherRuns, 30s)) << "no launcher started beside " << quiz;
}

}  // namespace
