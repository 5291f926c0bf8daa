// The web-view filter and its table.
#include "common/windows/web_view_filter.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "common/windows/subclass_stack.h"

namespace brambix {

namespace {

// One filtered view. The entry owns the filter object but not the widgets, so destroying the entry
// also ends the filtering.
struct WebViewEntry {
    QWidget* window = nullptr;
    QWidget* viewport = nullptr;  // the scroll area's viewport, when it has one
    std::unique_ptr<WebCtrlProc> filter;
    QMetaObject::Connection destroyed;
};

// One table for the whole process, created at first use and shared by installing, removing and the
// handler for destroyed views.
SubclassStack<WebViewEntry, kWebViewTableSize>& web_view_table() {
    static SubclassStack<WebViewEntry, kWebViewTableSize> table;
    return table;
}

bool is_mouse_button_event(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

}  // namespace

// Replacements are sent to the same object and so pass through this filter a second time. By then
// they carry the left button or no Ctrl modifier, so they fall through to a return of false and
// the recursion stops after one step. Returning true for the original keeps the view from seeing
// both.
bool WebCtrlProc::eventFilter(QObject* watched, QEvent* event) {
    QEvent::Type type = event->type();
    if (type == QEvent::ContextMenu) return true;
    if (is_mouse_button_event(type)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) return false;
        Qt::MouseButtons held = (mouse->buttons() & ~Qt::MouseButtons(Qt::RightButton));
        // On a press the held buttons include the pressed one, on a release they no longer do. A
        // right press holding only Right thus becomes Left, and its release stays at no button.
        if (type != QEvent::MouseButtonRelease) held |= Qt::LeftButton;
        QMouseEvent left(type, mouse->position(), mouse->scenePosition(), mouse->globalPosition(), Qt::LeftButton,
                         held, mouse->modifiers(), mouse->pointingDevice());
        QCoreApplication::sendEvent(watched, &left);
        return true;
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeyboardModifiers(Qt::ControlModifier);
        // Tested before the general Ctrl case, because a Ctrl press can carry the Ctrl modifier
        // itself and would otherwise be sent on as Ctrl instead of C.
        if (key->key() == Qt::Key_Control) {
            QKeyEvent c(type, Qt::Key_C, modifiers, key->nativeScanCode(), 0x43, key->nativeModifiers(), QString(),
                        key->isAutoRepeat());
            QCoreApplication::sendEvent(watched, &c);
            return true;
        }
        if (key->modifiers() & Qt::ControlModifier) {
            QKeyEvent plain(type, key->key(), modifiers, key->nativeScanCode(), key->nativeVirtualKey(),
                            key->nativeModifiers(), key->text(), key->isAutoRepeat());
            QCoreApplication::sendEvent(watched, &plain);
            return true;
        }
    }
    if (type == QEvent::ShortcutOverride && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        // Claimed by the view, so no Ctrl shortcut of the window fires from inside it.
        event->accept();
        return true;
    }
    return false;
}

void vcSetWebCtrlWndProc(QWidget* window, int on) {
    if (!window) return;
    if (!on) {
        // The removed entry lives until the end of this block, so the filter still exists while it
        // is taken off the widgets.
        if (auto entry = web_view_table().remove(window)) {
            QObject::disconnect(entry->destroyed);
            window->removeEventFilter(entry->filter.get());
            if (entry->viewport) entry->viewport->removeEventFilter(entry->filter.get());
        }
        return;
    }
    if (web_view_table().size() >= kWebViewTableSize) return;
    WebViewEntry entry;
    entry.window = window;
    entry.filter = std::make_unique<WebCtrlProc>();
    // The cast gives null for a widget that does not scroll, and the viewport then stays null and
    // is skipped here and on removal.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window)) entry.viewport = area->viewport();
    window->installEventFilter(entry.filter.get());
    if (entry.viewport) entry.viewport->installEventFilter(entry.filter.get());
    // The signal comes from the QObject destructor, when the widget part is already gone, so the
    // handler uses the pointer only as the key of the entry and calls nothing on it.
    entry.destroyed = QObject::connect(window, &QObject::destroyed, [window] { web_view_table().remove(window); });
    // Moving the entry moves only the owning pointer. The filter keeps its address, so the
    // installations above stay valid.
    web_view_table().push(std::move(entry));
}

}  // namespace brambix
