/*
 * Gives the key tests a private X server, injected input and a queue that stands in for a window
 * thread. XSession ties them together: it starts Xvfb on an unused display number, points DISPLAY
 * at it, routes the listener's deliveries into its TaskQueue and opens a connection for fake
 * input. The listener's thread pushes tasks while the test thread runs them, so the queue is
 * guarded by a mutex. Teardown runs in the reverse order of the members, which ends the server
 * last.
 */
#include "platform/keys/tests/x_test_support.h"

#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/keys/key_listener.h"

namespace test_support {

namespace {

// Either trace marks the number as used: the lock file or the socket. A leftover from a dead
// server just costs one number.
bool display_taken(int number) {
    struct stat info {};
    const std::string n = std::to_string(number);
    return stat(("/tmp/.X" + n + "-lock").c_str(), &info) == 0 ||
           stat(("/tmp/.X11-unix/X" + n).c_str(), &info) == 0;
}

pid_t spawn(const std::string& display, bool with_record, const std::string& screen) {
    // -noreset matters because wait_for's probe connects and leaves again; without it the server
    // would reset when its last client goes.
    std::vector<std::string> args = {XvfbServer::kProgram, display, with_record ? "+extension" : "-extension",
                                     "RECORD", "-nolisten", "tcp",
                                     "-noreset", "-screen", "0", screen};
    std::vector<char*> argv;
    // The pointers refer into args, which must not change from here on. Both vectors are built
    // before the fork, so the child has no memory to allocate before execv.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit skips the parent's exit handlers and buffered output,
        // which the child holds copies of; wait_for then sees the process as Ended.
        _exit(127);
    }
    return pid;
}

enum class Outcome { Answers, Ended, Silent };

// Waits until the server answers, ends (a display number taken meanwhile) or takes too long.
Outcome wait_for(pid_t pid, const std::string& display) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // This also reaps the process, so after Ended the pid must not be signalled or waited for
        // again.
        if (waitpid(pid, &status, WNOHANG) == pid) return Outcome::Ended;
        if (Display* probe = XOpenDisplay(display.c_str())) {
            XCloseDisplay(probe);
            return Outcome::Answers;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Outcome::Silent;
}

void end(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    // Waits until the server is really gone, which also leaves no zombie behind.
    waitpid(pid, &status, 0);
}

}  // namespace

std::unique_ptr<XvfbServer> XvfbServer::start(std::string& why, bool with_record, const std::string& screen) {
    // Checked up front so that a missing program gets its own message instead of forty failed
    // attempts.
    if (access(kProgram, X_OK) != 0) {
        why = std::string(kProgram) + " is not installed";
        return nullptr;
    }
    // Parallel tests each start their own server: begin at a number of our own.
    const int base = 200 + static_cast<int>(getpid() % 500);
    // For example, process 12345 gives 12345 % 500 = 345, so it tries displays 545 to 584.
    for (int number = base; number < base + 40; ++number) {
        if (display_taken(number)) continue;
        const std::string display = ":" + std::to_string(number);
        const pid_t pid = spawn(display, with_record, screen);
        if (pid < 0) break;
        const Outcome outcome = wait_for(pid, display);
        if (outcome == Outcome::Answers) return std::unique_ptr<XvfbServer>(new XvfbServer(pid, display));
        // A silent server is still running and must be ended before the next number is tried; an
        // Ended one has been reaped already.
        if (outcome == Outcome::Silent) end(pid);
    }
    why = "Xvfb did not start on any display number tried";
    return nullptr;
}

XvfbServer::~XvfbServer() { end(pid_); }

FakeKeyboard::FakeKeyboard(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

FakeKeyboard::~FakeKeyboard() {
    if (display_) XCloseDisplay(display_);
}

void FakeKeyboard::key(KeySym symbol, bool down) {
    // The keysym is turned into a keycode through the server's own mapping, and no Shift is added.
    // The last argument is a delay, and CurrentTime is 0, so the event happens at once.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), down ? True : False, CurrentTime);
    XSync(display_, False);
}

void FakeKeyboard::tap(KeySym symbol) {
    key(symbol, true);
    key(symbol, false);
}

void FakeKeyboard::move_pointer(int x, int y) {
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void FakeKeyboard::button(unsigned int number, bool down) {
    XTestFakeButtonEvent(display_, number, down ? True : False, CurrentTime);
    XSync(display_, False);
}

void FakeKeyboard::click(unsigned int number) {
    button(number, true);
    button(number, false);
}

namespace {
constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kPumpStep = std::chrono::milliseconds(10);
}  // namespace

void TaskQueue::push(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void TaskQueue::run_pending() {
    std::deque<std::function<void()>> now;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue lets tasks run without the lock, so a task may push another
        // without deadlock; that one waits for the next call.
        now.swap(tasks_);
    }
    for (auto& task : now) task();
}

bool TaskQueue::pump_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        run_pending();
        // Evaluated on the calling thread right after the tasks ran, so it may read what they
        // wrote without a lock.
        if (done()) return true;
        std::this_thread::sleep_for(kPumpStep);
    }
    return false;
}

bool TaskQueue::wait_for_pending(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex_);
            if (tasks_.size() >= count) return true;
        }
        std::this_thread::sleep_for(kPumpStep);
    }
    return false;
}

ScopedDispatcher::ScopedDispatcher(TaskQueue& queue) {
    // The dispatcher keeps a reference, so the queue must outlive it; XSession declares the queue
    // first for that reason.
    platform::keys::set_key_dispatcher([&queue](std::function<void()> task) { queue.push(std::move(task)); });
}

ScopedDispatcher::~ScopedDispatcher() { platform::keys::set_key_dispatcher({}); }

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may invalidate getenv's pointer. An empty optional
    // means the variable was unset, which differs from set to an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
}

XSession::XSession(std::unique_ptr<XvfbServer> started)
    : server(std::move(started)), display("DISPLAY", server->display().c_str()), keyboard(server->display()) {}

std::unique_ptr<XSession> XSession::start(std::string& why, bool with_record) {
    auto server = XvfbServer::start(why, with_record);
    if (!server) return nullptr;
    auto session = std::make_unique<XSession>(std::move(server));
    if (!session->keyboard.ok()) {
        why = "the private X server refused a second connection";
        // Returning drops the session, which also ends the server and restores DISPLAY.
        return nullptr;
    }
    return session;
}

}  // namespace test_support
