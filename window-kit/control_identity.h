// What a window design gives every control of the kit: the name of its control
// array (the objectName), its Index within the array and its Tag. Index and Tag
// are dynamic properties, so plain Qt widgets (labels) carry them as well.
// "Collection order" is the order of a depth-first walk of the form's children,
// which for controls made one after another is the order they were made in.
#pragma once

#include <string>

#include <QList>
#include <QString>
#include <QWidget>

#include "window-kit/api.h"

namespace window_kit {

WINDOW_KIT_API void setControlIdentity(QWidget* control, const QString& name, int index, const QString& tag);
WINDOW_KIT_API int controlIndex(const QObject* control);  // 0 when none was given
WINDOW_KIT_API QString controlTag(const QObject* control);
WINDOW_KIT_API void setControlTag(QObject* control, const QString& tag);

// The Tag as suite text, for picture names.
WINDOW_KIT_API std::string tagAsSuiteText(const QString& tag);

// The form's controls in collection order, and those named exactly `name`.
WINDOW_KIT_API QList<QWidget*> formControls(const QWidget* form);
WINDOW_KIT_API QList<QWidget*> controlsNamed(const QWidget* form, const QString& name);
// The form's control named exactly `name` whose Index is `index`, or nullptr.
WINDOW_KIT_API QWidget* controlByIndex(const QWidget* form, const QString& name, int index);

}  // namespace window_kit
