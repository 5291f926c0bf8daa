#include "test-support/x11/x_server.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <cerrno>
#include <fstream>

namespace test_support {

namespace {

// The process named in a display number's lock file, when there is one.
std::optional<pid_t> LockOwner(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    pid_t owner = 0;
    if (!(lock >> owner)) return std::nullopt;
    return owner;
}

// A number is taken while a live server holds its lock (the X server itself
// clears a lock left by one that died) or, without a lock, while its socket is there.
bool DisplayTaken(int number) {
    if (const std::optional<pid_t> owner = LockOwner(number))
        return *owner > 0 && (kill(*owner, 0) == 0 || errno == EPERM);
    struct stat info {};
    return stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) == 0;
}

bool Answers(const std::string& display) {
    Display* probe = XOpenDisplay(display.c_str());
    if (!probe) return false;
    XCloseDisplay(probe);
    return true;
}

}  // namespace

std::unique_ptr<XvfbServer> XvfbServer::start(std::string& why, const XvfbOptions& options) {
    if (access(kXvfb, X_OK) != 0) {
        why = std::string(kXvfb) + " is not installed";
        return nullptr;
    }
    std::vector<int> numbers = options.displays;
    if (numbers.empty()) {
        const int base = 200 + static_cast<int>(getpid() % 500);
        for (int number = base; number < base + 40; ++number) numbers.push_back(number);
    }
    for (int number : numbers) {
        if (DisplayTaken(number)) continue;
        std::unique_ptr<XvfbServer> server(new XvfbServer);
        server->display_ = ":" + std::to_string(number);
        if (!server->process_.Start({kXvfb, server->display_, options.record ? "+extension" : "-extension", "RECORD",
                                     "-nolisten", "tcp", "-noreset", "-screen", "0", options.screen},
                                    {}, {}, "/dev/null"))
            break;
        // Ours once it answers with its own lock: a server that lost the number
        // to another started meanwhile ends, and the other's answers are not ours.
        Process& process = server->process_;
        PollUntil([&] { return !process.Running() || (LockOwner(number) == process.pid() && Answers(server->display_)); },
                  20s, 50ms);
        if (process.Running() && LockOwner(number) == process.pid()) return server;
    }
    why = "Xvfb did not start on any display number tried";
    return nullptr;
}

bool StartOpenbox(Process& manager, const std::string& display, const std::filesystem::path& log) {
    return manager.Start({kOpenbox, "--sm-disable"}, {{"DISPLAY", display}}, {}, log);
}

bool StartTrayer(Process& tray, const std::string& display, const std::filesystem::path& log) {
    return tray.Start({kTrayer, "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                       "--SetDockType", "false"},
                      {{"DISPLAY", display}}, {}, log);
}

bool StartSelfOnServer(Process& child, const SelfOnServer& run) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return false;
    std::vector<std::string> argv;
    if (run.session_bus)
        argv = {kSessionRunner, "--", "/bin/sh", "-c",
                std::string(kBusLauncher) + " --launch-immediately & exec \"$0\" \"$@\""};
    argv.push_back(self);
    argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
    Process::Environment env = {{"DISPLAY", run.display},
                                {run.marker, "1"},
                                {"QT_QPA_PLATFORM", "xcb"},
                                {"WAYLAND_DISPLAY", std::nullopt}};
    for (const auto& [name, value] : run.env) env[name] = value;
    return child.Start(argv, env);
}

}  // namespace test_support
