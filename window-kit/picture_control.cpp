// The picture control: natural-size picture, mouse reports, click after release.
#include "window-kit/picture_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "platform/paths/paths.h"
#include "window-kit/control_identity.h"

namespace window_kit {

PictureControl::PictureControl(QWidget* parent, const QString& name, int index, const QString& tag)
    : QWidget(parent) {
    setControlIdentity(this, name, index, tag);
    setMouseTracking(true);  // moves without a button pressed drive the hover look
}

QString PictureControl::tag() const { return controlTag(this); }

int PictureControl::index() const { return controlIndex(this); }

void PictureControl::setDesignPicture(const QPixmap& picture) {
    picture_file_.clear();
    show_picture(picture);
}

bool PictureControl::loadPicture(std::string_view suite_path) {
    if (suite_path.empty()) return false;
    std::string posix = platform::resolve_path(suite_path);
    if (posix.empty()) return false;
    QPixmap loaded;
    if (!loaded.load(QString::fromStdString(posix))) return false;
    picture_file_ = std::string(suite_path);
    ++picture_loads_;
    show_picture(loaded);
    return true;
}

void PictureControl::show_picture(const QPixmap& picture) {
    picture_ = picture;
    if (!picture_.isNull()) resize(picture_.deviceIndependentSize().toSize());
    update();
}

void PictureControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    left_down_ = true;
    emit mouseDown(this);
}

void PictureControl::mouseMoveEvent(QMouseEvent*) { emit mouseMove(this); }

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    // The press may have moved the control; the event's position was taken before
    // the up handler moves it back, so it still tells whether the pointer is over it.
    const bool over_control = rect().contains(event->position().toPoint());
    const bool clicked = left_down_ && over_control;
    left_down_ = false;
    QPointer<PictureControl> alive(this);
    emit mouseUp(this);
    if (clicked && alive) emit click(this);  // the action may close the window: last
}

}  // namespace window_kit
