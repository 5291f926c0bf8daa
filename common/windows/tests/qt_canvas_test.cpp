/*
 * Draws through QtCanvas into a small in-memory image and reads pixels back, so results are
 * checked without a window on screen. Some tests go through the text drawing library's routines,
 * which covers the canvas as its callers use it. Painting has to be finished before the image is
 * examined, so the painters are ended or go out of scope first. Font checks compare measurements
 * with each other rather than with fixed numbers, because installed fonts differ between systems.
 */
#include "common/windows/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QImage>
#include <QPainter>

#include "common/drawing/text_drawing.h"

using namespace brambix;

namespace {

class QtCanvasTest : public ::testing::Test {
protected:
    // White everywhere at the start, so a pixel of another colour can only come from the test's
    // own drawing.
    QtCanvasTest() : image_(200, 120, QImage::Format_RGB32) { image_.fill(Qt::white); }
    QImage image_;
};

// An exact colour match anywhere in the row is enough; the row's other pixels are not examined.
bool row_has(const QImage& image, int y, QColor colour) {
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) return true;
    return false;
}

TEST_F(QtCanvasTest, RuledBackgroundLandsOnItsRows) {
    {
        // The inner scope ends the painter before the rows are read.
        QPainter painter(&image_);
        QtCanvas canvas(painter);
        vcDrawLineBackground(&canvas, 150, 100, 20, platform::kRed);
    }
    // A spacing of 20 down to 100 gives five lines, at 20, 40, 60, 80 and 100; the rows directly
    // beside the first one must stay clear, so the lines are one pixel thick.
    for (int y : {20, 40, 60, 80, 100}) EXPECT_TRUE(row_has(image_, y, Qt::red)) << y;
    for (int y : {19, 21, 50, 110}) EXPECT_FALSE(row_has(image_, y, Qt::red)) << y;
    EXPECT_EQ(image_.pixelColor(151, 20), QColor(Qt::white));
}

TEST_F(QtCanvasTest, TextIsMeasuredAndDrawnFromItsTopLeftCorner) {
    QPainter painter(&image_);
    QtCanvas canvas(painter);
    platform::Size size = canvas.measure_text("Abc \xCE\xD2", {});
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    EXPECT_EQ(vcGetStringHeight(&canvas, std::nullopt), canvas.measure_text(kLineHeightSample, {}).height);
    // Holds in proportional and fixed-width fonts alike, unlike an exact width.
    EXPECT_GT(vcGetTextWidth(&canvas, "WWWW"), vcGetTextWidth(&canvas, "W"));
    canvas.draw_text({50, 50}, "W", {{}, platform::kBlack, platform::kGreen});
    // Ends painting explicitly, since the painter is still in scope when the pixels are read.
    painter.end();
    EXPECT_EQ(image_.pixelColor(50, 50), QColor(0, 255, 0));  // the opaque background starts at the corner
    EXPECT_EQ(image_.pixelColor(49, 49), QColor(Qt::white));
}

TEST_F(QtCanvasTest, MissingFacesFallBackToTheCurrentFont) {
    QPainter painter(&image_);
    QtCanvas canvas(painter);
    QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    // An installed family is used as the current font, so the second fallback, which clears the
    // face, does not come into play.
    std::string current = families.front().toStdString();
    canvas.set_current_style({platform::Font{current, 11, false, false}, platform::kBlack, {}});
    ASSERT_FALSE(families.contains("pron"));
    // Asks for size 0 and bold, so the 11 points expected below can only have come from the
    // current style.
    QFont pron = canvas.qt_font({std::string(kPhoneticFace), 0, true, false});
    EXPECT_EQ(pron.family().toStdString(), current);
    EXPECT_EQ(pron.pointSize(), 11);
    DrawPronStr(&canvas, "[test]", 10, 10);  // drawn, in the current font
}

TEST(QtCanvasColours, SystemColoursComeFromThePalette) {
    EXPECT_EQ(QtCanvas::qt_colour(platform::rgb(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(QtCanvas::qt_colour(0x8000000F), QGuiApplication::palette().color(QPalette::Button));
}

}  // namespace
