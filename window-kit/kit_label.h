// KitLabel: a text label of a window design (the labels of check boxes and
// options, link labels) with its control identity, reporting the left button's
// down and up and, when mouse tracking is on (link labels), the pointer's moves.
// A label without tracking lets moves pass to the window below it, so moving over
// it ends a button's hover look like moving over the window's background.
#pragma once

#include <QLabel>

#include "window-kit/api.h"

namespace window_kit {

class WINDOW_KIT_API KitLabel : public QLabel {
    Q_OBJECT
public:
    KitLabel(QWidget* parent, const QString& name, int index, const QString& tag, const QString& text);

signals:
    void mouseDown(KitLabel* label);
    void mouseMove(KitLabel* label);
    void mouseUp(KitLabel* label);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace window_kit
