// The strip's CPU time while it shows words, against an idle frameless window.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "demo/installation.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/settings/settings.h"
#include "test-support/x11/x_server.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWarmUpSeconds = 3;
constexpr double kBarPercent = 1.0;

// User and system time of a process in seconds, from /proc.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses and may itself hold spaces or
    // brackets. Searching for the last ')' finds its true end, so the fields after it can be split
    // at spaces.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    // The text now starts at field 3, so skipping 11 fields leaves user time (14) and system time
    // (15) next.
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    long user = 0, system = 0;
    fields >> user >> system;
    // Both times are in clock ticks. At 100 ticks a second, 30 user and 20 system ticks make 0.5
    // seconds.
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// The parent gets the child's process id back at once; the child goes on below and turns into the
// program named by argv[0]. It inherits the environment, so variables for it must be set before
// this call.
pid_t start(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the argument list by this null pointer.
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit ends the child without running the parent's exit
    // handlers or writing out its copied stdio buffers a second time.
    _exit(127);
}

// The share of one core a process used over `seconds`, after a warm-up.
double share_of_core(pid_t pid, int seconds) {
    std::this_thread::sleep_for(std::chrono::seconds(kWarmUpSeconds));
    const double before = cpu_seconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double after = cpu_seconds(pid);
    // The real elapsed time is measured because a sleep may last longer than asked. With 0.3 s of
    // CPU time over 60 s the result is 0.5 percent; -1 stands for a process whose times could not
    // be read.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return before < 0 || after < 0 ? -1 : 100.0 * (after - before) / wall;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    // waitpid returns 0 while the child still runs, so this gives it up to 50 waits of 100 ms,
    // about 5 seconds, to end on SIGTERM before force is used.
    for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// The baseline: a frameless window without timers.
int run_baseline(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    window.resize(400, 60);
    window.show();
    return application.exec();
}

// Builds a private home and installation under root and points the environment at them. Both
// measured processes inherit these variables, so this must run before they are started. On
// failure, error holds the message that main prints.
bool prepare(const fs::path& root, std::string& error) {
    const fs::path home = root / "home";
    fs::create_directories(home / ".config");
    fs::create_directories(home / ".local/share");
    fs::create_directories(home / "runtime");
    // The XDG rules ask for a runtime folder that its owner alone can enter.
    fs::permissions(home / "runtime", fs::perms::owner_all);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    const fs::path installation = root / "kalvo7";
    setenv("KALVO_HOME", installation.c_str(), 1);
    setenv("KALVO_AUDIO", "null", 1);
    if (!demo::build_fixture_installation(installation.string(), 40, KALVO_DEFAULT_SKIN_DIR, error)) return false;
    const fs::path learner = installation / "bench.kvr";
    fs::create_directories(learner);
    // The book is opened by its bare name, so the working directory has to be bdclib first.
    fs::current_path(installation / "bdclib");
    const int words = caddock::vcOpenBookIdxAndReturnNum("1b0");
    caddock::vcCloseBookIdx();
    if (words <= 0) {
        error = "the demo book 1b0 has no index";
        return false;
    }
    caddock::fixtures::LearnerBook records;
    // One tag per word, running through 0 to 5 again and again: word 7 gets tag 1.
    for (int w = 0; w < words; ++w) records.tags.push_back(static_cast<caddock::WordTag>(w % 6));
    if (!caddock::fixtures::write_learner_book(learner.string(), "1b0", records)) {
        error = "cannot write the learner's records";
        return false;
    }
    namespace settings = platform::settings;
    // The saves are chained with &&, so after the first failure the remaining ones are skipped and
    // a single message covers them all.
    bool ok = settings::save("kalvo7", "User", "name", "bench") && settings::save("kalvo7", "bench.kvr", "DefaultBook", "1b0") &&
              settings::save("orvenda", "bench.kvr", "HintOrvenda", "0");
    for (const char* key : {"WordSound", "SpellSound", "MeanSound", "SentenceSound"})
        ok = ok && settings::save("orvenda7", "BdcSettings", key, "-1");
    ok = ok && settings::save("orvenda7", "BdcSettings", "StayTime", " 2000") &&
         settings::save("orvenda7", "BdcSettings", "StartupMode", "ByGroup");
    if (!ok) error = "cannot write the settings";
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The benchmark starts itself again as the baseline. That copy has to branch off here, before
    // it would build a second installation and X server.
    if (argc > 1 && std::string(argv[1]) == "--baseline") return run_baseline(argc, argv);
    // atoi yields 0 for text that is not a number, and max lifts that to one second, so the
    // measured time is never zero.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const fs::path root = fs::temp_directory_path() / ("strip-idle-" + std::to_string(getpid()));
    std::string error;
    if (!prepare(root, error)) {
        std::fprintf(stderr, "strip-idle: %s\n", error.c_str());
        return 1;
    }
    auto server = test_support::XvfbServer::start(error);
    if (!server) {
        std::fprintf(stderr, "strip-idle: no X server: %s\n", error.c_str());
        return 1;
    }
    // Set before the two starts, so that both windows open on the private X server. Without
    // WAYLAND_DISPLAY they are not drawn to the desktop session of whoever runs this.
    setenv("DISPLAY", server->display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");

    char self[4096] = {};
    // readlink writes no terminating zero. The cleared array and the one byte held back provide
    // it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    const pid_t strip = start({ORVENDA_BINARY});
    const pid_t baseline = start({self, "--baseline"});
    std::printf("measuring %d s of each on %s ...\n", seconds, server->display().c_str());
    std::fflush(stdout);
    double strip_share = -1, baseline_share = -1;
    // Both processes are measured over the same stretch of time, so other load on the machine
    // touches them alike. The thread writes baseline_share, which may be read only after the join.
    std::thread other([&] { baseline_share = share_of_core(baseline, seconds); });
    strip_share = share_of_core(strip, seconds);
    other.join();
    int status = 0;
    // This has to be asked before stop. A child that has ended but was not yet waited for still
    // has its stat entry, so its share alone would not show that it died.
    const bool strip_alive = waitpid(strip, &status, WNOHANG) == 0;
    stop(strip);
    stop(baseline);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    if (!strip_alive || strip_share < 0) {
        std::fprintf(stderr, "strip-idle: orvenda ended before the measurement did\n");
        return 1;
    }
    std::printf("orvenda showing words: %.2f%% of one core\n", strip_share);
    std::printf("frameless window without timers: %.2f%% of one core\n", baseline_share);
    // The verdict is printed only; the exit status is 0 whether or not the bar is met.
    std::printf("bar: the strip under %.0f%%: %s\n", kBarPercent, strip_share < kBarPercent ? "met" : "NOT met");
    return 0;
}
