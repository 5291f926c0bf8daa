// Controls of a window from its table.
#include "window-kit/form_builder.h"

#include <QPixmap>

#include "window-kit/kit_label.h"
#include "window-kit/picture_control.h"
#include "window-kit/skin_look.h"

namespace window_kit {

namespace {

void add_picture(QWidget* form, const ControlRow& row) {
    auto* control = new PictureControl(form, QString::fromUtf8(row.name), row.index, QString::fromUtf8(row.tag));
    control->setGeometry(row.left, row.top, row.width, row.height);
    // The normal look is painted from the row itself, so the control has a picture before any skin
    // file is loaded.
    control->setDesignPicture(QPixmap::fromImage(look::PaintControl(row, look::PictureState::Normal)));
}

void add_label(QWidget* form, const ControlRow& row, bool link) {
    auto* label = new KitLabel(form, QString::fromUtf8(row.name), row.index, QString::fromUtf8(row.tag),
                               QString::fromUtf8(row.caption ? row.caption : ""));
    label->setGeometry(row.left, row.top, row.width, row.height);
    // The title label on the band has the one title style of every window.
    const bool on_band = !link && look::BandTitleRow(std::span(&row, 1)) != nullptr;
    label->setFont(on_band ? look::TitleFont() : look::CaptionFont(link ? 13 : 14));
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    QPalette palette = label->palette();
    // Setting a colour without a group sets it for the disabled group too, so the muted colour has
    // to follow, or it would be overwritten.
    palette.setColor(QPalette::WindowText, on_band ? look::kTitleText : link ? look::kLinkText : look::kText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, look::kMutedText);
    // The palette above is a copy and takes effect only when set back.
    label->setPalette(palette);
}

}  // namespace

void BuildControls(QWidget* form, const WindowTable& table) {
    // Creating controls in table order also fixes the collection order that later searches by name
    // follow.
    for (const ControlRow& row : table.controls) {
        switch (row.kind) {
        case ControlKind::Label: add_label(form, row, false); break;
        case ControlKind::Link: add_label(form, row, true); break;
        case ControlKind::Panel: break;  // part of the background
        case ControlKind::Spot: break;   // the window's own control
        // A kind not named above becomes a picture control.
        default: add_picture(form, row); break;
        }
    }
}

}  // namespace window_kit
