/*
 * Starts a child by fork and exec and follows it through waitpid. A positive pid_ means started
 * and not yet reaped. Once Running or Wait has reaped the child, its raw status stays in status_
 * for ExitCode and pid_ is -1, so Kill sends no signal to a number the system may have given away.
 */
#include "test-support/x11/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace test_support {

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, std::chrono::milliseconds step) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(step);
    }
    // A last look counts what came true during the final sleep, and asks once even when limit is
    // zero.
    return done();
}

bool Process::Start(const std::vector<std::string>& argv, const Environment& env, const std::filesystem::path& folder,
                    const std::filesystem::path& log) {
    status_.reset();
    pid_ = fork();
    if (pid_ == 0) {
        // The group takes the child's own pid as its number, which lets Kill reach the child's
        // descendants through -pid_.
        setpgid(0, 0);
        // Nothing outlives a test that dies on the way.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!log.empty()) {
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, STDOUT_FILENO);
                dup2(out, STDERR_FILENO);
            }
        }
        for (const auto& [name, value] : env) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        // _exit leaves the test's exit handlers and buffered output alone. Start reports only the
        // fork, so a failure here shows up later as exit code 126, or 127 when execv fails.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid_ > 0;
}

bool Process::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t got = waitpid(pid_, &status, WNOHANG);
    if (got == 0) return true;
    if (got == pid_) {
        status_ = status;
        pid_ = -1;
    }
    return false;
}

std::optional<int> Process::ExitCode() const {
    if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
}

std::optional<int> Process::Wait() {
    if (pid_ > 0) {
        int status = 0;
        pid_t got = -1;
        do got = waitpid(pid_, &status, 0);
        while (got < 0 && errno == EINTR);
        if (got == pid_) status_ = status;
        pid_ = -1;
    }
    return ExitCode();
}

void Process::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Running reaps the child, so success here leaves nothing to wait for.
    if (PollUntil([&] { return !Running(); }, 10s, 10ms)) return;
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    Wait();
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, because setenv may overwrite the text getenv points to.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
}

}  // namespace test_support
