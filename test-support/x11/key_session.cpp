/*
 * Carries the key listener's deliveries to the test's thread: the dispatcher pushes each task into
 * a mutex-guarded queue, and the tasks run on the thread that pumps it. An XSession takes a
 * started server, then sets DISPLAY, installs the dispatcher and connects the keyboard, in the
 * order of its members. They go in reverse, so the dispatcher is cleared before its queue goes and
 * the server ends last.
 */
#include "test-support/x11/key_session.h"

#include <chrono>
#include <thread>

#include "platform/keys/key_listener.h"

namespace test_support {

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
        // The tasks are swapped out under the lock and run without it, so a task may push another
        // without deadlock; that one waits for the next call.
        std::lock_guard lock(mutex_);
        now.swap(tasks_);
    }
    for (auto& task : now) task();
}

bool TaskQueue::pump_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        run_pending();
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
    platform::keys::set_key_dispatcher([&queue](std::function<void()> task) { queue.push(std::move(task)); });
}

ScopedDispatcher::~ScopedDispatcher() { platform::keys::set_key_dispatcher({}); }

// The server member is declared first, so it is set when display and keyboard read it; started is
// empty by then.
XSession::XSession(std::unique_ptr<XvfbServer> started)
    : server(std::move(started)), display("DISPLAY", server->display().c_str()), keyboard(server->display()) {}

std::unique_ptr<XSession> XSession::start(std::string& why, bool with_record) {
    auto server = XvfbServer::start(why, {.record = with_record});
    if (!server) return nullptr;
    auto session = std::make_unique<XSession>(std::move(server));
    if (!session->keyboard.ok()) {
        why = "the private X server refused a second connection";
        return nullptr;
    }
    return session;
}

}  // namespace test_support
