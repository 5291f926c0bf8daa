// What the confirmation box and the notice window share: a fixed-size window
// built from its table, its labels found by name, and the looks of a message
// window (an icon, a bold line, a message text that wraps). Internal to the modules.
#pragma once

#include <string_view>

#include <QLabel>
#include <QStyle>
#include <QWidget>

#include "platform/text/gbk.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/window_table.h"

namespace message_window {

inline QLabel* LabelNamed(QWidget* form, const char* name) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, QString::fromLatin1(name), 0));
}

// A one-line label (a box's title) grows to its whole text, and the window with
// it, keeping the label's left margin on its right.
inline void FitLine(QWidget* form, QLabel* label) {
    if (label->wordWrap()) return;
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    if (needed <= label->width()) return;
    label->resize(needed, label->height());
    const int right = 2 * label->x() + needed;
    if (right > form->width()) form->setFixedWidth(right);
}

inline void SetLabelText(QWidget* form, const char* name, std::string_view gbk) {
    if (QLabel* label = LabelNamed(form, name)) {
        label->setText(QString::fromStdString(platform::gbk_to_utf8(gbk)));
        FitLine(form, label);
    }
}

inline void Build(QWidget* form, const window_kit::WindowTable& table, const char* bold_label, const char* icon_label,
                  QStyle::StandardPixmap icon) {
    form->setObjectName(QString::fromLatin1(table.folder));
    form->setFixedSize(table.width, table.height);
    form->setMouseTracking(true);  // moves over the window end a button's hover look
    window_kit::BuildControls(form, table);
    if (QLabel* bold = LabelNamed(form, bold_label)) bold->setFont(window_kit::look::CaptionFont(14, true));
    if (QLabel* picture = LabelNamed(form, icon_label))
        picture->setPixmap(form->style()->standardIcon(icon).pixmap(32, 32));
    if (QLabel* message = LabelNamed(form, "lbMsg")) {
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

}  // namespace message_window
