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

inline void SetLabelText(QWidget* form, const char* name, std::string_view gbk) {
    if (QLabel* label = LabelNamed(form, name)) label->setText(QString::fromStdString(platform::gbk_to_utf8(gbk)));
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
