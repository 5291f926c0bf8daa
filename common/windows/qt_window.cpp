// A QWidget behind the libraries' window reference.
#include "common/windows/qt_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "common/windows/qt_text.h"
#include "platform/ui/keys.h"

namespace brambix {

namespace {

struct KeyPair {
    int virtual_key;
    int qt_key;
};
constexpr KeyPair kNamedKeys[] = {
    {platform::vk::kReturn, Qt::Key_Return}, {platform::vk::kControl, Qt::Key_Control},
    {platform::vk::kAlt, Qt::Key_Alt},       {platform::vk::kPause, Qt::Key_Pause},
    {platform::vk::kEscape, Qt::Key_Escape}, {platform::vk::kLeft, Qt::Key_Left},
    {platform::vk::kUp, Qt::Key_Up},         {platform::vk::kRight, Qt::Key_Right},
    {platform::vk::kDown, Qt::Key_Down},
};

}  // namespace

int qt_key_of_virtual_key(int virtual_key) {
    // Named keys are tried first, then the three contiguous ranges, where the distance from the
    // first key carries over: '7' is Key_0 + 7, which is Key_7.
    for (const KeyPair& pair : kNamedKeys)
        if (pair.virtual_key == virtual_key) return pair.qt_key;
    if (virtual_key >= '0' && virtual_key <= '9') return Qt::Key_0 + (virtual_key - '0');
    if (virtual_key >= 'A' && virtual_key <= 'Z') return Qt::Key_A + (virtual_key - 'A');
    if (virtual_key >= platform::vk::kF1 && virtual_key <= platform::vk::kF12)
        return Qt::Key_F1 + (virtual_key - platform::vk::kF1);
    return Qt::Key_unknown;
}

// The widget is not owned. The QPointer becomes null when the widget is destroyed, which is what
// the null test in each method relies on; a raw pointer would dangle there.
QtWindowRef::QtWindowRef(QWidget* widget) : widget_(widget) {}

void QtWindowRef::show() {
    if (widget_) widget_->show();
}
void QtWindowRef::hide() {
    if (widget_) widget_->hide();
}
bool QtWindowRef::is_visible() const { return widget_ && widget_->isVisible(); }
void QtWindowRef::move(int x, int y) {
    if (widget_) widget_->move(x, y);
}
void QtWindowRef::resize(int width, int height) {
    if (widget_) widget_->resize(width, height);
}
platform::Rect QtWindowRef::frame() const {
    if (!widget_) return {};
    // The frame geometry includes the window's decorations, and for a child widget it is relative
    // to the parent rather than the screen.
    QRect r = widget_->frameGeometry();
    // Right and bottom are one past the last pixel. QRect's own right() is left + width - 1, so
    // they are computed here: left 30 and width 120 give 150, not 149.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
void QtWindowRef::raise() {
    if (widget_) widget_->raise();
}
void QtWindowRef::set_topmost(bool on) {
    if (!widget_) return;
    // Must be read before the flag changes, since afterwards the widget is hidden either way; a
    // window that was hidden stays hidden.
    bool visible = widget_->isVisible();
    widget_->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) widget_->show();  // changing the flags hides the window
}

std::string QtWindowRef::title() const {
    if (!widget_) return {};
    // The first matching type decides, and a widget of none of the three answers with its window
    // title. set_title tests the same types in the same order, so what it writes is what this
    // reads back.
    if (auto* label = qobject_cast<QLabel*>(widget_)) return windows_detail::to_gbk(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget_)) return windows_detail::to_gbk(button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) return windows_detail::to_gbk(edit->text());
    return windows_detail::to_gbk(widget_->windowTitle());
}

void QtWindowRef::set_title(std::string_view gbk) {
    if (!widget_) return;
    QString text = windows_detail::to_qstring(gbk);
    if (auto* label = qobject_cast<QLabel*>(widget_)) return label->setText(text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget_)) return button->setText(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) return edit->setText(text);
    widget_->setWindowTitle(text);
}

void QtWindowRef::post_key_down(int virtual_key) {
    if (!widget_) return;
    // The event queue takes ownership of a posted event and deletes it after delivery, so it has
    // to be on the heap. Delivery waits for the event loop. A code without a Qt key is still
    // posted, as Key_unknown, with the virtual key in the native field.
    QCoreApplication::postEvent(widget_, new QKeyEvent(QEvent::KeyPress, qt_key_of_virtual_key(virtual_key),
                                                        Qt::NoModifier, 0, static_cast<quint32>(virtual_key), 0));
}

void QtWindowRef::close() {
    // Sends a close event that the widget may refuse, so the window can still be open afterwards.
    if (widget_) widget_->close();
}

platform::Point QtWindowRef::caret_position() const {
    if (!widget_) return {};
    // The child of this widget that last took the focus, or the widget itself; without one the
    // answer is the point 0, 0.
    QWidget* focus = widget_->focusWidget();
    if (!focus) return {};
    QRect caret = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret rectangle is in the focused widget's own coordinates, so it is translated to this
    // widget's: a direct child at 10, 20 with its caret at 5, 3 gives 15, 23.
    QPoint at = focus == widget_ ? caret.topLeft() : focus->mapTo(widget_, caret.topLeft());
    return {at.x(), at.y()};
}

}  // namespace brambix
