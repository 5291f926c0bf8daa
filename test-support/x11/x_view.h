// The X side of a process test: the windows of a program by their titles, a
// close request as a window manager sends it, the window manager and tray
// seen, clicks and keys, and a picture of the screen.
#pragma once

#include <sys/types.h>

#include <QPoint>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

#include "test-support/x11/x_display.h"

namespace test_support {

class XView {
public:
    explicit XView(const std::string& display);
    ~XView();
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;
    bool ok() const { return display_ != nullptr; }

    struct Shown {
        Window window;
        std::string title;  // UTF-8
    };

    // The viewable windows of `pid` that have a title, below the root and the
    // window manager's frames.
    std::vector<Shown> WindowsOf(pid_t pid);
    // The window of `pid` with this title, other than `besides`.
    std::optional<Window> Titled(pid_t pid, const std::string& title, Window besides = None);
    // Closes the window as a click on its frame's close button does.
    void RequestClose(Window window);
    // Whether the window is a dialog to the window manager (message boxes are).
    bool IsDialog(Window window);
    bool HasWindowManager() { return test_support::HasWindowManager(display_); }
    bool HasTray();
    // The window's client area on the screen.
    QRect Place(Window window);
    // A press and release of a pointer button at a screen point, as a hand gives it.
    void Click(QPoint at, unsigned int button);
    void Key(KeySym key);
    bool SaveScreen(const std::filesystem::path& path) { return test_support::SaveScreen(display_, path); }

private:
    ::Atom Atom(const char* name) { return XInternAtom(display_, name, False); }
    std::string Title(Window window);
    void Walk(Window window, int depth, pid_t pid, std::vector<Shown>& found);

    Display* display_;
    FakeKeyboard input_{display_};
};

}  // namespace test_support
