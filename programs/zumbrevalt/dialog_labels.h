// The looks the quiz's dialogs share: the title band's label in the band's
// colour, the heading below it in bold.
#pragma once

#include <QPalette>
#include <QWidget>

#include "window-kit/control_identity.h"
#include "window-kit/skin_look.h"

inline void StyleDialogLabels(QWidget* form) {
    if (QWidget* title = window_kit::controlByIndex(form, "lbTitle", 0)) {
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
    if (QWidget* heading = window_kit::controlByIndex(form, "lbHeading", 0))
        heading->setFont(window_kit::look::CaptionFont(15, true));
}
