// Labels of the kit: identity and mouse reports.
#include "window-kit/kit_label.h"

#include <QMouseEvent>

#include "window-kit/control_identity.h"

namespace window_kit {

// The text goes to QLabel; the identity calls need this object as a widget, so they follow in the
// body.
KitLabel::KitLabel(QWidget* parent, const QString& name, int index, const QString& tag, const QString& text)
    : QLabel(text, parent) {
    setControlIdentity(this, name, index, tag);
}

void KitLabel::mousePressEvent(QMouseEvent* event) {
    // An ignored press goes on to the parent widget.
    if (event->button() != Qt::LeftButton) return event->ignore();
    emit mouseDown(this);
}

void KitLabel::mouseMoveEvent(QMouseEvent* event) {
    // Qt also delivers moves to an untracked label while a button is held on it.
    if (!hasMouseTracking()) return event->ignore();
    emit mouseMove(this);
}

void KitLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    emit mouseUp(this);
}

}  // namespace window_kit
