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

#include <X11/Xlib.h>

#include "platform/settings/settings.h"
#include "test-support/x11/x_display.h"
#include "test-support/x11/x_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using test_support::kBusLauncher;
using test_support::kSessionRunner;

// main sets this variable for the copy of itself that it starts on the private server. Its
// presence alone, not its value, sends that copy to InSession.
constexpr const char* kInSession = "BENCH_CAPTURE_IN_SESSION";

// Each word becomes a key of the places map, so one listed twice would be measured once. A word
// can't hold a space: the window program joins words with spaces and its output is split at them.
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

// Both times count from the pointer's rest, so their difference is what the program adds after its
// resting wait.
struct Sample {
    double latency_ms, rest_ms;
};

// Sorts its own copy, so the caller's list keeps its order. With 200 values p 50 takes index 100
// and p 99 index 198; the min keeps p 100 on the last value. An empty list gives 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p / 100.0 * values.size()));
    return values[i];
}

// RunDelay subtracts this from the number in the program's trace, so both must be microseconds of
// the same clock. A wall clock here would make the resting wait meaningless.
long long NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// A child process with its standard output (or error) read line by line.
struct Child {
    pid_t pid = -1;
    int out = -1;
    // Holds what was read beyond the last line returned, so a chunk with several lines serves
    // several calls.
    std::string buffer;
    // Gives the next line without its newline. False covers a timeout, the end of the output and a
    // read error alike; a line still without its newline stays in the buffer for a later call.
    bool ReadLine(std::string& line, int timeout_ms) {
        // One deadline for the whole call, so output that trickles in without a newline can't
        // stretch the wait.
        const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            // The buffer is searched before the time is checked, so a line already read is
            // returned however short the timeout.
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
    // Waits without a limit for the child to end, so the child must be able to act on SIGTERM. The
    // fields are reset, which makes a second call harmless.
    void Stop() {
        // The test matters beyond skipping an unstarted child: kill with -1 would signal every
        // process the user may signal.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
        pid = -1;
        out = -1;
    }
};

// Pipes one of the child's two output streams and leaves the other shared with the bench. argv[0]
// must be a path, since execv doesn't search PATH. If the pipe can't be made, the empty Child
// returned reads nothing and its Stop does nothing.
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
        // _exit leaves without flushing the output buffers copied from the parent, which would
        // otherwise print twice.
        _exit(127);
    }
    // The parent must drop its write end, or ReadLine would never see the end of the output after
    // the child has gone.
    close(pipe_fds[1]);
    Child child;
    child.pid = pid;
    child.out = pipe_fds[0];
    return child;
}

// VmHWM is the highest resident size so far, in kB. It can be read only while the process lives,
// so RunDelay calls this before Stop. 0 means the line was not found.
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
        // Xlib may already hold events it read from the socket, which poll would not report, so
        // its queue is emptied before each poll.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // The first MapNotify of any window ends the wait, so callers drain older events
            // before they move the pointer.
            if (event.type == MapNotify) {
                at_us = NowUs();
                return true;
            }
        }
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        // The short poll bounds how late the loop looks again, and so how much the wait itself can
        // add to the measured time.
        poll(&p, 1, 2);
    }
    return false;
}

// The whole screen as a picture under the home folder, a moment after the map.
void SaveScreen(Display* display, const char* name) {
    // Gives the newly mapped window time to paint before the picture is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const char* home = std::getenv("HOME");
    const std::string path = std::string(home ? home : "/tmp") + "/" + name;
    if (test_support::SaveScreen(display, path)) std::printf("screen saved to %s\n", path.c_str());
}

// Throws away what has arrived and doesn't wait for more. Without it a map left from the previous
// word would end the next wait at once.
void Drain(Display* display) {
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

// A stopped program whose window lies beside the words: every tenth rest is
// over it, and meanwhile the dictionary's window is pinged.
struct Stopped {
    // The screen position of a word in the stopped window, as that program printed it before it
    // was stopped.
    std::pair<int, int> place;
};

// The dictionary's own top-level windows (in the window manager's frames or not).
std::vector<Window> WindowsOf(Display* display, pid_t pid) {
    std::vector<Window> found;
    // Needs exactly one value in the property, so a window without a process id never matches.
    auto has_pid = [&](Window w) {
        const std::vector<long> pids = test_support::Cardinals(display, w, "_NET_WM_PID");
        return pids.size() == 1 && static_cast<pid_t>(pids.front()) == pid;
    };
    auto children_of = [&](Window w) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        std::vector<Window> list;
        // The list is copied out because the array belongs to Xlib and is freed on the next line;
        // it is null when a window has no children.
        if (XQueryTree(display, w, &root, &parent, &children, &count)) list.assign(children, children + count);
        if (children) XFree(children);
        return list;
    };
    // A window manager puts a program's window inside a frame of its own, and the frame doesn't
    // carry the program's id. So when a top window doesn't match, its direct children are tried.
    for (Window top : children_of(DefaultRootWindow(display))) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display, top, &a) || a.map_state != IsViewable) continue;
        if (has_pid(top)) found.push_back(top);
        else
            for (Window inner : children_of(top))
                if (has_pid(inner)) found.push_back(inner);
    }
    return found;
}

// The time a window's program takes to answer a _NET_WM_PING (its window
// thread handles it as it handles a key); -1 when it does not within the limit.
double PingMs(Display* display, Window window, int timeout_ms) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False), ping = XInternAtom(display, "_NET_WM_PING", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    // The ping carries the protocol's atom, a time and the window. The program answers by sending
    // the same message to the root window, and the loop below knows its reply by the atom and the
    // window.
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = static_cast<long>(window);
    const long long sent = NowUs();
    XSendEvent(display, window, False, NoEventMask, &event);
    // Sends the request now, so it doesn't sit in Xlib's buffer while the time runs.
    XFlush(display);
    const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < end) {
        while (XPending(display)) {
            XEvent reply;
            XNextEvent(display, &reply);
            if (reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                static_cast<Atom>(reply.xclient.data.l[0]) == ping && static_cast<Window>(reply.xclient.data.l[2]) == window)
                return (NowUs() - sent) / 1000.0;
        }
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, 2);
    }
    return -1;
}

// Runs the dictionary once at one delay and rests the pointer on each word. Each word gives a
// sample or a miss; misses are reported, but the result is 1 only when there is no sample at all.
// With stopped set, rests over the stopped window come in between.
int RunDelay(const std::string& installation, int delay_mode, const std::map<std::string, std::pair<int, int>>& places,
             test_support::FakeKeyboard& pointer, Display* display, const Stopped* stopped = nullptr) {
    // The settings and the environment variables must be in place before Spawn, as the program
    // inherits the environment when it starts.
    platform::settings::save("NewOmbrel", "Settings", "DelayMode", std::to_string(delay_mode));
    platform::settings::save("NewOmbrel", "Settings", "SoonSound", "0");
    platform::settings::save("NewOmbrel", "Settings", "ShowToolBar", "1");
    platform::settings::save("NewOmbrel", "Settings", "Minimize", "1");  // the main window off the words
    platform::settings::save("ombrel", "ombrelTip", "StartupTip", "0");
    setenv("KALVO_HOME", installation.c_str(), 1);
    setenv("OMBREL_CAPTURE_TRACE", "1", 1);
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    // This spot lies to the right of the word lines, which are 900 pixels wide from x 10, so the
    // pointer rests on no word.
    pointer.move_pointer(995, 715);
    // The trace is read from standard error, so that is the stream to pipe.
    Child program = Spawn({BENCH_OMBREL}, true);
    std::this_thread::sleep_for(std::chrono::seconds(6));  // the splash and the load
    Drain(display);
    std::string line;
    // Drops what the program printed while it started, until it is quiet for 10 ms.
    while (program.ReadLine(line, 10)) {
    }

    std::vector<Sample> samples;
    std::vector<double> pings;
    int missed = 0, unanswered_pings = 0, shown_over_stopped = 0, rests = 0;
    for (const auto& [word, place] : places) {
        // The counter moves only when there is a stopped window, so the extra rest comes before
        // words 0, 10, 20 and so on.
        if (stopped && rests++ % 10 == 0) {
            // A rest over the stopped program: no word, and the window answers meanwhile.
            pointer.move_pointer(995, 715);
            std::this_thread::sleep_for(std::chrono::milliseconds(350));
            Drain(display);
            pointer.move_pointer(stopped->place.first, stopped->place.second);
            // Six ticks, long enough for the resting wait to run out over the stopped window: for
            // mode 2 that is 140 ms times 6, or 840 ms.
            const auto rest_end = Clock::now() + std::chrono::milliseconds(delay_mode * 50 + 40) * 6;
            while (Clock::now() < rest_end)
                for (Window window : WindowsOf(display, program.pid)) {
                    // The limit of a second keeps a window that doesn't answer from holding up the
                    // bench; its ping is counted apart and left out of the percentiles.
                    const double ms = PingMs(display, window, 1000);
                    if (ms < 0) ++unanswered_pings;
                    else pings.push_back(ms);
                }
            long long ignored = 0;
            if (WaitForMap(display, 200, ignored)) ++shown_over_stopped;
        }
        pointer.move_pointer(995, 715);  // off the words: the finger window goes
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        Drain(display);
        // Old trace lines must go before the move, or the first "capture" line read below could
        // belong to an earlier word.
        while (program.ReadLine(line, 1)) {
        }
        pointer.move_pointer(place.first, place.second);
        // Taken once the move call has returned; both times of the sample are counted from here.
        const long long rest = NowUs();
        long long mapped = 0;
        if (!WaitForMap(display, 3000, mapped)) {
            ++missed;
            continue;
        }
        long long fired = 0;
        // The trace line waits in the pipe while the map is awaited, so reading it afterwards
        // costs no accuracy: the time is in the line itself. Lines of other kinds are skipped.
        while (program.ReadLine(line, 200))
            if (line.rfind("capture ", 0) == 0) {
                fired = std::atoll(line.c_str() + 8);
                break;
            }
        // 0 stands for no trace line found. A map without one can't be split into wait and
        // remainder, so it counts as missed.
        if (fired == 0) {
            ++missed;
            continue;
        }
        // Microseconds to milliseconds: with the rest at 1000000, the step fired at 1140000 and
        // the map at 1152000, the sample is 152 and 140, which leaves 12 ms beyond the wait.
        samples.push_back({(mapped - rest) / 1000.0, (fired - rest) / 1000.0});
        // One picture, from the first capture at the default delay. Its times are already stored,
        // so the pause for the picture doesn't count.
        if (samples.size() == 1 && delay_mode == 2) SaveScreen(display, "capture-latency.png");
    }
    const long peak = PeakKilobytes(program.pid);
    program.Stop();

    std::vector<double> latency, rest, beyond, ratio;
    // The difference and the ratio are taken per capture before the percentiles, so the printed
    // p50 beyond the wait need not equal the difference of the other two p50s.
    for (const Sample& s : samples) {
        latency.push_back(s.latency_ms);
        rest.push_back(s.rest_ms);
        beyond.push_back(s.latency_ms - s.rest_ms);
        ratio.push_back(s.rest_ms > 0 ? s.latency_ms / s.rest_ms : 0);
    }
    // The tick follows the mode: 40 ms for mode 0, 140 ms for mode 2.
    std::printf("DelayMode %d (tick %d ms)%s: %zu captures, %d missed\n", delay_mode, delay_mode * 50 + 40,
                stopped ? ", a stopped accessible program beside the words" : "", samples.size(), missed);
    std::printf("  rest to map      p50 %7.1f ms  p99 %7.1f ms\n", Percentile(latency, 50), Percentile(latency, 99));
    std::printf("  resting wait     p50 %7.1f ms  p99 %7.1f ms\n", Percentile(rest, 50), Percentile(rest, 99));
    std::printf("  beyond the wait  p50 %7.1f ms  p99 %7.1f ms\n", Percentile(beyond, 50), Percentile(beyond, 99));
    std::printf("  map / wait       p50 %7.2f     p99 %7.2f\n", Percentile(ratio, 50), Percentile(ratio, 99));
    if (stopped) {
        std::printf("  over the stopped program: %d finger windows shown\n", shown_over_stopped);
        std::printf("  window answers meanwhile: %zu pings, p50 %7.1f ms  p99 %7.1f ms, %d unanswered\n",
                    pings.size(), Percentile(pings, 50), Percentile(pings, 99), unanswered_pings);
    }
    std::printf("  peak memory of ombrel: %.1f MB\n", peak / 1024.0);
    return samples.empty() ? 1 : 0;
}

// Sets the stage in order: the event selection, the window manager, the word window, then the
// dictionary runs. Each part relies on those before it.
int InSession(const std::string& installation) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    // Substructure: the finger window's map; structure: the answers to pings.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask | StructureNotifyMask);
    test_support::FakeKeyboard pointer(std::getenv("DISPLAY"));
    // A window manager, so that the minimised dictionary leaves the words free.
    Child manager = Spawn({"/usr/bin/openbox", "--sm-disable"}, true);
    // Leaves the window manager time to take charge before the first window appears.
    std::this_thread::sleep_for(std::chrono::seconds(1));

    std::vector<std::string> argv{BENCH_WORDS_WINDOW};
    for (const char* word : kWords) argv.emplace_back(word);
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    Child words = Spawn(argv, false);
    std::map<std::string, std::pair<int, int>> places;
    std::string line;
    // The limit is for each line, not for the whole list. The loop also ends if the program exits
    // early, and then only the places printed so far are used.
    while (words.ReadLine(line, 15000) && line != "ready") {
        std::istringstream in(line);
        std::string at, word;
        int x = 0, y = 0;
        // A line such as "at above 52 81" stores {52, 81} under "above"; a line that doesn't parse
        // in full is ignored.
        if (in >> at >> word >> x >> y && at == "at") places[word] = {x, y};
    }
    std::printf("%zu words on the screen\n", places.size());
    int failed = 0;
    // The |= lets the second delay run even when the first gave no sample.
    for (int delay : {0, 2}) failed |= RunDelay(installation, delay, places, pointer, display);

    // The same words beside a second window of words whose program is stopped.
    setenv("BENCH_WORDS_TOP", "740", 1);
    // The variable is set for this one child, which puts its window at y 740, below the first
    // one's end at 720. It is removed right after, so programs started later don't inherit it.
    Child frozen = Spawn({BENCH_WORDS_WINDOW, "frozen", "words"}, false);
    unsetenv("BENCH_WORDS_TOP");
    Stopped stopped;
    // The places must be read before the stop, since a stopped program prints nothing more.
    while (frozen.ReadLine(line, 15000) && line != "ready") {
        std::istringstream in(line);
        std::string at, word;
        int x = 0, y = 0;
        if (in >> at >> word >> x >> y && at == "at" && word == "frozen") stopped.place = {x, y};
    }
    // The window stays on the screen, but its program no longer answers requests on the
    // accessibility bus.
    kill(frozen.pid, SIGSTOP);
    failed |= RunDelay(installation, 2, places, pointer, display, &stopped);
    // Must come before Stop: a stopped process doesn't act on SIGTERM until it continues, and Stop
    // would wait for it forever.
    kill(frozen.pid, SIGCONT);
    frozen.Stop();
    words.Stop();
    manager.Stop();
    XCloseDisplay(display);
    return failed;
}

}  // namespace

// Runs twice: the first process prepares the server, the session and the settings folder, then
// starts itself again with the marker set, and that copy measures.
int main(int argc, char** argv) {
    // Line buffering shows each result as it comes, even through a pipe, and leaves little
    // unwritten for a forked child to copy.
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
    std::string why;
    // The server object has to live until session.Wait returns, because the measuring copy draws
    // on it.
    auto server = test_support::XvfbServer::start(why, {.screen = "1280x1024x24"});
    if (!server) {
        std::fprintf(stderr, "no X server (xvfb): %s\n", why.c_str());
        return 1;
    }
    // The settings of this run stay out of the user's own.
    char config[] = "/tmp/capture-latency-XXXXXX";
    if (!mkdtemp(config)) return 1;
    test_support::Process session;
    if (!test_support::StartSelfOnServer(session, {.display = server->display(),
                                                   .marker = kInSession,
                                                   .arguments = {installation},
                                                   .env = {{"XDG_CONFIG_HOME", config}, {"KALVO_AUDIO", "null"}},
                                                   .session_bus = true}))
        return 1;
    // Passes on the measuring copy's exit status; if there is none to pass on, the run counts as
    // failed.
    return session.Wait().value_or(1);
}
