/*
 * Inspects and drives the windows of one X display over a single connection, opened by the
 * constructor and closed by the destructor. Searches walk down from the root, match the process id
 * found on each window and gather titles, which the lookup by title then filters. Close requests
 * go out as client messages, while clicks and keys pass through a member built on the same
 * connection. The connection is null when the display can't be opened, so ok() has to be checked
 * before any other call.
 */
#include "test-support/x11/x_view.h"

#include <X11/Xutil.h>

namespace test_support {

XView::XView(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // A window may go between listing and asking about it: Xlib's own handler would end the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

XView::~XView() {
    if (display_) XCloseDisplay(display_);
}

std::vector<XView::Shown> XView::WindowsOf(pid_t pid) {
    std::vector<Shown> found;
    Walk(DefaultRootWindow(display_), 0, pid, found);
    return found;
}

std::optional<Window> XView::Titled(pid_t pid, const std::string& title, Window besides) {
    for (const Shown& shown : WindowsOf(pid))
        if (shown.title == title && shown.window != besides) return shown.window;
    return std::nullopt;
}

void XView::RequestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Atom("WM_PROTOCOLS");
    // Format 32 items are passed to Xlib as longs, whatever the size of a long.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Sends the buffered request now and waits until the server has handled it.
    XSync(display_, False);
}

bool XView::IsDialog(Window window) {
    const ::Atom dialog = Atom("_NET_WM_WINDOW_TYPE_DIALOG");
    // The property may list several types, and a dialog type at any position counts.
    for (long type : Cardinals(display_, window, "_NET_WM_WINDOW_TYPE"))
        if (static_cast<::Atom>(type) == dialog) return true;
    return false;
}

bool XView::HasTray() { return XGetSelectionOwner(display_, Atom("_NET_SYSTEM_TRAY_S0")) != None; }

QRect XView::Place(Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child = None;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's origin is translated to root coordinates.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

void XView::Click(QPoint at, unsigned int button) {
    input_.move_pointer(at.x(), at.y());
    input_.click(button);
}

void XView::Key(KeySym key) { input_.tap(key); }

std::string XView::Title(Window window) {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so at most 4096 bytes of title are read.
    if (XGetWindowProperty(display_, window, Atom("_NET_WM_NAME"), 0, 1024, False, Atom("UTF8_STRING"), &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    if (!title.empty()) return title;
    // Without a UTF-8 title, the older WM_NAME property is used.
    char* name = nullptr;
    if (XFetchName(display_, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

void XView::Walk(Window window, int depth, pid_t pid, std::vector<Shown>& found) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        const Window child = children[i];
        XWindowAttributes attributes;
        // An unmapped window is skipped together with everything below it.
        if (!XGetWindowAttributes(display_, child, &attributes) || attributes.map_state != IsViewable) continue;
        const std::vector<long> owner = Cardinals(display_, child, "_NET_WM_PID");
        if (!owner.empty() && owner[0] == pid) {
            const std::string title = Title(child);
            // A matching window is not searched further, even when it has no title.
            if (!title.empty()) found.push_back({child, title});
        } else if (depth < 2) {
            Walk(child, depth + 1, pid, found);
        }
    }
    if (children) XFree(children);
}

}  // namespace test_support
