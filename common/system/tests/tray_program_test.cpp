/*
 * Starts a small shell script in place of the tray program and watches for the marker file it
 * writes. The fixture prepares the script, the marker path and the environment switch; the tests
 * then vary the window, the switch and the command. Since the program runs detached, a start is
 * proved by polling for the marker and not by the return value alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/system/launch.h"
#include "common/system/suite_programs.h"
#include "platform/presence/presence.h"

namespace fs = std::filesystem;
using namespace brambix;

namespace {

class TrayProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The blank in the folder name makes the quoting in command() matter: unquoted, the path
        // would split into two arguments.
        folder_ = fs::path(std::getenv("HOME")) / "tray program";
        // Clears the marker of the previous test, which would otherwise count as a start.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        marker_ = folder_ / "started";
        // The file is named "halcyrn" while command() asks for "Halcyrn.exe", so a start also
        // proves that the suite's program name is mapped to the file on disk.
        fs::path program = folder_ / "halcyrn";
        std::ofstream(program) << "#!/bin/sh\necho \"$@\" > '" << marker_.string() << "'\n";
        fs::permissions(program, fs::perms::owner_all);
        ::unsetenv(kTrayLauncherSwitch);  // the test runs keep it off
    }
    // Switches the launcher off again, so that tests outside this fixture start nothing.
    void TearDown() override { ::setenv(kTrayLauncherSwitch, "0", 1); }
    // Polls every 10 ms and returns as soon as the marker exists. When a test expects no start,
    // the whole wait is spent, which is why those tests pass only 300 ms.
    bool started_within(std::chrono::milliseconds wait) {
        auto deadline = std::chrono::steady_clock::now() + wait;
        while (!fs::exists(marker_)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    std::string command() const { return "\"" + (folder_ / "Halcyrn.exe").string() + "\""; }

    fs::path folder_, marker_;
};

TEST_F(TrayProgram, StartsWhileNoTrayWindowExists) {
    EXPECT_EQ(suite_window_handle(kTrayWindowTitle), 0);
    EXPECT_EQ(vcStartHalcyrn(command()), system_detail::kStartedResult);
    EXPECT_TRUE(started_within(std::chrono::seconds(10)));
}

TEST_F(TrayProgram, AnExistingTrayWindowIsReturnedAndNothingStarts) {
    std::error_code error;
    auto tray = platform::presence::Registration::create(kTrayWindowTitle, error);
    ASSERT_TRUE(tray) << error.message();
    std::intptr_t handle = suite_window_handle(kTrayWindowTitle);
    // The handle is a title hash with bit 0x100 set, so it is at least 256 and cannot be mistaken
    // for 0, the answer for no window.
    EXPECT_GT(handle, 31);
    EXPECT_EQ(vcStartHalcyrn(command()), handle);
    EXPECT_FALSE(started_within(std::chrono::milliseconds(300)));
    // Dropping the registration makes the window vanish, and the lookup must notice at once.
    tray.reset();
    EXPECT_EQ(suite_window_handle(kTrayWindowTitle), 0);
}

// Only the exact value "0" blocks the start, and it reports the same code as a missing program.
// With "1" the program starts as if the switch were unset.
TEST_F(TrayProgram, SwitchedOffNothingStarts) {
    ::setenv(kTrayLauncherSwitch, "0", 1);
    EXPECT_EQ(vcStartHalcyrn(command()), system_detail::kStartFileNotFound);
    EXPECT_FALSE(started_within(std::chrono::milliseconds(300)));
    ::setenv(kTrayLauncherSwitch, "1", 1);
    EXPECT_EQ(vcStartHalcyrn(command()), system_detail::kStartedResult);
    EXPECT_TRUE(started_within(std::chrono::seconds(10)));
}

TEST_F(TrayProgram, AMissingProgramReportsItsStartFailure) {
    EXPECT_EQ(vcStartHalcyrn((folder_ / "missing" / "halcyrn.exe").string()), system_detail::kStartFileNotFound);
    // An empty command yields no arguments and is answered before any start is tried.
    EXPECT_EQ(vcStartHalcyrn(""), system_detail::kStartFileNotFound);
}

TEST(OutsideComponents, NothingToDo) {
    EXPECT_EQ(vcIfArvenny5Running(), 0);
    EXPECT_EQ(vcMakeSureGenieCharacterExist(), 0);
}

}  // namespace
