// The dictionary's capture latency: the real program and a window of 200
// English words under a private X server (with RECORD), D-Bus session and
// accessibility bus. The pointer is moved onto each word by XTest; the bench
// takes the time from the pointer's rest to the finger window's map (a
// MapNotify seen on the root) and, from the program's trace, to the capture
// step that fired (the resting wait). It prints both, the time beyond the
// wait, their ratio and the 50th and 99th percentiles, for the shortest delay
// and the default one, and the program's peak memory.
//
// bench_capture_latency [installation] (default ~/.local/share/kalvo7)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/keys/tests/x_test_support.h"
#include "platform/settings/settings.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kInSession = "BENCH_CAPTURE_IN_SESSION";
constexpr const char* kSessionRunner = "/usr/bin/dbus-run-session";
constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

const char* const kWords[] = {
    "about", "above", "accept", "across", "action", "active", "actual", "admit", "adult", "affect", "afraid", "after",
    "again", "agree", "ahead", "allow", "almost", "alone", "along", "always", "amount", "anger", "animal", "answer",
    "anyone", "appear", "apple", "area", "argue", "arm", "army", "around", "arrive", "art", "article", "artist",
    "attack", "author", "avoid", "away", "baby", "back", "bad", "bag", "ball", "bank", "bar", "base", "beat",
    "beautiful", "because", "become", "bed", "before", "begin", "behind", "believe", "best", "better", "between",
    "beyond", "big", "bill", "bird", "black", "blood", "blue", "board", "body", "book", "born", "both", "box", "boy",
    "break", "bring", "brother", "budget", "build", "business", "buy", "call", "camera", "campaign", "cancer",
    "capital", "car", "card", "care", "career", "carry", "case", "catch", "cause", "cell", "center", "central",
    "century", "certain", "chair", "chance", "change", "charge", "check", "child", "choice", "choose", "church",
    "citizen", "city", "civil", "claim", "class", "clear", "close", "coach", "cold", "college", "color", "come",
    "common", "company", "compare", "concern", "control", "cost", "country", "couple", "course", "court", "cover",
    "create", "crime", "cultural", "culture", "cup", "current", "customer", "cut", "dark", "data", "daughter", "dead",
    "deal", "death", "debate", "decade", "decide", "deep", "defense", "degree", "democrat", "describe", "design",
    "despite", "detail", "develop", "die", "differ", "dinner", "direction", "discover", "discuss", "disease",
    "doctor", "dog", "door", "down", "draw", "dream", "drive", "drop", "drug", "during", "early", "east", "easy",
    "eat", "economy", "edge", "effect", "effort", "eight", "either", "election", "else", "employee", "end", "energy",
    "enjoy", "enough", "enter", "entire", "evening", "event", "ever", "every", "evidence", "exactly", "example",
};

struct Sample {
    double latency_ms, rest_ms;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p / 100.0 * values.size()));
    return values[i];
}

long long NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// A child process with its standard output (or error) read line by line.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string buffer;
    bool ReadLine(std::string& line, int timeout_ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            if (const auto nl = buffer.find('\n'); nl != std::string::npos) {
                line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                return true;
            }
            const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
            if (left <= 0) return false;
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) return false;
            char chunk[4096];
            const ssize_t n = read(out, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
        pid = -1;
        out = -1;
    }
};

Child Spawn(const std::vector<std::string>& argv, bool read_stderr) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fds[1], read_stderr ? STDERR_FILENO : STDOUT_FILENO);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipe_fds[1]);
    Child child;
    child.pid = pid;
    child.out = pipe_fds[0];
    return child;
}

long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Waits for a MapNotify of a window other than the ones to ignore; its time.
bool WaitForMap(Display* display, int timeout_ms, long long& at_us) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < end) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                at_us = NowUs();
                return true;
            }
        }
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, 2);
    }
    return false;
}

// The whole screen as a picture under the home folder, a moment after the map.
void SaveScreen(Display* display, const char* name) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return;
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) picture.setPixel(x, y, XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    const char* home = std::getenv("HOME");
    const std::string path = std::string(home ? home : "/tmp") + "/" + name;
    if (picture.save(QString::fromStdString(path))) std::printf("screen saved to %s\n", path.c_str());
}

void Drain(Display* display) {
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

int RunDelay(const std::string& installation, int delay_mode, const std::map<std::string, std::pair<int, int>>& places,
             test_support::FakeKeyboard& pointer, Display* display) {
    platform::settings::save("NewOmbrel", "Settings", "DelayMode", std::to_string(delay_mode));
    platform::settings::save("NewOmbrel", "Settings", "SoonSound", "0");
    platform::settings::save("NewOmbrel", "Settings", "ShowToolBar", "1");
    platform::settings::save("NewOmbrel", "Settings", "Minimize", "1");  // the main window off the words
    platform::settings::save("ombrel", "ombrelTip", "StartupTip", "0");
    setenv("KALVO_HOME", installation.c_str(), 1);
    setenv("OMBREL_CAPTURE_TRACE", "1", 1);
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    pointer.move_pointer(995, 715);
    Child program = Spawn({BENCH_OMBREL}, true);
    std::this_thread::sleep_for(std::chrono::seconds(6));  // the splash and the load
    Drain(display);
    std::string line;
    while (program.ReadLine(line, 10)) {
    }

    std::vector<Sample> samples;
    int missed = 0;
    for (const auto& [word, place] : places) {
        pointer.move_pointer(995, 715);  // off the words: the finger window goes
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        Drain(display);
        while (program.ReadLine(line, 1)) {
        }
        pointer.move_pointer(place.first, place.second);
        const long long rest = NowUs();
        long long mapped = 0;
        if (!WaitForMap(display, 3000, mapped)) {
            ++missed;
            continue;
        }
        long long fired = 0;
        while (program.ReadLine(line, 200))
            if (line.rfind("capture ", 0) == 0) {
                fired = std::atoll(line.c_str() + 8);
                break;
            }
        if (fired == 0) {
            ++missed;
            continue;
        }
        samples.push_back({(mapped - rest) / 1000.0, (fired - rest) / 1000.0});
        if (samples.size() == 1 && delay_mode == 2) SaveScreen(display, "capture-latency.png");
    }
    const long peak = PeakKilobytes(program.pid);
    program.Stop();

    std::vector<double> latency, rest, beyond, ratio;
    for (const Sample& s : samples) {
        latency.push_back(s.latency_ms);
        rest.push_back(s.rest_ms);
        beyond.push_back(s.latency_ms - s.rest_ms);
        ratio.push_back(s.rest_ms > 0 ? s.latency_ms / s.rest_ms : 0);
    }
    std::printf("DelayMode %d (tick %d ms): %zu captures, %d missed\n", delay_mode, delay_mode * 50 + 40,
                samples.size(), missed);
    std::printf("  rest to map      p50 %7.1f ms  p99 %7.1f ms\n", Percentile(latency, 50), Percentile(latency, 99));
    std::printf("  resting wait     p50 %7.1f ms  p99 %7.1f ms\n", Percentile(rest, 50), Percentile(rest, 99));
    std::printf("  beyond the wait  p50 %7.1f ms  p99 %7.1f ms\n", Percentile(beyond, 50), Percentile(beyond, 99));
    std::printf("  map / wait       p50 %7.2f     p99 %7.2f\n", Percentile(ratio, 50), Percentile(ratio, 99));
    std::printf("  peak memory of ombrel: %.1f MB\n", peak / 1024.0);
    return samples.empty() ? 1 : 0;
}

int InSession(const std::string& installation) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    test_support::FakeKeyboard pointer(std::getenv("DISPLAY"));

    std::vector<std::string> argv{BENCH_WORDS_WINDOW};
    for (const char* word : kWords) argv.emplace_back(word);
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    Child words = Spawn(argv, false);
    std::map<std::string, std::pair<int, int>> places;
    std::string line;
    while (words.ReadLine(line, 15000) && line != "ready") {
        std::istringstream in(line);
        std::string at, word;
        int x = 0, y = 0;
        if (in >> at >> word >> x >> y && at == "at") places[word] = {x, y};
    }
    std::printf("%zu words on the screen\n", places.size());
    int failed = 0;
    for (int delay : {0, 2}) failed |= RunDelay(installation, delay, places, pointer, display);
    words.Stop();
    XCloseDisplay(display);
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    const char* home = std::getenv("HOME");
    const std::string installation =
        argc > 1 ? argv[1] : std::string(home ? home : "") + "/.local/share/kalvo7";
    if (std::getenv(kInSession)) return InSession(installation);

    if (access(kSessionRunner, X_OK) != 0 || access(kBusLauncher, X_OK) != 0) {
        std::fprintf(stderr, "needs %s and %s (dbus-daemon, at-spi2-core)\n", kSessionRunner, kBusLauncher);
        return 1;
    }
    // A server of a desktop's size (the tests' own is a small one).
    std::string display;
    pid_t server = -1;
    for (int number = 640; number < 700 && server < 0; ++number) {
        if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
        display = ":" + std::to_string(number);
        server = fork();
        if (server == 0) {
            execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "+extension", "RECORD", "-nolisten", "tcp", "-noreset",
                  "-screen", "0", "1280x1024x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        Display* probe = nullptr;
        for (int i = 0; i < 200 && !probe; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            probe = XOpenDisplay(display.c_str());
        }
        if (!probe) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            server = -1;
            continue;
        }
        XCloseDisplay(probe);
    }
    if (server < 0) {
        std::fprintf(stderr, "no X server (xvfb)\n");
        return 1;
    }
    // The settings of this run stay out of the user's own.
    char config[] = "/tmp/capture-latency-XXXXXX";
    if (!mkdtemp(config)) return 1;
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv(kInSession, "1", 1);
        setenv("XDG_CONFIG_HOME", config, 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("KALVO_AUDIO", "null", 1);
        unsetenv("WAYLAND_DISPLAY");
        const std::string script = std::string(kBusLauncher) + " --launch-immediately & exec \"$0\" \"$1\"";
        execl(kSessionRunner, kSessionRunner, "--", "/bin/sh", "-c", script.c_str(), self, installation.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
