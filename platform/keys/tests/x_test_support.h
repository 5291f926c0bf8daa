// What the key tests share: a private X server (Xvfb with the RECORD extension,
// started by argument list on a free display number and ended with the test),
// key presses sent to it through XTest, a stand-in for a program's window
// thread, and an environment variable set for one test's span.
#pragma once

#include <sys/types.h>

#include <X11/Xlib.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace test_support {

class XvfbServer {
public:
    static constexpr const char* kProgram = "/usr/bin/Xvfb";

    // A running server that answers, or null with `why` saying what failed.
    // `with_record` false starts it without the RECORD extension; `screen` is
    // its size and depth.
    static std::unique_ptr<XvfbServer> start(std::string& why, bool with_record = true,
                                             const std::string& screen = "320x240x24");
    ~XvfbServer();

    const std::string& display() const { return display_; }

private:
    XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
    pid_t pid_;
    std::string display_;
};

// Key presses, pointer moves and clicks as a user's arrive, through the XTest
// extension; each waits until the server has taken it.
class FakeKeyboard {
public:
    explicit FakeKeyboard(const std::string& display);
    ~FakeKeyboard();
    bool ok() const { return display_ != nullptr; }
    void key(KeySym symbol, bool down);
    void tap(KeySym symbol);
    void move_pointer(int x, int y);
    void button(unsigned int number, bool down);
    void click(unsigned int number);

private:
    Display* display_;
};

// A program's window thread as the tests see it: tasks queue up here and run
// when the test pumps them.
class TaskQueue {
public:
    void push(std::function<void()> task);
    void run_pending();
    // Runs tasks until `done` holds; false after a few seconds.
    bool pump_until(const std::function<bool()>& done);
    // Runs nothing; waits until `count` tasks are queued, false after a few seconds.
    bool wait_for_pending(std::size_t count);

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

// Makes the key listener's deliveries queue up in a TaskQueue while it lives.
class ScopedDispatcher {
public:
    explicit ScopedDispatcher(TaskQueue& queue);
    ~ScopedDispatcher();
};

// Sets (or, for null, removes) an environment variable while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A private X server made the process's display, with the key listener's
// deliveries queued on a stand-in window thread and a keyboard to press keys on.
// Declare it before any listener, so the listener stops before the server does.
struct XSession {
    // Null, with `why` saying what failed, when no server could start.
    static std::unique_ptr<XSession> start(std::string& why, bool with_record = true);
    explicit XSession(std::unique_ptr<XvfbServer> started);

    std::unique_ptr<XvfbServer> server;
    ScopedEnv display;
    TaskQueue window_thread;
    ScopedDispatcher dispatcher{window_thread};
    FakeKeyboard keyboard;
};

}  // namespace test_support
