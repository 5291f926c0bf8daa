// The pictures of the dictionary's finger window: its button bars, 65 by 15
// pixels in four cells (look up, speak, save, switch Chinese and English), the
// speaker green for a recording, yellow for speech and crossed out for neither;
// and the tray icons of the capture, on and off.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {

// Paints the finger window's button bars and the tray icons with QPainter, each picture chosen by
// name. FingerPictures lists the names and sizes, and PaintFingerPicture turns a name into a call
// of paint_bar or paint_tray, which build the image. paint_bar hands its painter to the draw
// helpers one after another with the left edge of each cell. The helpers don't restore the
// painter, so each sets the pen, brush or font it depends on before drawing.
enum class Speaker { Recording, Speech, None };

// The sizes repeat those fixed in paint_bar and paint_tray, and the names those compared in
// PaintFingerPicture; a change on one side has to be made on the other.
const FingerPicture kFingerPictures[] = {
    {"SOUNDBAR", 65, 15}, {"TTSSOUNDBAR", 65, 15}, {"NOSOUNDBAR", 65, 15}, {"QVXDICT", 16, 16}, {"NOQVXDICT", 16, 16},
};

const QColor kInk(40, 40, 40);

void draw_magnifier(QPainter& p, int left) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(left + 2.5, 2.5, 7, 7));
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(left + 9, 9), QPointF(left + 13, 13));
}

void draw_speaker(QPainter& p, int left, Speaker speaker) {
    const QColor body = speaker == Speaker::Recording ? QColor(40, 170, 60)
                        : speaker == Speaker::Speech  ? QColor(230, 190, 20)
                                                      : QColor(150, 150, 150);
    QPainterPath path;
    path.moveTo(left + 2, 5);
    path.lineTo(left + 5, 5);
    path.lineTo(left + 9, 2);
    path.lineTo(left + 9, 13);
    path.lineTo(left + 5, 10);
    path.lineTo(left + 2, 10);
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(body);
    p.drawPath(path);
    // The red stroke replaces the sound waves, so this case leaves before the arcs are drawn.
    if (speaker == Speaker::None) {
        p.setPen(QPen(QColor(210, 30, 30), 2));
        p.drawLine(QPointF(left + 2, 2), QPointF(left + 14, 13));
        return;
    }
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at -60 and sweeping 120 degrees gives a wave that opens away from the speaker on its right
    // side.
    p.drawArc(QRectF(left + 7, 4, 5, 7), -60 * 16, 120 * 16);
    p.drawArc(QRectF(left + 7, 2, 8, 11), -60 * 16, 120 * 16);
}

void draw_notebook(QPainter& p, int left) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(250, 240, 200));
    p.drawRect(QRectF(left + 3.5, 1.5, 9, 12));
    // y takes 5, 8 and 11, which gives three lines of writing inside the page.
    for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(left + 5.5, y + 0.5), QPointF(left + 10.5, y + 0.5));
}

void draw_letters(QPainter& p, int left) {
    QFont font("DejaVu Sans");
    // A size in pixels keeps the letters within the 15 pixel cell whatever the screen's
    // resolution; a size in points would grow with it.
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 60, 160));
    p.drawText(QRect(left, 0, 15, 15), Qt::AlignCenter, "CE");
}

// The separators at 16, 33 and 49 each fill the column just before the next cell, which start at
// 17, 34 and 50. Moving a cell means moving its separator too.
QImage paint_bar(Speaker speaker) {
    QImage image(65, 15, QImage::Format_RGB32);
    image.fill(QColor(212, 208, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw_magnifier(p, 0);
    draw_speaker(p, 17, speaker);
    draw_notebook(p, 34);
    draw_letters(p, 50);
    // With antialiasing on, a one pixel line at a whole coordinate would smear over two columns.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(128, 128, 128));
    for (int x : {16, 33, 49}) p.drawLine(x, 1, x, 13);
    return image;
}

QImage paint_tray(bool on) {
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill is needed for the corners outside the
    // rounded plate to be clear.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    p.setBrush(on ? QColor(40, 120, 220) : QColor(160, 160, 160));
    // The half pixel offset centres the one pixel outline on the outermost pixels: it reaches from
    // 0 to 16 and isn't cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "D");
    // Drawn last so that the stroke lies over the letter.
    if (!on) {
        p.setPen(QPen(QColor(210, 30, 30), 2));
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
    }
    return image;
}

}  // namespace

// The span views a static array, so it stays valid as long as the program runs.
std::span<const FingerPicture> FingerPictures() { return kFingerPictures; }

// Names match exactly, case included, and an unknown name gives a null QImage that the caller can
// test with isNull. The picture is painted anew on each call. Every picture contains text, so a
// QGuiApplication must exist first.
QImage PaintFingerPicture(std::string_view name) {
    if (name == "SOUNDBAR") return paint_bar(Speaker::Recording);
    if (name == "TTSSOUNDBAR") return paint_bar(Speaker::Speech);
    if (name == "NOSOUNDBAR") return paint_bar(Speaker::None);
    if (name == "QVXDICT") return paint_tray(true);
    if (name == "NOQVXDICT") return paint_tray(false);
    return {};
}

}  // namespace window_kit
