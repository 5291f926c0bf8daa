// The notebook-in-use flags: written to the settings and "kalvo4.ini", and a
// "yes" that counts only while a main program runs. The main program of these
// tests is a child process holding its presence title, killed the way a crash
// ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/presence/presence.h"
#include "programs/common/notebook_in_use.h"
#include "programs/common/settings.h"

namespace {

constexpr const char* kFolder = "ann.KVR";

std::string Flag(int n) { return LearnerSettings(kFolder).Get(LearnerSettings::NotebookInUseKey(n), "unset"); }
std::string IniFlag(int n) { return LearnerIni::ReadValue(kFolder, LearnerSettings::NotebookInUseKey(n), "unset"); }

// A process holding the main program's title until it is killed.
struct MainProgram {
    pid_t pid = -1;
    MainProgram() {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            std::error_code error;
            auto held = platform::presence::Registration::create(NotebookInUse::kMainProgramTitle, error);
            const char c = held ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            for (;;) ::pause();
        }
        char c = 0;
        ::close(ready[1]);
        if (::read(ready[0], &c, 1) != 1 || c != 'y') pid = -1;
        ::close(ready[0]);
    }
    void Crash() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~MainProgram() { Crash(); }
};

TEST(NotebookInUse, MarksGoToTheSettingsAndTheIniFile) {
    ASSERT_TRUE(NotebookInUse::MarkAll(kFolder, true));
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ(Flag(n), "yes") << n;
        EXPECT_EQ(IniFlag(n), "yes") << n;
    }
    ASSERT_TRUE(NotebookInUse::MarkAll(kFolder, false));
    ASSERT_TRUE(NotebookInUse::Mark(kFolder, 3, true));
    EXPECT_EQ(Flag(3), "yes");
    EXPECT_EQ(IniFlag(3), "yes");
    EXPECT_EQ(Flag(4), "no");
    // Only the twenty notebooks have flags.
    EXPECT_FALSE(NotebookInUse::Mark(kFolder, 20, true));
    EXPECT_FALSE(NotebookInUse::Mark(kFolder, -1, true));
    EXPECT_EQ(Flag(20), "unset");
}

TEST(NotebookInUse, AYesCountsOnlyWhileAMainProgramRuns) {
    struct Case {
        const char* stored;
        bool running;
        bool in_use;
        const char* after;
    };
    const Case cases[] = {
        {"yes", true, true, "yes"},
        {"yes", false, false, "no"},  // left by a program that ended: reset and ignored
        {"no", true, false, "no"},
        {"no", false, false, "no"},
        {"yesterday", true, true, "yesterday"},  // the readers look at the start only
        {"YES", true, false, "YES"},
    };
    for (const Case& c : cases) {
        LearnerSettings(kFolder).Save(LearnerSettings::NotebookInUseKey(7), c.stored);
        MainProgram main;
        if (c.running) {
            ASSERT_GT(main.pid, 0);
        } else {
            main.Crash();
        }
        EXPECT_EQ(NotebookInUse::IsInUse(kFolder, 7), c.in_use) << c.stored << c.running;
        EXPECT_EQ(Flag(7), c.after) << c.stored << c.running;
    }
}

TEST(NotebookInUse, AMainProgramThatCrashedLeavesNoNotebookRefused) {
    MainProgram main;
    ASSERT_GT(main.pid, 0);
    ASSERT_TRUE(NotebookInUse::MarkAll(kFolder, true));
    EXPECT_TRUE(NotebookInUse::IsInUse(kFolder, 0));
    EXPECT_TRUE(NotebookInUse::IsInUse(kFolder, 19));
    main.Crash();  // its unload never ran: every flag still reads "yes"
    EXPECT_EQ(Flag(0), "yes");
    EXPECT_FALSE(NotebookInUse::IsInUse(kFolder, 0));
    EXPECT_FALSE(NotebookInUse::IsInUse(kFolder, 19));
    EXPECT_EQ(Flag(0), "no");
    EXPECT_EQ(IniFlag(0), "no");
    EXPECT_EQ(Flag(1), "yes");  // untouched until someone asks about it
    EXPECT_FALSE(NotebookInUse::IsInUse(kFolder, 20));
}

}  // namespace
