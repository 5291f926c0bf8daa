// The drag filter and its table.
#include "common/windows/window_drag.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "common/windows/drag_zones.h"
#include "common/windows/qt_text.h"
#include "common/windows/subclass_stack.h"

namespace brambix {

namespace {

// One window in the drag table, or the strip's saved one. It owns the filter but not the window.
struct DragEntry {
    QWidget* window = nullptr;
    std::unique_ptr<MoveWindowProc> filter;
    QMetaObject::Connection destroyed;
};

SubclassStack<DragEntry, kDragTableSize>& drag_table() {
    static SubclassStack<DragEntry, kDragTableSize> table;
    return table;
}

// The strip variant's one saved window.
DragEntry& strip_entry() {
    static DragEntry entry;
    return entry;
}

WindowMover& mover() {
    static WindowMover current;
    return current;
}

// Tries the replaced mover first, then the window manager. A widget without a native window handle
// counts as a failure, which makes the caller follow the mouse instead.
bool start_move(QWidget* window) {
    if (mover()) return mover()(window);
    QWindow* handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

// The title is read at each press, so a window that changes its title is judged by the new one
// from then on.
bool in_title_zone(QWidget* window, QPoint point) {
    return in_caption_zone(windows_detail::to_gbk(window->windowTitle()), window->width(), point.x(), point.y());
}

// Leaves the destroyed connection unset, because the table and the strip variant need different
// handlers and each caller connects its own.
DragEntry make_entry(QWidget* window, bool wheel_as_keys, MoveWindowProc::Zone zone) {
    DragEntry entry;
    entry.window = window;
    entry.filter = std::make_unique<MoveWindowProc>(window, wheel_as_keys, std::move(zone));
    window->installEventFilter(entry.filter.get());
    return entry;
}

// Also works on an entry that was never filled. A null window means the window is being destroyed,
// so no call is made on it, and the final assignment deletes the filter.
void release(DragEntry& entry) {
    QObject::disconnect(entry.destroyed);
    if (entry.window && entry.filter) entry.window->removeEventFilter(entry.filter.get());
    entry = DragEntry{};
}

}  // namespace

MoveWindowProc::MoveWindowProc(QWidget* window, bool wheel_as_keys, Zone zone)
    : window_(window), wheel_as_keys_(wheel_as_keys), zone_(std::move(zone)) {}

bool MoveWindowProc::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton || !zone_(window_, press->position().toPoint())) return false;
            // When the move starts elsewhere, following_mouse_ stays false and later mouse events
            // pass through to the window.
            if (!start_move(window_)) {
                following_mouse_ = true;
                press_global_ = press->globalPosition().toPoint();
                window_origin_ = window_->pos();
            }
            return true;
        }
        case QEvent::MouseMove: {
            if (!following_mouse_) return false;
            auto* move = static_cast<QMouseEvent*>(event);
            // Uses global positions, since client coordinates shift with the window as it moves.
            // The offset is taken from the press and not from the last move, so no error adds up:
            // origin (100, 100), press (800, 150) and mouse (830, 170) give (130, 120).
            window_->move(window_origin_ + (move->globalPosition().toPoint() - press_global_));
            return true;
        }
        case QEvent::MouseButtonRelease:
            // A release is swallowed only when this filter also kept the press and is still
            // following, so the window does not get half of a click.
            if (!following_mouse_) return false;
            following_mouse_ = false;
            return true;
        case QEvent::Wheel: {
            if (!wheel_as_keys_) return false;
            int key = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? Qt::Key_F11 : Qt::Key_F12;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // The key event passes through this filter too and leaves by the default case, so it
            // reaches the window.
            QCoreApplication::sendEvent(window_, &press);
            return true;
        }
        default:
            return false;
    }
}

WindowMover set_window_mover(WindowMover replacement) {
    WindowMover previous = std::move(mover());
    // The moved-from mover has no defined content, so it is assigned anew at once. The old one
    // goes back to the caller, who can restore it with a second call.
    mover() = std::move(replacement);
    return previous;
}

void vcSetMoveWindowProcEx(QWidget* window, int on, int wheel_as_keys) {
    if (!window) return;
    if (!on) {
        if (auto entry = drag_table().remove(window)) release(*entry);
        return;
    }
    // Checked before the filter is made, so a refused window is left untouched.
    if (drag_table().size() >= kDragTableSize) return;
    DragEntry entry = make_entry(window, wheel_as_keys != 0, in_title_zone);
    // A window that goes away takes its entry with it, so no entry outlives its window.
    entry.destroyed = QObject::connect(window, &QObject::destroyed, [window] {
        if (auto gone = drag_table().remove(window)) gone->window = nullptr;
    });
    drag_table().push(std::move(entry));
}

void vcSetMoveWindowProc(QWidget* window, int on) { vcSetMoveWindowProcEx(window, on, 0); }

void vcSetMoveWindowProcForOrvenda(QWidget* window, int on) {
    if (!window) return;
    DragEntry& saved = strip_entry();
    if (!on) {
        // Ignores a window that another one has since displaced, so its late switch-off cannot
        // remove the current window's filter.
        if (saved.window == window) release(saved);
        return;
    }
    // Takes the filter off the earlier window before the entry is overwritten. Installing twice on
    // the same window therefore replaces its filter instead of stacking a second one.
    release(saved);  // one window at a time
    saved = make_entry(window, false, [](QWidget*, QPoint p) { return in_strip_caption_zone(p.x(), p.y()); });
    saved.destroyed = QObject::connect(window, &QObject::destroyed, [] {
        // Cleared first so that release makes no call on a window that is already being destroyed.
        strip_entry().window = nullptr;
        release(strip_entry());
    });
}

}  // namespace brambix
