// Window shapes from pictures and rectangles.
#include "common/windows/window_shapes.h"

#include <QImage>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

namespace brambix {

namespace {

QRgb rgb_of(platform::Colour colour) {
    return qRgb(platform::red_of(colour), platform::green_of(colour), platform::blue_of(colour));
}

QRect rect_of(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

void set_shape(QWidget* window, const QRegion& shape) {
    // An empty mask means "no shape" to Qt; an empty shape shows nothing, as a
    // single pixel outside the window does.
    window->setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
    window->update();
}

}  // namespace

QRegion shape_region(const QImage& picture, platform::Colour transparent) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb background = rgb_of(transparent) & 0xFFFFFF;
    const int width = image.width(), height = image.height();
    auto differs = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != background; };

    QPolygon outline;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (differs(x, y)) {
                outline << QPoint(x, y);
                break;
            }
    const int left_points = outline.size();
    if (left_points == 0) return {};
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x)
            if (differs(x, y)) {
                outline << QPoint(x + 1, y);
                break;
            }
    // The polygon's edge runs along the top of its bottom row: one pixel lower
    // takes that row in.
    QPoint& last_left = outline[left_points - 1];
    QPoint& first_right = outline[left_points];
    if (last_left.y() >= first_right.y()) {
        last_left.ry() += 1;
        first_right.ry() += 1;
    }
    return QRegion(outline, Qt::OddEvenFill);
}

int vcMakeNoRegularWin(int /*ignored*/, QWidget* window, platform::Colour transparent) {
    if (!window) return -1;
    QImage shown = window->grab().toImage();
    // On a high-density screen the picture has more pixels than the window has points.
    if (shown.size() != window->size()) shown = shown.scaled(window->size());
    QRegion shape = shape_region(shown, transparent);
    if (shape.isEmpty()) return -1;
    window->setMask(shape);
    window->update();
    return 1;
}

void vcRestoreWinRgn(QWidget* window) {
    if (!window) return;
    window->clearMask();
    window->update();
}

void vcAddRectRgn(QWidget* window, int left, int top, int right, int bottom) {
    if (!window) return;
    set_shape(window, window->mask().united(rect_of(left, top, right, bottom)));
}

void vcSubstractRectRgn(QWidget* window, int left, int top, int right, int bottom) {
    if (!window) return;
    QRegion current = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
    set_shape(window, current.subtracted(rect_of(left, top, right, bottom)));
}

}  // namespace brambix
