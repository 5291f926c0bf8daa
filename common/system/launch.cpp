// Starting the desktop's opener.
#include "common/system/launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/notify/notify.h"
#include "platform/process/process.h"

namespace brambix::system_detail {

int start_result_code(int process_result) {
    switch (process_result) {
        case platform::kProcessStarted: return kStartedResult;
        case platform::kProgramMissing: return kStartFileNotFound;
        case platform::kProgramNotExecutable: return kStartAccessDenied;
        default: return kStartOutOfResources;
    }
}

namespace {

// How long the opener is watched: its own failures ("no method available")
// come within a fraction of this, while a browser it runs in the foreground
// keeps it going for as long as the browser runs.
constexpr auto kOpenerWatch = std::chrono::milliseconds(1500);
constexpr auto kWatchStep = std::chrono::milliseconds(10);

// 无法用系统的默认程序打开它：请确认本机装有浏览器和 xdg-open（软件包 xdg-utils）。
constexpr std::string_view kOpenerFailedText =
    "\xCE\xDE\xB7\xA8\xD3\xC3\xCF\xB5\xCD\xB3\xB5\xC4\xC4\xAC\xC8\xCF\xB3\xCC\xD0\xF2\xB4\xF2\xBF\xAA\xCB\xFC"
    "\xA3\xBA\xC7\xEB\xC8\xB7\xC8\xCF\xB1\xBE\xBB\xFA\xD7\xB0\xD3\xD0\xE4\xAF\xC0\xC0\xC6\xF7\xBA\xCD xdg-open"
    "\xA3\xA8\xC8\xED\xBC\xFE\xB0\xFC xdg-utils\xA3\xA9\xA1\xA3";

int spawn_failure_code(int error) {
    if (error == ENOENT || error == ENOTDIR) return platform::kProgramMissing;
    if (error == EACCES || error == ENOEXEC || error == EISDIR) return platform::kProgramNotExecutable;
    return platform::kProcessStartFailed;
}

}  // namespace

int open_with_desktop(const std::string& target) {
    if (target.find('\0') != std::string::npos) return platform::kProcessBadArgument;
    std::string program(kDesktopOpener);
    std::vector<char*> argv = {program.data(), const_cast<char*>(target.c_str()), nullptr};

    // Its own session and no descriptors beyond 0, 1 and 2, as for every detached start.
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return spawn_failure_code(error);

    const auto deadline = std::chrono::steady_clock::now() + kOpenerWatch;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? platform::kProcessStarted : WEXITSTATUS(status);
            return platform::kProcessEndedBySignal;
        }
        if (ended < 0) return platform::kProcessStarted;  // someone else reaped it
        std::this_thread::sleep_for(kWatchStep);
    }
    // Still running (a browser in its foreground): reaped whenever it ends.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return platform::kProcessStarted;
}

void tell_opener_failed() { platform::notify("", std::string(kOpenerFailedText), platform::NoticeIcon::Warning); }

std::string percent_encode(std::string_view bytes, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : bytes) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved || (c != 0 && keep.find(static_cast<char>(c)) != std::string_view::npos)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

}  // namespace brambix::system_detail
