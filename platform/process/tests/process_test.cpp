#include "platform/process/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using platform::run_and_wait;
using platform::start_detached;
using Args = std::vector<std::string>;

namespace {

struct ProbeReport {
    int pid = 0, parent = 0, session = 0, descriptors = -1;
    Args arguments;
};

ProbeReport read_report(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    ProbeReport r;
    in >> r.pid >> r.parent >> r.session >> r.descriptors;
    in.get();
    std::size_t length;
    char colon;
    while (in >> length >> std::noskipws >> colon >> std::skipws) {
        std::string argument(length, '\0');
        in.read(argument.data(), static_cast<std::streamsize>(length));
        in.get();
        r.arguments.push_back(argument);
    }
    return r;
}

bool wait_for_file(const fs::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class Process : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::current_path() / "process" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    fs::path file(const std::string& name) const { return dir_ / name; }
    void write_file(const std::string& name, const std::string& text, fs::perms perms) const {
        std::ofstream(file(name), std::ios::binary) << text;
        fs::permissions(file(name), perms);
    }
    // Probe arguments: report file, exit code, delay, then what it should echo.
    Args probe_args(const std::string& report, const std::string& code, int delay_ms, const Args& echo = {}) const {
        Args args{file(report).string(), code, std::to_string(delay_ms)};
        args.insert(args.end(), echo.begin(), echo.end());
        return args;
    }
    fs::path dir_;
};

const std::string kProbe = PROBE_PATH;

}  // namespace

TEST_F(Process, ArgumentsArriveByteExact) {
    const Args echo = {"plain",      "two words", "",          "\"quoted\"", "half\"quote", "back\\slash",
                       "\xC4\xE3\xBA\xC3 \xCA\xC0\xBD\xE7",  // 你好 世界
                       "tab\there",  "line\nbreak", "*.*",     "$HOME",      "; rm -rf x",  "`id`",
                       "  ",         "-"};
    ASSERT_EQ(run_and_wait(kProbe, probe_args("report", "0", 0, echo)), 0);
    EXPECT_EQ(read_report(file("report")).arguments, echo);
}

TEST_F(Process, WaitingReturnsTheExitCode) {
    for (int code : {0, 1, 7, 255}) {
        EXPECT_EQ(run_and_wait(kProbe, probe_args("report", std::to_string(code), 0)), code);
    }
    EXPECT_EQ(run_and_wait(kProbe, probe_args("report", "term", 0)), platform::kProcessEndedBySignal);
    EXPECT_EQ(run_and_wait(kProbe, probe_args("report", "0", 200)), 0);  // blocks until the end
    EXPECT_TRUE(fs::exists(file("report")));
}

TEST_F(Process, DetachedReturnsAtOnceInItsOwnSessionLeavingNoChild) {
    // A descriptor we hold without close-on-exec (a lock file, say) must not reach the program.
    const int held = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(held, 0);

    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(start_detached(kProbe, probe_args("report", "3", 1500, {"a b", ""})), platform::kProcessStarted);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));

    // Nothing of ours is left to reap: no zombie now, none later.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    ASSERT_TRUE(wait_for_file(file("report"), std::chrono::seconds(20)));
    const ProbeReport report = read_report(file("report"));
    EXPECT_NE(report.session, static_cast<int>(::getsid(0)));  // a session of its own, not ours
    EXPECT_NE(report.parent, static_cast<int>(::getpid()));
    EXPECT_EQ(report.descriptors, 0);
    EXPECT_EQ(report.arguments, (Args{"a b", ""}));
    ::close(held);
}

TEST_F(Process, WaitedProgramStaysInOurSessionWithoutOurDescriptors) {
    const int held = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(run_and_wait(kProbe, probe_args("report", "0", 0)), 0);
    const ProbeReport report = read_report(file("report"));
    EXPECT_EQ(report.session, static_cast<int>(::getsid(0)));
    EXPECT_EQ(report.parent, static_cast<int>(::getpid()));
    EXPECT_EQ(report.descriptors, 0);
    ::close(held);
}

TEST_F(Process, FailuresComeBackAsCodes) {
    write_file("readonly", "#!/bin/sh\nexit 0\n", fs::perms::owner_read | fs::perms::owner_write);
    // Executable but no program: refused, never handed to a shell.
    write_file("garbage", "echo shell ran > " + file("shell-ran").string() + "\n", fs::perms::owner_all);
    fs::create_directory(file("folder"));

    struct Case {
        std::string program;
        Args arguments;
        int result;
    } cases[] = {
        {file("absent").string(), {}, platform::kProgramMissing},
        {file("absent/inner").string(), {}, platform::kProgramMissing},
        {"kalvo-no-such-program", {}, platform::kProgramMissing},
        {file("readonly").string(), {}, platform::kProgramNotExecutable},
        {file("folder").string(), {}, platform::kProgramNotExecutable},
        {file("garbage").string(), {}, platform::kProgramNotExecutable},
        {"", {}, platform::kProcessBadArgument},
        {kProbe, {file("report").string(), "0", "0", std::string("nul\0inside", 10)}, platform::kProcessBadArgument},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run_and_wait(c.program, c.arguments), c.result) << c.program;
        EXPECT_EQ(start_detached(c.program, c.arguments), c.result) << c.program;
    }
    EXPECT_FALSE(fs::exists(file("shell-ran")));
    EXPECT_FALSE(fs::exists(file("report")));
}

TEST_F(Process, BareNamesAreFoundOnPath) {
    fs::create_directory(file("bin"));
    fs::create_symlink(kProbe, file("bin") / "kalvo-probe");
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ("/nonexistent:" + file("bin").string()).c_str(), 1);
    const int result = run_and_wait("kalvo-probe", probe_args("report", "5", 0, {"x"}));
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(result, 5);
    EXPECT_EQ(read_report(file("report")).arguments, Args{"x"});
}

TEST_F(Process, SuiteProgramNamesMapToTheInstallationFolder) {
    const std::string folder = dir_.string();
    write_file("kalvo", "", fs::perms::owner_all);
    fs::create_directory(file("Tools"));
    write_file("Tools/Halcyrn", "", fs::perms::owner_all);

    struct Case {
        std::string folder, name, path;
    } cases[] = {
        {folder, "kalvo.exe", folder + "/kalvo"},
        {folder + "/", "kalvo.exe", folder + "/kalvo"},
        {folder, "KALVO.EXE", folder + "/kalvo"},
        {folder, "Kalvo.Exe", folder + "/kalvo"},
        {folder, "kalvo", folder + "/kalvo"},
        {folder, "orvenda.exe", folder + "/orvenda"},  // missing: the binary's name
        {folder, "ombrel.exe.exe", folder + "/ombrel.exe"},
        {folder, "tools\\halcyrn.exe", folder + "/Tools/Halcyrn"},  // existing names matched without case
        {folder, "sub/tool.EXE", folder + "/sub/tool"},
        {folder, "/opt/x/halcyrn.exe", "/opt/x/halcyrn"},
        {"", "kalvo.exe", "./kalvo"},  // never a bare name that PATH would pick up
        {folder, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::suite_program_path(c.folder, c.name), c.path) << c.folder << " + " << c.name;
    }
}

TEST_F(Process, SuiteProgramRunsFromTheInstallationFolder) {
    fs::create_symlink(kProbe, file("zumbrevalt"));
    const std::string program = platform::suite_program_path(dir_.string(), "Zumbrevalt.exe");
    EXPECT_EQ(run_and_wait(program, probe_args("report", "0", 0, {"AutoTest"})), 0);
    EXPECT_EQ(read_report(file("report")).arguments, Args{"AutoTest"});
}

// A sibling is taken from beside our own executable before the installation folder.
TEST_F(Process, SiblingProgramRunsFromTheFolderOfOurOwnExecutable) {
    const std::string own = platform::own_program_folder();
    ASSERT_FALSE(own.empty());
    // The probe is built beside this test program.
    EXPECT_TRUE(fs::equivalent(fs::path(own), fs::path(PROBE_PATH).parent_path()));

    const std::string name = "sibling-stub-" + std::to_string(::getpid());
    const fs::path beside = fs::path(own) / name;
    fs::create_symlink(kProbe, beside);
    fs::create_symlink(kProbe, file(name));
    struct RemoveStub {
        fs::path path;
        ~RemoveStub() { std::error_code ignored; fs::remove(path, ignored); }
    } remove_stub{beside};

    const std::string program = platform::sibling_program_path(dir_.string(), name + ".exe");
    EXPECT_EQ(program, beside.string());
    EXPECT_EQ(run_and_wait(program, probe_args("report", "0", 0, {"Evaluate"})), 0);
    EXPECT_EQ(read_report(file("report")).arguments, Args{"Evaluate"});

    // Missing beside us: the installation folder's; a name with a folder part is taken as it stands.
    fs::remove(beside);
    EXPECT_EQ(platform::sibling_program_path(dir_.string(), name + ".exe"), file(name).string());
    EXPECT_EQ(platform::sibling_program_path(dir_.string(), "sub\\" + name), file("sub/" + name).string());
    EXPECT_EQ(platform::sibling_program_path(dir_.string(), ""), "");
}

// An opener is watched for a moment: a quick failure comes back, a long run counts as started.
TEST_F(Process, WatchedStartReportsQuickFailuresOnly) {
    using namespace std::chrono_literals;
    EXPECT_EQ(platform::start_watched(kProbe, probe_args("failed", "3", 0), 2s), 3);
    EXPECT_EQ(platform::start_watched(kProbe, probe_args("ok", "0", 0), 2s), platform::kProcessStarted);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::start_watched(kProbe, probe_args("slow", "5", 3000), 200ms), platform::kProcessStarted);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_EQ(platform::start_watched(file("missing").string(), {}, 200ms), platform::kProgramMissing);
}

TEST_F(Process, BoundedWaitEndsAnOverrunningProgramWithItsChildren) {
    using namespace std::chrono_literals;
    EXPECT_EQ(platform::run_and_wait_at_most(kProbe, probe_args("quick", "4", 0), 5s), 4);
    EXPECT_EQ(platform::run_and_wait_at_most(kProbe, probe_args("term", "term", 0), 5s),
              platform::kProcessEndedBySignal);
    EXPECT_EQ(platform::run_and_wait_at_most(file("missing").string(), {}, 5s), platform::kProgramMissing);

    // A hung shell with a child of its own: both go when the time is up, and
    // neither writes its file afterwards.
    write_file("hang",
               "#!/bin/sh\n(sleep 2; echo child > '" + file("child-ran").string() + "') &\nsleep 2\necho parent > '" +
                   file("parent-ran").string() + "'\n",
               fs::perms::owner_all);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::run_and_wait_at_most(file("hang").string(), {}, 300ms), platform::kProcessTimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1800ms);
    std::this_thread::sleep_for(2500ms);
    EXPECT_FALSE(fs::exists(file("child-ran")));
    EXPECT_FALSE(fs::exists(file("parent-ran")));
}
