// Dragging borderless windows by their title zone (drag_zones.h), and wheel
// turns as the function keys F11 (away from the user) and F12 (towards).
// Installing puts the window's filter MoveWindowProc on top of a per-process
// table of 200 windows; removing takes that window's own entry out, in any
// order. A window destroyed while installed leaves the table by itself. A press
// of the left button in the zone starts the window manager's move; where the
// platform has none, the window follows the mouse until the button is released.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

#include "common/api.h"

class QWidget;

namespace brambix {

inline constexpr std::size_t kDragTableSize = 200;

// Installs (on non-zero) or removes the filter; nothing for a null window or a
// full table. Any non-zero wheel flag turns wheel turns into F11/F12.
BRAMBIX_API void vcSetMoveWindowProcEx(QWidget* window, int on, int wheel_as_keys);
BRAMBIX_API void vcSetMoveWindowProc(QWidget* window, int on);
// The strip's own variant, one window at a time: x at most 64 or y below 8 drags.
BRAMBIX_API void vcSetMoveWindowProcForOrvenda(QWidget* window, int on);

// Starts moving a window; false when the platform cannot (then the window
// follows the mouse). Tests replace it; an empty mover restores the default.
using WindowMover = std::function<bool(QWidget*)>;
BRAMBIX_API WindowMover set_window_mover(WindowMover mover);

// The installed filter: one per window.
class MoveWindowProc : public QObject {
public:
    using Zone = std::function<bool(QWidget* window, QPoint client_point)>;
    MoveWindowProc(QWidget* window, bool wheel_as_keys, Zone zone);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool wheel_as_keys_;
    Zone zone_;
    bool following_mouse_ = false;
    QPoint press_global_, window_origin_;
};

}  // namespace brambix
