// Shared pieces of the selector's windows.
#include "programs/common/selector/selector_widgets.h"

#include <QLabel>
#include <QPalette>

#include "platform/text/gbk.h"
#include "window-kit/control_identity.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/window_table.h"

namespace SelectorMain::widgets {

// Converts GBK text and dresses labels for the selector windows: a window looks a label up by name
// and index, and SetText or Swatch accepts the result even when it is null.
QString FromGbk(std::string_view text) { return QString::fromStdString(platform::gbk_to_utf8(text)); }

QLabel* Label(QWidget* form, const char* name, int index) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, QString::fromLatin1(name), index));
}

void SetText(QLabel* label, std::string_view gbk, const QColor* colour) {
    if (!label) return;
    label->setText(FromGbk(gbk));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour ? *colour : window_kit::look::kText);
    label->setPalette(palette);
}

void Swatch(QLabel* label, const QColor& colour) {
    if (!label) return;
    // A label paints its Window colour only with this on.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
}

// The offset leaves the bottom edge in place: a panel at (10, 20) sized 200 by 100 with offset 16
// gives (12, 38) sized 196 by 80.
QRect InsidePanel(const window_kit::WindowTable& table, std::string_view panel, int top_offset) {
    for (const window_kit::ControlRow& row : table.controls)
        if (row.kind == window_kit::ControlKind::Panel && panel == row.name)
            return QRect(row.left + 2, row.top + 2 + top_offset, row.width - 4, row.height - 4 - top_offset);
    return {};
}

}  // namespace SelectorMain::widgets
