#include "platform/process/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <cerrno>
#include <cstdlib>

#include "platform/paths/paths.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";
// The last descriptor marked close-on-exec by hand when the kernel cannot do it at once.
constexpr long kMaxDescriptorSweep = 65536;

// kProcessStarted when `path` is a file we may run, else why not.
int check_executable(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        return (errno == ENOENT || errno == ENOTDIR) ? kProgramMissing : kProgramNotExecutable;
    }
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) return kProgramNotExecutable;
    return kProcessStarted;
}

// Finds the file to run: a name with '/' as it stands, any other on PATH.
int locate_program(const std::string& program, std::string& path) {
    if (program.find('/') != std::string::npos) {
        path = program;
        return check_executable(path);
    }
    const char* env = std::getenv("PATH");
    std::string_view folders = (env && *env) ? std::string_view(env) : kDefaultSearchPath;
    int result = kProgramMissing;
    while (true) {
        const auto colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        std::string candidate = folder.empty() ? "./" : std::string(folder) + "/";
        candidate += program;
        const int found = check_executable(candidate);
        if (found == kProcessStarted) {
            path = std::move(candidate);
            return kProcessStarted;
        }
        if (found == kProgramNotExecutable) result = found;  // found, but unusable: say so if nothing better
        if (colon == std::string_view::npos) return result;
        folders.remove_prefix(colon + 1);
    }
}

int code_of_exec_error(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return kProgramMissing;
        case EACCES:
        case EPERM:
        case ENOEXEC:
        case EISDIR:
        case ELIBBAD:
        case ETXTBSY:
            return kProgramNotExecutable;
        default:
            return kProcessStartFailed;
    }
}

long descriptor_limit() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMaxDescriptorSweep;
    return std::min<long>(static_cast<long>(limit.rlim_cur), kMaxDescriptorSweep);
}

// Runs in the forked child, so only async-signal-safe calls: a program starts
// with default signal handling, no blocked signals and none of our descriptors
// (a lock file or socket we hold must not live on in it).
[[noreturn]] void exec_in_child(const char* path, char* const argv[], int error_fd, long max_fd) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &default_action, nullptr);

    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (long fd = 3; fd < max_fd; ++fd) {
            if (fd != error_fd) ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        }
    }
    ::execve(path, argv, environ);
    const int error = errno;
    [[maybe_unused]] ssize_t written = ::write(error_fd, &error, sizeof error);
    ::_exit(127);
}

int wait_for_exit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return kProcessStartFailed;  // lost, e.g. SIGCHLD ignored by the program
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return kProcessEndedBySignal;
}

// How a started program stands to us: waited for in our session, detached
// (nobody's child of ours), or in a session of its own but still our child, so
// that its first moments can be watched.
enum class StartMode { Waited, Detached, OwnSession };

// Forks and execs. Detached: the child makes a new session and forks again,
// so the program is nobody's child of ours; the middle process is reaped here.
// A failed exec reports its errno through a close-on-exec pipe; a successful one
// closes the pipe, which is how we know it started.
int spawn(const std::string& program, const std::vector<std::string>& arguments, StartMode mode, pid_t& child) {
    if (program.empty() || program.find('\0') != std::string::npos) return kProcessBadArgument;
    for (const std::string& argument : arguments) {
        if (argument.find('\0') != std::string::npos) return kProcessBadArgument;
    }
    std::string path;
    if (const int located = locate_program(program, path); located != kProcessStarted) return located;

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const long max_fd = descriptor_limit();

    int error_pipe[2];
    if (::pipe2(error_pipe, O_CLOEXEC) != 0) return kProcessStartFailed;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(error_pipe[0]);
        ::close(error_pipe[1]);
        return kProcessStartFailed;
    }
    if (pid == 0) {
        ::close(error_pipe[0]);
        if (mode != StartMode::Waited) ::setsid();
        if (mode == StartMode::Detached) {
            const pid_t grandchild = ::_Fork();  // fork() is not async-signal-safe: it runs the atfork handlers
            if (grandchild < 0) {
                const int error = errno;
                [[maybe_unused]] ssize_t written = ::write(error_pipe[1], &error, sizeof error);
                ::_exit(127);
            }
            if (grandchild > 0) ::_exit(0);
        }
        exec_in_child(path.c_str(), argv.data(), error_pipe[1], max_fd);
    }

    ::close(error_pipe[1]);
    int exec_error = 0;
    ssize_t got;
    do {
        got = ::read(error_pipe[0], &exec_error, sizeof exec_error);
    } while (got < 0 && errno == EINTR);
    ::close(error_pipe[0]);

    if (mode == StartMode::Detached || got == static_cast<ssize_t>(sizeof exec_error)) wait_for_exit(pid);
    if (got == static_cast<ssize_t>(sizeof exec_error)) return code_of_exec_error(exec_error);
    child = pid;
    return kProcessStarted;
}

}  // namespace

std::string suite_program_path(std::string_view install_folder, std::string_view program_name) {
    const std::string binary = program_binary_name(program_name);
    if (binary.empty()) return {};
    // "." keeps the result a path: a bare name would be looked up on PATH.
    const std::string_view base = install_folder.empty() ? std::string_view(".") : install_folder;
    return resolve_path(suite_folder_part(program_name) + binary, base);
}

std::string own_program_path() {
    std::string target(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return {};
    target.resize(static_cast<std::size_t>(length));
    return target;
}

std::string own_program_folder() {
    const std::string target = own_program_path();
    const auto slash = target.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : target.substr(0, slash);
}

std::string sibling_program_path(std::string_view fallback_folder, std::string_view program_name) {
    // A name with a folder part already says where the program is.
    if (suite_folder_part(program_name).empty()) {
        const std::string own_folder = own_program_folder();
        if (!own_folder.empty()) {
            std::string beside = suite_program_path(own_folder, program_name);
            if (check_executable(beside) == kProcessStarted) return beside;
        }
    }
    return suite_program_path(fallback_folder, program_name);
}

int start_detached(const std::string& program, const std::vector<std::string>& arguments) {
    pid_t child = 0;
    return spawn(program, arguments, StartMode::Detached, child);
}

int start_watched(const std::string& program, const std::vector<std::string>& arguments,
                  std::chrono::milliseconds watch) {
    pid_t child = 0;
    const int started = spawn(program, arguments, StartMode::OwnSession, child);
    if (started != kProcessStarted) return started;
    constexpr auto kStep = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + watch;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) {
            if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? kProcessStarted : WEXITSTATUS(status);
            return kProcessEndedBySignal;
        }
        if (ended < 0 && errno != EINTR) return kProcessStarted;  // reaped elsewhere
        std::this_thread::sleep_for(kStep);
    }
    // Still running: reaped whenever it ends.
    std::thread([child] { wait_for_exit(child); }).detach();
    return kProcessStarted;
}

int run_and_wait_at_most(const std::string& program, const std::vector<std::string>& arguments,
                         std::chrono::milliseconds limit) {
    pid_t child = 0;
    const int started = spawn(program, arguments, StartMode::OwnSession, child);
    if (started != kProcessStarted) return started;
    constexpr auto kStep = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) return WIFEXITED(status) ? WEXITSTATUS(status) : kProcessEndedBySignal;
        if (ended < 0 && errno != EINTR) return kProcessStartFailed;  // lost, e.g. SIGCHLD ignored
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kStep);
    }
    // The session's leader is the child, so its group is its pid: whatever it
    // started in that group goes with it.
    ::kill(-child, SIGKILL);
    wait_for_exit(child);
    return kProcessTimedOut;
}

int run_and_wait(const std::string& program, const std::vector<std::string>& arguments) {
    pid_t child = 0;
    const int started = spawn(program, arguments, StartMode::Waited, child);
    if (started != kProcessStarted) return started;
    return wait_for_exit(child);
}

}  // namespace platform
