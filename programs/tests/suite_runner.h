// The runner of the suite's process tests: programs started by argument list
// under a private X server, their windows seen through X11, closed as a window
// manager closes them, and pictures of the screen. Every wait is a bounded poll.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace suite_runner {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

inline constexpr const char* kServer = "/usr/bin/Xvfb";
inline constexpr const char* kOpenbox = "/usr/bin/openbox";
inline constexpr const char* kTrayer = "/usr/bin/trayer";

// A display number is taken while the server named in its lock file runs; the
// X server itself clears a lock left by one that died.
inline bool DisplayTaken(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    pid_t owner = 0;
    if (!(lock >> owner)) return false;
    return owner > 0 && (kill(owner, 0) == 0 || errno == EPERM);
}

inline bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                      std::chrono::milliseconds step = 100ms) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(step);
    }
    return done();
}

// A process started by argument list with extra environment, its output into
// a log file; ended (SIGKILL) with the object if still running.
class Process {
public:
    bool Start(const std::vector<std::string>& argv, const std::map<std::string, std::optional<std::string>>& env,
               const fs::path& folder, const fs::path& log) {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            // Nothing outlives a test that dies on the way.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, STDOUT_FILENO);
                dup2(out, STDERR_FILENO);
            }
            for (const auto& [name, value] : env) {
                if (value) setenv(name.c_str(), value->c_str(), 1);
                else unsetenv(name.c_str());
            }
            if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        return pid_ > 0;
    }
    ~Process() { Kill(); }
    pid_t pid() const { return pid_; }
    bool Running() {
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
    std::optional<int> ExitCode() const {
        if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
        return WEXITSTATUS(*status_);
    }
    // Ends it (SIGTERM, so a server removes its lock files; SIGKILL when it lingers).
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        if (PollUntil([&] { return !Running(); }, 10s)) return;
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Xvfb on the first free display of its list.
class Server {
public:
    explicit Server(std::vector<int> displays) : displays_(std::move(displays)) {}
    bool Start(std::string& why) {
        if (access(kServer, X_OK) != 0) {
            why = std::string(kServer) + " is not installed";
            return false;
        }
        for (int number : displays_) {
            if (DisplayTaken(number)) continue;
            display_ = ":" + std::to_string(number);
            process_ = std::make_unique<Process>();
            process_->Start({kServer, display_, "+extension", "RECORD", "-nolisten", "tcp", "-noreset", "-screen", "0",
                             "1024x768x24"},
                            {}, {}, "/dev/null");
            const bool answers = PollUntil(
                [&] {
                    if (!process_->Running()) return true;
                    if (Display* probe = XOpenDisplay(display_.c_str())) {
                        XCloseDisplay(probe);
                        return true;
                    }
                    return false;
                },
                20s);
            if (answers && process_->Running()) return true;
            process_.reset();
        }
        why = "Xvfb did not start on any of its displays";
        return false;
    }
    const std::string& display() const { return display_; }

private:
    std::vector<int> displays_;
    std::string display_;
    std::unique_ptr<Process> process_;
};

// The X side of the test: the windows of a process, their titles, a close
// request as the window manager sends it, and a picture of the screen.
class XView {
public:
    explicit XView(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        // A window may go between listing and asking about it: Xlib's own handler would end the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XView() {
        if (display_) XCloseDisplay(display_);
    }
    bool ok() const { return display_ != nullptr; }

    struct Shown {
        Window window;
        std::string title;  // UTF-8
    };

    // The viewable windows of `pid` that have a title, below the root and the
    // window manager's frames.
    std::vector<Shown> WindowsOf(pid_t pid) {
        std::vector<Shown> found;
        Walk(DefaultRootWindow(display_), 0, pid, found);
        return found;
    }

    // The window of `pid` with this title, other than `besides`.
    std::optional<Window> Titled(pid_t pid, const std::string& title, Window besides = None) {
        for (const Shown& shown : WindowsOf(pid))
            if (shown.title == title && shown.window != besides) return shown.window;
        return std::nullopt;
    }

    // Closes the window as a click on its frame's close button does.
    void RequestClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = Atom("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(Atom("WM_DELETE_WINDOW"));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XSync(display_, False);
    }

    // Whether the window is a dialog to the window manager (message boxes are).
    bool IsDialog(Window window) {
        const ::Atom dialog = Atom("_NET_WM_WINDOW_TYPE_DIALOG");
        for (long type : Cardinals(window, "_NET_WM_WINDOW_TYPE"))
            if (static_cast<::Atom>(type) == dialog) return true;
        return false;
    }

    bool HasWindowManager() {
        return !Cardinals(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK").empty();
    }

    bool HasTray() { return XGetSelectionOwner(display_, Atom("_NET_SYSTEM_TRAY_S0")) != None; }

    // The window's client area on the screen.
    QRect Place(Window window) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window, &attributes)) return {};
        int x = 0, y = 0;
        Window child = None;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return QRect(x, y, attributes.width, attributes.height);
    }

    // A press and release of a pointer button at a screen point, as a hand gives it.
    void Click(QPoint at, unsigned int button) {
        XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
        XSync(display_, False);
    }

    void Key(KeySym key) {
        const KeyCode code = XKeysymToKeycode(display_, key);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XSync(display_, False);
    }

    bool SaveScreen(const fs::path& path) {
        const Window root = DefaultRootWindow(display_);
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, root, &attributes);
        XImage* image = XGetImage(display_, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image) return false;
        QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x) picture.setPixel(x, y, XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return picture.save(QString::fromStdString(path.string()));
    }

private:
    ::Atom Atom(const char* name) { return XInternAtom(display_, name, False); }

    std::vector<long> Cardinals(Window window, const char* name) {
        ::Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(display_, window, Atom(name), 0, 16, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success &&
            data && format == 32) {
            const long* longs = reinterpret_cast<const long*>(data);
            values.assign(longs, longs + count);
        }
        if (data) XFree(data);
        return values;
    }

    std::string Title(Window window) {
        ::Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(display_, window, Atom("_NET_WM_NAME"), 0, 1024, False, Atom("UTF8_STRING"), &type,
                               &format, &count, &after, &data) == Success &&
            data && format == 8)
            title.assign(reinterpret_cast<const char*>(data), count);
        if (data) XFree(data);
        if (!title.empty()) return title;
        char* name = nullptr;
        if (XFetchName(display_, window, &name) && name) {
            title = name;
            XFree(name);
        }
        return title;
    }

    void Walk(Window window, int depth, pid_t pid, std::vector<Shown>& found) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return;
        for (unsigned int i = 0; i < count; ++i) {
            const Window child = children[i];
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, child, &attributes) || attributes.map_state != IsViewable) continue;
            const std::vector<long> owner = Cardinals(child, "_NET_WM_PID");
            if (!owner.empty() && owner[0] == pid) {
                const std::string title = Title(child);
                if (!title.empty()) found.push_back({child, title});
            } else if (depth < 2) {
                Walk(child, depth + 1, pid, found);
            }
        }
        if (children) XFree(children);
    }

    Display* display_;
};

}  // namespace suite_runner
