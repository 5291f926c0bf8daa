// Builds a window's controls from its table, in the table's order: picture
// controls for buttons, tabs, check boxes and options, each with its normal look
// as design picture (kept where the skin has no file), and KitLabels for labels
// and links. The kit's classes then take them by name as for any window.
#pragma once

#include <QWidget>

#include "window-kit/api.h"
#include "window-kit/tables/window_table.h"

namespace window_kit {

WINDOW_KIT_API void BuildControls(QWidget* form, const WindowTable& table);

}  // namespace window_kit
