// Click dispatch of skinned windows: a click on a button calls the window's
// action named after the button's Tag followed by "_click", found at run time
// through Qt's meta-object system without regard to case ("btOk" calls a slot
// spelled BtOK_Click). Actions are slots or Q_INVOKABLE methods without
// arguments; a Tag without an action does nothing.
#pragma once

#include <QObject>
#include <QString>

#include "window-kit/api.h"

namespace window_kit {

// Calls the action; false when the window has none for that Tag.
WINDOW_KIT_API bool dispatchClick(QObject* window, const QString& tag);

}  // namespace window_kit
