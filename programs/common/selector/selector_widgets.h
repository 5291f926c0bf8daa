// Small pieces the selector's windows share: GBK text on labels, the legend's
// colour swatches, the colours of done and coming review days, and the list
// widgets placed over a panel of the window's table; the main program's unit
// chooser uses them too.
#pragma once

#include <string_view>

#include <QColor>
#include <QRect>
#include <QString>

#include "programs/common/api.h"
#include "window-kit/tables/window_table.h"

class QLabel;
class QWidget;

namespace SelectorMain::widgets {

inline const QColor kDoneColour{0, 128, 0};     // review days recorded
inline const QColor kToComeColour{128, 0, 0};   // forgetting-critical days to come
inline const QColor kDoneSwatch{0, 255, 0};     // the legend's bright green

KALVO_MODULES_API QString FromGbk(std::string_view text);
KALVO_MODULES_API QLabel* Label(QWidget* form, const char* name, int index = 0);
// The text in the given colour, else the kit's text colour.
KALVO_MODULES_API void SetText(QLabel* label, std::string_view gbk, const QColor* colour = nullptr);
KALVO_MODULES_API void Swatch(QLabel* label, const QColor& colour);
// The place inside a panel of the window's table (2 pixels of frame); an
// offset moves the top edge down (below a heading label in the panel).
KALVO_MODULES_API QRect InsidePanel(const window_kit::WindowTable& table, std::string_view panel, int top_offset = 0);

}  // namespace SelectorMain::widgets
