// What the key listener's tests share: a stand-in for a program's window
// thread that the listener's deliveries queue up on, and a private X server
// made the process's display with a keyboard to press keys on.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "test-support/x11/process.h"
#include "test-support/x11/x_display.h"
#include "test-support/x11/x_server.h"

namespace test_support {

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
