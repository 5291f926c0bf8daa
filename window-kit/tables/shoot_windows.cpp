// The listening game (ShootForm): its controls, and its pictures (the plane,
// the armed plane, the missile, the satellite and the explosion) drawn on the
// play field's night sky.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "window-kit/tables/skin_tables.h"

namespace window_kit {
namespace {

using K = ControlKind;

// 12000 x 9000 twips, 15 twips a pixel.
constexpr ControlRow kShootRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 656, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 688, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 720, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 720, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 756, 5, 28, 24, "关闭"},
    {K::Button, "btFunction", 5, "btExit", 730, 150, 50, 300, "退出"},
    {K::Label, "lbMsg", 0, "", 38, 82, 400, 24, ""},
    {K::Checkbox, "ImgCheckbox", 0, "Sound", 40, 131, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 60, 127, 90, 24, "单词发声"},
    {K::Checkbox, "ImgCheckbox", 1, "ShowWord", 160, 131, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 180, 127, 90, 24, "显示单词"},
    {K::Checkbox, "ImgCheckbox", 2, "AutoIncDegree", 280, 131, 16, 16, ""},
    {K::Label, "lbCheckbox", 2, "", 300, 127, 190, 24, "做错则陌生度自动加一"},
    {K::Checkbox, "ImgCheckbox", 3, "CloseEffect", 500, 131, 16, 16, ""},
    {K::Label, "lbCheckbox", 3, "", 520, 127, 80, 24, "关闭音效"},
    {K::Label, "lbDegree", 0, "", 608, 127, 56, 24, "陌生度"},
    {K::Label, "ImgDegree", 0, "", 666, 127, 24, 24, ""},
    {K::Label, "ImgExplode", 0, "", 34, 272, 251, 241, ""},
    {K::Label, "imgSatelite", 0, "", 32, 373, 188, 140, ""},
    {K::Label, "imgPlane", 0, "", 266, 180, 32, 32, ""},
    {K::Label, "imgPlane", 1, "", 290, 200, 32, 32, ""},
    {K::Label, "imgPlane", 2, "", 316, 222, 32, 32, ""},
    {K::Label, "imgPlane", 3, "", 340, 244, 32, 32, ""},
    {K::Label, "lbExplain", 0, "", 310, 176, 285, 20, ""},
    {K::Label, "lbExplain", 1, "", 338, 199, 285, 20, ""},
    {K::Label, "lbExplain", 2, "", 366, 223, 255, 20, ""},
    {K::Label, "lbExplain", 3, "", 388, 248, 233, 20, ""},
    {K::Label, "imgMissile", 0, "", 258, 208, 32, 32, ""},
    {K::Label, "imgMissile", 1, "", 282, 228, 32, 32, ""},
    {K::Label, "imgMissile", 2, "", 308, 250, 32, 32, ""},
    {K::Label, "imgMissile", 3, "", 332, 270, 32, 32, ""},
    {K::Label, "lbWord", 0, "", 306, 450, 315, 37, ""},
    {K::Label, "lbHelp", 0, "", 50, 516, 660, 40,
     "    按上、下光标键将导弹移到代表正确答案的飞机上，按回车键发射。F2发声,单词不显示时F3看单词,"
     "没打中后按上下光标键改变单词陌生程度，回车键下一词"},
};

// Each size is written three times: here, in the blank() call of the painter, and in the
// kShootRows rows that show the picture. They have to change together. The names must also match
// the strings tested in PaintShootPicture, letter case included. Weak and armed planes have equal
// sizes because both are meant for the same imgPlane places.
const ShootPicture kShootPictures[] = {
    {"imgWeakPlane", 32, 32}, {"imgArmedPlane", 32, 32}, {"imgMissile", 32, 32},
    {"imgSatelite", 188, 140}, {"ImgExplode", 251, 241},
};

// Format_RGB32 has no transparency, so the corners around a shape have to carry the sky colour
// themselves to blend with the play field. The fill is also needed because a new QImage of a given
// size starts with undefined pixels.
QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(kShootSkyRgb));
    return image;
}

// A plane seen from above, nose down and to the left, where the missiles fly.
QImage paint_plane(bool armed) {
    // Both kinds of plane share this outline and differ in the ring and the colours.
    QImage image = blank(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin goes to the middle of the picture first, so that the turn is about that middle.
    // In the opposite order the origin would land at about (0, 22.6), on the left edge. With this
    // order the nose at (0, 13) ends up near (6.8, 25.2).
    p.translate(16, 16);
    p.rotate(45);  // the nose (drawn pointing down) turns to the lower left
    // The ring is drawn before the body so that the plane lies over it. Its radius of 14.5 plus
    // half the pen width makes 15.25, which still fits the 16 pixels from middle to edge.
    if (armed) {
        p.setPen(QPen(QColor(255, 214, 64), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 14.5, 14.5);
    }
    // The left half repeats the right half with x negated, in reverse order; a change to one side
    // needs the same change on the other. closeSubpath draws the last edge back to the nose.
    QPainterPath body;
    body.moveTo(0, 13);      // nose
    body.lineTo(2.5, 5);
    body.lineTo(12, -1);     // right wing
    body.lineTo(12, -4);
    body.lineTo(2.5, -2);
    body.lineTo(2, -8);
    body.lineTo(6, -11);     // tail
    body.lineTo(6, -13);
    body.lineTo(0, -11.5);
    body.lineTo(-6, -13);
    body.lineTo(-6, -11);
    body.lineTo(-2, -8);
    body.lineTo(-2.5, -2);
    body.lineTo(-12, -4);    // left wing
    body.lineTo(-12, -1);
    body.lineTo(-2.5, 5);
    body.closeSubpath();
    // Pen and brush are both set again here, since the ring leaves a yellow pen and no brush,
    // which would give an unfilled body.
    p.setPen(QPen(armed ? QColor(120, 20, 10) : QColor(40, 60, 90), 1));
    p.setBrush(armed ? QColor(235, 80, 40) : QColor(150, 175, 205));
    p.drawPath(body);
    return image;
}

// Uses the plane's 32-pixel frame, middle origin and 45-degree turn, so the missile points the
// same way as the planes.
QImage paint_missile() {
    QImage image = blank(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(16, 16);
    p.rotate(45);
    p.setPen(Qt::NoPen);
    // The flame spans y -15 to -7 and is painted first; the body, whose tail edge is at -10, then
    // covers its front part and leaves 5 units showing behind.
    p.setBrush(QColor(255, 170, 40));  // the flame behind it
    p.drawEllipse(QPointF(0, -11), 2.5, 4);
    QPainterPath body;
    body.moveTo(0, 13);
    body.lineTo(2.2, 7);
    body.lineTo(2.2, -7);
    body.lineTo(5, -10);
    body.lineTo(-5, -10);
    body.lineTo(-2.2, -7);
    body.lineTo(-2.2, 7);
    body.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.setBrush(QColor(230, 230, 230));
    p.drawPath(body);
    // Only the brush changes, so the red tip keeps the grey outline of the body.
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(QPointF(0, 9), 1.6, 2.5);
    return image;
}

// The parts are placed symmetrically about x 94, half the width of 188.
QImage paint_satellite() {
    QImage image = blank(188, 140);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // An alpha of 160 out of 255 lets the sky dim the stars.
    p.setPen(QColor(255, 255, 255, 160));
    for (QPointF star : {QPointF(12, 18), QPointF(170, 26), QPointF(150, 120), QPointF(22, 118), QPointF(96, 10)})
        p.drawPoint(star);
    // Two solar wings with their cells.
    for (int side : {-1, 1}) {
        // The left wing covers x 8 to 66 and the right one 122 to 180, leaving 8 pixels at either
        // edge and 6 between wing and body for the strut.
        const QRectF wing(side < 0 ? 8 : 122, 52, 58, 34);
        p.setPen(QPen(QColor(180, 190, 210), 1));
        p.setBrush(QColor(30, 70, 160));
        p.drawRect(wing);
        p.setPen(QPen(QColor(120, 160, 230), 0.8));
        // Three upright lines at quarter widths of 14.5 and one level line through the middle
        // split each wing into eight cells. On the left wing the uprights fall at x 22.5, 37 and
        // 51.5.
        for (int i = 1; i < 4; ++i) p.drawLine(QPointF(wing.left() + i * wing.width() / 4, wing.top()),
                                               QPointF(wing.left() + i * wing.width() / 4, wing.bottom()));
        p.drawLine(QPointF(wing.left(), wing.center().y()), QPointF(wing.right(), wing.center().y()));
        p.setPen(QPen(QColor(170, 170, 170), 2));
        p.drawLine(QPointF(side < 0 ? 66 : 122, 69), QPointF(side < 0 ? 72 : 116, 69));
    }
    // The body, gold foil, and its dish.
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(214, 172, 60));
    p.drawRoundedRect(QRectF(72, 44, 44, 52), 5, 5);
    p.setPen(QPen(QColor(150, 120, 40), 0.8));
    // Draws four seams, at y 56, 68, 80 and 92, each kept 2 pixels inside the sides of the body.
    for (int y = 56; y < 96; y += 12) p.drawLine(QPointF(74, y), QPointF(114, y));
    p.setPen(QPen(QColor(200, 200, 200), 1.5));
    p.drawLine(QPointF(94, 44), QPointF(94, 30));
    p.setBrush(QColor(235, 235, 235));
    // Qt counts these angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 180 and sweeping 180 gives the lower half: a bowl with its flat side up at y 25.
    // It reaches down to 36 and so hides the top of the mast, which ends at 30.
    p.drawChord(QRectF(80, 14, 28, 22), 180 * 16, 180 * 16);
    return image;
}

QImage paint_explosion() {
    QImage image = blank(251, 241);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // In window coordinates this is (144, 442), from the ImgExplode corner (34, 272), and it falls
    // inside the satellite's body, which spans x 104 to 148 there.
    const QPointF centre(110, 170);  // where the satellite was
    const struct {
        double outer, inner;
        QColor colour;
    } rings[] = {{110, 58, QColor(200, 40, 20)}, {80, 40, QColor(250, 130, 20)}, {48, 22, QColor(255, 225, 80)}};
    // The rings are listed from largest to smallest because each is painted over the one before;
    // the other way round the red star would hide the rest.
    for (const auto& ring : rings) {
        QPainterPath star;
        for (int i = 0; i < 24; ++i) {
            // Even steps take the outer radius and odd ones the inner, so 24 steps of 15 degrees
            // make a star of 12 points. For the red ring, step 0 gives (220, 170) and step 1 about
            // (166, 182.8). The factor 0.85 flattens the star vertically.
            const double radius = i % 2 == 0 ? ring.outer : ring.inner;
            const double angle = M_PI * i / 12.0;
            const QPointF at = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle) * 0.85);
            // The first vertex must be a moveTo; a lineTo on an empty path would begin at (0, 0)
            // and add a stray spike.
            if (i == 0) star.moveTo(at);
            else star.lineTo(at);
        }
        star.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ring.colour);
        p.drawPath(star);
    }
    // The bright core comes last, on top of the stars, and has no outline because the loop left
    // the pen at NoPen.
    p.setBrush(QColor(255, 255, 230));
    p.drawEllipse(centre, 14, 12);
    return image;
}

}  // namespace

// The planes' control name, imgPlane, is not a picture name: the two looks are kept as
// imgWeakPlane and imgArmedPlane in kShootPictures.
const WindowTable kShootFormTable = {"kalvointerface", "ShootForm", "Kalvo7.0", "听力训练", 800, 600, kShootRows};

// The span views a static array, so it stays valid for the whole run and needs no copy.
std::span<const ShootPicture> ShootPictures() { return kShootPictures; }

// Paints afresh on each call and keeps nothing, so a caller that needs a picture often should hold
// on to the result. The match is exact: "imgExplode" with a small i gives the null image, which
// isNull() detects.
QImage PaintShootPicture(std::string_view name) {
    if (name == "imgWeakPlane") return paint_plane(false);
    if (name == "imgArmedPlane") return paint_plane(true);
    if (name == "imgMissile") return paint_missile();
    if (name == "imgSatelite") return paint_satellite();
    if (name == "ImgExplode") return paint_explosion();
    return {};
}

}  // namespace window_kit
