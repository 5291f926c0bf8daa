// The dictionary program's start against the main program's, each under the
// same private X server on the demo installation, and the dictionary's peak
// memory after 100 searches of each kind. See README.md.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings/settings.h"
#include "test-support/x11/x_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The defaults stand for a failed run: they are returned as they are when the pipe can't be made,
// and kept when the probe prints no full line.
struct Outcome {
    double milliseconds = -1;  // until the probe's first line
    std::vector<std::string> lines;
};

// Runs a probe with the environment, timing it from the start to its first
// line; the rest of its output is kept. -1 when it never answers.
Outcome Run(const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& env) {
    int out[2];
    if (pipe(out) != 0) return {};
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // These hold pointers into args and environment, so both vectors must be complete before the
    // pointers are taken and stay unchanged until execve.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = env;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Taken before the fork, so process creation and the loading of libraries count as part of the
    // start.
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDERR_FILENO);
        close(out[0]);
        execve(program.c_str(), argv.data(), envp.data());
        // _exit leaves without flushing the stdio buffers copied from the parent, which would
        // print their text twice. The parent then reads no line and the time stays -1.
        _exit(127);
    }
    // The parent's copy of the write end must go, or read would never report the end of the
    // output.
    close(out[1]);
    Outcome outcome;
    std::string pending;
    char buffer[256];
    ssize_t got;
    // A read can end in the middle of a line, so the unfinished tail waits in pending. "answ"
    // followed by "ered\n" gives one line, timed when its line end arrives.
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            if (outcome.lines.empty())
                outcome.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            outcome.lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    close(out[0]);
    // Reaps the probe, so the next run starts only after this one has ended.
    waitpid(pid, nullptr, 0);
    return outcome;
}

// For an even count this is the upper of the two middle values: index 2 of four. No values gives
// -1, as in Outcome.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

// Exits with 2 when something needed for the measurement is missing. A missed bar is only printed
// and leaves the exit code at 0.
int main(int argc, char** argv) {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string installation =
        argc > 1 ? argv[1] : data_home ? std::string(data_home) + "/kalvo7" : std::string(home ? home : "") + "/.local/share/kalvo7";
    // Text that isn't a number reads as 0 and is raised to one run.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (!fs::exists(fs::path(installation) / "dictlib" / "sorvec.idx")) {
        std::fprintf(stderr, "no demo installation at %s (scripts/run makes it)\n", installation.c_str());
        return 2;
    }
    if (access(test_support::kXvfb, X_OK) != 0) {
        std::fprintf(stderr, "%s is not installed\n", test_support::kXvfb);
        return 2;
    }
    // A private settings store and runtime folder: the learner's own are left alone.
    char scratch_template[] = "/tmp/dict-start-XXXXXX";
    // mkdtemp fills in the X's in place, so scratch points into scratch_template.
    const char* scratch = mkdtemp(scratch_template);
    if (!scratch) return 2;
    const std::string config = std::string(scratch) + "/config", runtime = std::string(scratch) + "/runtime";
    fs::create_directories(config);
    fs::create_directories(runtime);
    chmod(runtime.c_str(), 0700);
    // Set in this process too, and before the two saves below, so that they write to the private
    // store the probes will read.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    platform::settings::save("ombrel", "ombrelTip", "StartupTip", "0");  // start-up tips off
    platform::settings::save("kalvo7", "User", "InstallPath", installation + "/");

    std::string why;
    const auto server = test_support::XvfbServer::start(why, {.screen = "1280x800x24"});
    if (!server) {
        std::fprintf(stderr, "Xvfb did not start: %s\n", why.c_str());
        return 2;
    }
    // execve gets exactly this list, so the probes inherit nothing else from the calling shell.
    std::vector<std::string> env{"DISPLAY=" + server->display(), "XDG_CONFIG_HOME=" + config, "XDG_RUNTIME_DIR=" + runtime,
                                 "KALVO_HOME=" + installation, "KALVO_AUDIO=null", "QT_QPA_PLATFORM=xcb",
                                 "HOME=" + std::string(home ? home : "/tmp"), "ASAN_OPTIONS=detect_leaks=0"};
    if (const char* path = std::getenv("PATH")) env.push_back("PATH=" + std::string(path));

    std::vector<double> ombrel_times, kalvo_times;
    // The two programs take turns, so a slow spell of the machine falls on both. Runs without an
    // answer are left out, and the printed count shows how many remain.
    for (int run = 0; run < runs; ++run) {
        const Outcome kalvo = Run(KALVO_PROBE, {}, env);
        const Outcome ombrel = Run(OMBREL_PROBE, {}, env);
        if (kalvo.milliseconds >= 0) kalvo_times.push_back(kalvo.milliseconds);
        if (ombrel.milliseconds >= 0) ombrel_times.push_back(ombrel.milliseconds);
    }
    const double ombrel_ms = Median(ombrel_times), kalvo_ms = Median(kalvo_times);
    std::printf("ombrel: start to its window answering a typed word: %.0f ms (median of %zu)\n", ombrel_ms,
                ombrel_times.size());
    std::printf("kalvo: start to its first window after the splash:   %.0f ms (median of %zu)\n", kalvo_ms,
                kalvo_times.size());
    if (ombrel_ms > 0 && kalvo_ms > 0) std::printf("ratio ombrel / kalvo: %.2f\n", ombrel_ms / kalvo_ms);
    std::printf("bar: ombrel under 1000 ms: %s\n", ombrel_ms > 0 && ombrel_ms < 1000 ? "met" : "missed");

    // A run of its own, whose start time doesn't enter the medians.
    const Outcome memory = Run(OMBREL_PROBE, {"--searches", "100"}, env);
    long peak_kb = -1;
    std::string steps;
    for (const std::string& line : memory.lines) {
        if (line.rfind("vmhwm ", 0) != 0) continue;
        // "vmhwm words 81920" has its last blank at 11, so the peak is 81920 kB and the name is
        // the 5 characters from 6: "  after words: 80 MB". The peak never falls within a process,
        // so the last line read holds the highest.
        const std::size_t blank = line.rfind(' ');
        peak_kb = std::atol(line.c_str() + blank + 1);
        steps += "  after " + line.substr(6, blank - 6) + ": " + std::to_string(peak_kb / 1024) + " MB\n";
    }
    // The bar is 150 * 1024 = 153600 kB. Without any vmhwm line the peak is still -1 and counts as
    // missed.
    std::printf("ombrel: peak resident memory (VmHWM) after the start and 100 searches of each kind: %.1f MB (bar 150 MB: %s)\n",
                peak_kb / 1024.0, peak_kb > 0 && peak_kb < 150 * 1024 ? "met" : "missed");
    std::printf("%s", steps.c_str());

    std::error_code ignored;
    // With an error code the removal doesn't throw, so a folder that can't be deleted doesn't
    // spoil the finished measurement.
    fs::remove_all(scratch, ignored);
    return 0;
}
