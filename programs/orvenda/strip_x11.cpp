/*
 * Talks to the X server and the window manager about the strip's window, by window properties and,
 * for a mapped window's stacking, by a message to the root window. Each entry point first gets the
 * display from Qt through XDisplay and does nothing without one. Changes end with a flush, since
 * Xlib otherwise holds requests in its buffer.
 */
#include "programs/orvenda/strip_x11.h"

#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace StripX11 {

namespace {

Display* XDisplay() {
    // On another platform plugin there is no X connection to borrow. The display belongs to Qt and
    // must not be closed here.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// False creates the atom when the server does not know it yet, so the result can be used directly.
Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

// Format 32 means an array of C long to Xlib, even where long has 64 bits; an array of 32-bit
// integers would be misread.
void SetCardinals(Display* display, Window window, const char* name, const long* values, int count) {
    XChangeProperty(display, window, Intern(display, name), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), count);
}

}  // namespace

bool Available() { return XDisplay() != nullptr; }

void SetDock(QWidget* window, bool dock) {
    Display* display = XDisplay();
    if (!display || !window) return;
    const Window id = static_cast<Window>(window->winId());
    // Hidden and shown through Qt, which keeps the type it finds at mapping.
    const bool mapped = window->isVisible();
    if (mapped) window->hide();
    const long type = static_cast<long>(
        Intern(display, dock ? "_NET_WM_WINDOW_TYPE_DOCK" : "_NET_WM_WINDOW_TYPE_UTILITY"));
    XChangeProperty(display, id, Intern(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    XFlush(display);
    if (mapped) window->show();
}

void SetStrut(QWidget* window, const QRect& band, bool bottom) {
    Display* display = XDisplay();
    if (!display || !window) return;
    const Window id = static_cast<Window>(window->winId());
    // Struts count from the root window's edges.
    const int root_height = DisplayHeight(display, DefaultScreen(display));
    // The order is left, right, top, bottom, then a start and end pair for each of these edges.
    // Entries that stay 0 reserve nothing.
    long partial[12] = {};
    const long first_x = band.left(), last_x = band.right();
    if (bottom) {
        // With a root height of 1080 and a band starting at 1040, 40 pixels are reserved.
        partial[3] = root_height - band.top();
        partial[10] = first_x;
        partial[11] = last_x;
    } else {
        // QRect's bottom() is the last row inside, so a band of rows 0 to 39 needs the + 1 to
        // reserve 40.
        partial[2] = band.bottom() + 1;
        partial[8] = first_x;
        partial[9] = last_x;
    }
    SetCardinals(display, id, "_NET_WM_STRUT_PARTIAL", partial, 12);
    // The older property consists of just the first four numbers, for window managers that do not
    // read the partial one.
    SetCardinals(display, id, "_NET_WM_STRUT", partial, 4);
    XFlush(display);
}

void RemoveStrut(QWidget* window) {
    Display* display = XDisplay();
    if (!display || !window) return;
    const Window id = static_cast<Window>(window->winId());
    XDeleteProperty(display, id, Intern(display, "_NET_WM_STRUT_PARTIAL"));
    XDeleteProperty(display, id, Intern(display, "_NET_WM_STRUT"));
    XFlush(display);
}

bool SetAbove(QWidget* window, bool on) {
    Display* display = XDisplay();
    if (!display || !window) return false;
    const Window id = static_cast<Window>(window->winId());
    const Atom state = Intern(display, "_NET_WM_STATE");
    const Atom above = Intern(display, "_NET_WM_STATE_ABOVE");
    XWindowAttributes attributes{};
    // Asks the server rather than Qt. A failed query counts as unmapped and leads to the property
    // being written directly.
    const bool mapped = XGetWindowAttributes(display, id, &attributes) && attributes.map_state != IsUnmapped;
    if (mapped) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = id;
        event.xclient.message_type = state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
        event.xclient.data.l[1] = static_cast<long>(above);
        event.xclient.data.l[3] = 1;  // a normal application
        // A mapped window's state is the window manager's to change, so the request goes to the
        // root window with the two masks a manager listens on.
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else if (on) {
        const long value = static_cast<long>(above);
        // Replaces the whole state list, so other states written before mapping are lost; the
        // removal below drops them likewise.
        XChangeProperty(display, id, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
    } else {
        XDeleteProperty(display, id, state);
    }
    XFlush(display);
    // True means the request was sent, not that the window manager followed it.
    return true;
}

void SetOnAllDesktops(QWidget* window) {
    Display* display = XDisplay();
    if (!display || !window) return;
    const long every_desktop = 0xFFFFFFFF;
    SetCardinals(display, static_cast<Window>(window->winId()), "_NET_WM_DESKTOP", &every_desktop, 1);
    XFlush(display);
}

std::vector<unsigned long> KeysTakenByOthers(const std::vector<unsigned long>& keys) {
    std::vector<unsigned long> taken;
    Display* display = XDisplay();
    auto* x11 = display ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return taken;
    const xcb_window_t root = static_cast<xcb_window_t>(DefaultRootWindow(display));
    // A grab of our own fails with BadAccess where another client holds the
    // key; where it succeeds it is given back at once: the listener copies
    // keys and never takes them.
    for (const unsigned long key : keys) {
        const xcb_keycode_t code = XKeysymToKeycode(display, static_cast<KeySym>(key));
        // Keycode 0 means no key produces this symbol. Grabbing it would mean any key, as 0 is
        // XCB_GRAB_ANY.
        if (code == 0) continue;
        const auto modifiers = static_cast<std::uint16_t>(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        // The check waits for the server's answer, one round trip per key.
        xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_grab_key_checked(connection, 0, root, modifiers, code, XCB_GRAB_MODE_ASYNC,
                                             XCB_GRAB_MODE_ASYNC));
        if (error) {
            // Other errors do not count as taken. The error block is allocated by xcb and has to
            // be freed here in either case.
            if (error->error_code == XCB_ACCESS) taken.push_back(key);
            free(error);
        } else {
            xcb_ungrab_key(connection, code, root, modifiers);
        }
    }
    xcb_flush(connection);
    return taken;
}

}  // namespace StripX11
