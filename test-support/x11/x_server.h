// A private X server for a test: Xvfb started by argument list on a display
// number no other server holds, and ended with the test; the window manager,
// the tray host and a D-Bus session a test may add to it; and the test program
// run again as a child on that server, for the cases that must run there.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "test-support/x11/process.h"

namespace test_support {

inline constexpr const char* kXvfb = "/usr/bin/Xvfb";
inline constexpr const char* kOpenbox = "/usr/bin/openbox";
inline constexpr const char* kTrayer = "/usr/bin/trayer";
inline constexpr const char* kSessionRunner = "/usr/bin/dbus-run-session";
inline constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

struct XvfbOptions {
    bool record = true;  // the RECORD extension the key listener needs
    std::string screen = "320x240x24";  // width x height x depth
    // The display numbers to try, in order; none: forty from a number of this
    // process's own, so that tests running side by side rarely meet.
    std::vector<int> displays = {};
};

class XvfbServer {
public:
    // A running server that answers, or null with `why` saying what failed.
    static std::unique_ptr<XvfbServer> start(std::string& why, const XvfbOptions& options = {});

    const std::string& display() const { return display_; }

private:
    XvfbServer() = default;
    Process process_;
    std::string display_;
};

// openbox on the server (its output into `log`, or the test's own); the test
// waits for what it needs of it.
bool StartOpenbox(Process& manager, const std::string& display, const std::filesystem::path& log = {});

// trayer on the server as the tray host, a band at the top right.
bool StartTrayer(Process& tray, const std::string& display, const std::filesystem::path& log = {});

// How the test program runs again as a child on the server: its output is the
// test's own; `marker` is set to "1", so the cases know where they run; Qt
// uses its X11 platform there; `env` comes besides.
struct SelfOnServer {
    std::string display;
    std::string marker;
    std::vector<std::string> arguments;  // after its name: the cases to run
    Process::Environment env = {};
    // Inside a private D-Bus session with the accessibility bus (kSessionRunner, kBusLauncher).
    bool session_bus = false;
};
bool StartSelfOnServer(Process& child, const SelfOnServer& run);

}  // namespace test_support
