// Tag + "_click" to a window's slot, by name, any case.
#include "window-kit/click_dispatch.h"

#include <QMetaMethod>
#include <QMetaObject>

namespace window_kit {

bool dispatchClick(QObject* window, const QString& tag) {
    if (!window || tag.isEmpty()) return false;
    // Both sides are lowered before comparing: Tag "btOk" becomes "btok_click".
    const QByteArray action = (tag + QStringLiteral("_click")).toUtf8().toLower();
    const QMetaObject* meta = window->metaObject();
    // Counting from 0 includes inherited methods, base classes first, and the first match wins.
    for (int i = 0; i < meta->methodCount(); ++i) {
        QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method) continue;
        if (method.parameterCount() != 0 || method.name().toLower() != action) continue;
        // A direct call finishes the action before this returns; the result tells whether the call
        // could be made.
        return method.invoke(window, Qt::DirectConnection);
    }
    return false;
}

}  // namespace window_kit
