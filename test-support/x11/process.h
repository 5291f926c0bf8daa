// Programs a test starts beside itself (an X server, a window manager, the
// program under test, the test program again), each by argument list and ended
// with its object; bounded polls; an environment variable set for a span.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

using namespace std::chrono_literals;

// Asks `done` every `step` until it holds or `limit` has passed; its last answer.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               std::chrono::milliseconds step = 100ms);

// A process started by argument list (never a shell) in a process group of its
// own, killed when the test dies on the way; ended (SIGTERM, then SIGKILL to
// its group) with the object if still running.
class Process {
public:
    using Environment = std::map<std::string, std::optional<std::string>>;

    // `env` sets (or, for none, removes) variables; `folder` becomes its current
    // folder when given; its output goes into `log`, or stays the test's own
    // when `log` is empty.
    bool Start(const std::vector<std::string>& argv, const Environment& env = {},
               const std::filesystem::path& folder = {}, const std::filesystem::path& log = {});
    ~Process() { Kill(); }
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool Running();
    // Its exit code once it has ended by itself; none while it runs or when a signal ended it.
    std::optional<int> ExitCode() const;
    // Waits for its end, however long: its exit code as ExitCode() gives it.
    std::optional<int> Wait();
    // Ends it (SIGTERM, so a server removes its lock files; SIGKILL when it lingers).
    void Kill();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Sets (or, for null, removes) an environment variable while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace test_support
