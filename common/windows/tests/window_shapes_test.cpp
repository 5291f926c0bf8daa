/*
 * Checks how a picture is turned into a region and how that region is applied to a window as its
 * mask. Small images are painted on a background of the transparent colour, and single points are
 * then probed on either side of the expected edge. The window tests render a real widget with a
 * coloured child, then add and cut rectangles and restore the plain shape, each step building on
 * the mask left by the one before.
 */
#include "common/windows/window_shapes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

using namespace brambix;

namespace {

constexpr platform::Colour kMagenta = platform::rgb(255, 0, 255);

// Starts out entirely in the transparent colour, so only what a test paints afterwards belongs to
// the shape.
QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    return image;
}

TEST(WindowShapes, ARectangleOfColourBecomesExactlyItsPixels) {
    QImage image = picture(60, 40);
    // The temporary painter is destroyed at the end of this statement, so the drawing is finished
    // before the image is read.
    QPainter(&image).fillRect(QRect(10, 5, 20, 10), Qt::blue);  // x 10..29, y 5..14
    QRegion shape = shape_region(image, kMagenta);
    struct Sample {
        int x, y;
        // Samples sit on both sides of each edge. The traced outline runs down x = 10 and back up
        // x = 30, and its bottom points move from y = 14 to 15, so column 29 and row 14 are in
        // while column 30 and row 15 are out.
        bool inside;
    } samples[] = {{10, 5, true},  {29, 5, true},  {10, 14, true}, {29, 14, true}, {20, 10, true},
                   {9, 5, false},  {30, 5, false}, {10, 4, false}, {10, 15, false}, {29, 15, false},
                   {0, 0, false},  {59, 39, false}};
    for (const Sample& s : samples) EXPECT_EQ(shape.contains(QPoint(s.x, s.y)), s.inside) << s.x << "," << s.y;
}

TEST(WindowShapes, ADiamondKeepsItsOutline) {
    QImage image = picture(41, 41);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGreen);
    painter.drawPolygon(QPolygon({QPoint(20, 0), QPoint(40, 20), QPoint(20, 40), QPoint(0, 20)}));
    painter.end();
    QRegion shape = shape_region(image, kMagenta);
    // These points lie one or two pixels in from the tips, so the test does not depend on how the
    // tip pixels themselves are drawn.
    for (QPoint inside : {QPoint(20, 1), QPoint(20, 20), QPoint(2, 20), QPoint(38, 20), QPoint(20, 39)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    for (QPoint outside : {QPoint(0, 0), QPoint(40, 0), QPoint(0, 40), QPoint(40, 40), QPoint(5, 5), QPoint(35, 35)})
        EXPECT_FALSE(shape.contains(outside)) << outside.x() << "," << outside.y();
}

TEST(WindowShapes, TallPicturesAndEmptyPictures) {
    QImage tall = picture(30, 2000);  // more rows than a fixed list of points would hold
    QPainter(&tall).fillRect(QRect(5, 0, 10, 2000), Qt::black);
    // Each row gives one left and one right point, so this outline has 4000 points.
    QRegion shape = shape_region(tall, kMagenta);
    EXPECT_TRUE(shape.contains(QPoint(5, 1999)));
    EXPECT_TRUE(shape.contains(QPoint(14, 0)));
    EXPECT_FALSE(shape.contains(QPoint(15, 1000)));
    EXPECT_TRUE(shape_region(picture(10, 10), kMagenta).isEmpty());
    // A null image has no rows to scan, so no left point is found and the empty region is
    // returned, as for a picture of one colour.
    EXPECT_TRUE(shape_region(QImage(), kMagenta).isEmpty());
}

TEST(WindowShapes, WindowsAreShapedFromWhatTheyShow) {
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(80, 60);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    window.setPalette(palette);
    QWidget body(&window);
    body.setGeometry(20, 10, 30, 30);
    body.setAutoFillBackground(true);
    // The palette is a copy, so changing it here leaves the window's own background magenta.
    palette.setColor(QPalette::Window, Qt::yellow);
    body.setPalette(palette);

    // The child covers x 20..49 and y 10..39, which is exactly the part that differs from magenta.
    EXPECT_EQ(vcMakeNoRegularWin(0, &window, kMagenta), 1);
    EXPECT_TRUE(window.mask().contains(QPoint(20, 10)));
    EXPECT_TRUE(window.mask().contains(QPoint(49, 39)));
    EXPECT_FALSE(window.mask().contains(QPoint(50, 20)));
    EXPECT_FALSE(window.mask().contains(QPoint(5, 5)));

    // Right and bottom are exclusive: this adds the pixels 0..4 in both directions, so (4, 4) is
    // in and (5, 5) is out.
    vcAddRectRgn(&window, 0, 0, 5, 5);
    EXPECT_TRUE(window.mask().contains(QPoint(4, 4)));
    EXPECT_FALSE(window.mask().contains(QPoint(5, 5)));
    // Cuts x 20..24 and y 10..14, which leaves (25, 15) as the first diagonal point still in the
    // shape.
    vcSubstractRectRgn(&window, 20, 10, 25, 15);
    EXPECT_FALSE(window.mask().contains(QPoint(20, 10)));
    EXPECT_TRUE(window.mask().contains(QPoint(25, 15)));

    vcRestoreWinRgn(&window);
    EXPECT_TRUE(window.mask().isEmpty());
    // A picture of nothing but the colour leaves the shape as it was.
    body.hide();
    // The mask was cleared above, so the shape is now this rectangle alone, and the failed call
    // below must not replace it.
    vcAddRectRgn(&window, 0, 0, 10, 10);
    EXPECT_EQ(vcMakeNoRegularWin(0, &window, kMagenta), -1);
    EXPECT_TRUE(window.mask().contains(QPoint(9, 9)));
    EXPECT_EQ(vcMakeNoRegularWin(0, nullptr, kMagenta), -1);
}

TEST(WindowShapes, RectanglesOnAnUnshapedWindow) {
    QWidget window;
    window.resize(50, 50);
    vcSubstractRectRgn(&window, 0, 0, 10, 10);  // the whole window, less the corner
    EXPECT_FALSE(window.mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(window.mask().contains(QPoint(20, 20)));
    vcRestoreWinRgn(&window);
    vcAddRectRgn(&window, 0, 0, 10, 10);  // nothing but the rectangle
    EXPECT_TRUE(window.mask().contains(QPoint(5, 5)));
    EXPECT_FALSE(window.mask().contains(QPoint(20, 20)));
}

}  // namespace
