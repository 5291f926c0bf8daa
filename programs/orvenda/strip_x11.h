// The strip's window on an X11 screen (XWayland included), through the
// window manager's properties: a docked strip is a dock window with a strut
// for its band, so the work area other windows keep to loses the band; a
// window manager drops a strut with its window, so a strip that dies takes its
// band along. Elsewhere (a pure Wayland desktop, offscreen) these do nothing
// and the strip cannot dock.
#pragma once

#include <vector>

#include <QRect>

class QWidget;

namespace StripX11 {

// The strip's window is on an X11 server.
bool Available();
// The window's type becomes _NET_WM_WINDOW_TYPE_DOCK or back to a plain
// utility window; a shown window is withdrawn and mapped anew so that the
// window manager reads the new type.
void SetDock(QWidget* window, bool dock);
// _NET_WM_STRUT_PARTIAL and _NET_WM_STRUT for the strip's band (screen
// pixels) across the top or the bottom of its screen.
void SetStrut(QWidget* window, const QRect& band, bool bottom);
void RemoveStrut(QWidget* window);
// _NET_WM_STATE_ABOVE on or off without a new native window (which changing
// Qt's flags makes): asked of the window manager when the window is mapped,
// written for the next mapping when it is not. False off X11.
bool SetAbove(QWidget* window, bool on);
// _NET_WM_DESKTOP 0xFFFFFFFF, written for the next mapping: the window shows
// on every desktop, so a desktop switch never takes the strip away.
void SetOnAllDesktops(QWidget* window);
// The keys of `keys` (Ctrl+Alt with the key symbol) that another program
// grabs on the root window, such as a window manager's desktop switch.
// Empty off X11.
std::vector<unsigned long> KeysTakenByOthers(const std::vector<unsigned long>& keys);

}  // namespace StripX11
