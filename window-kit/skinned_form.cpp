// A borderless window built from its table.
#include "window-kit/skinned_form.h"

#include <QPainter>

#include "window-kit/form_builder.h"
#include "window-kit/skin_look.h"

namespace window_kit {

SkinnedForm::SkinnedForm(const WindowTable& table, QWidget* parent) : QWidget(parent), table_(table) {
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QString::fromUtf8(table.caption ? table.caption : ""));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);  // moves over the background end a button's hover look
    BuildControls(this, table);
}

void SkinnedForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    look::PaintWindowBackground(painter, size(), table_.heading, table_.controls);
}

}  // namespace window_kit
