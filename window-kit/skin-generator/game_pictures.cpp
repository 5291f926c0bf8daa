/*
 * Draws the pictures of the falling and match games in code and writes them as BMP and JPG files
 * below a skin root. Each drawing function returns a finished QImage and shares no state with the
 * others. WriteGamePictures creates the folders, then passes each picture to Save under the names
 * and folders of the skin tables, stopping at the first failure. Scattered details come from
 * generators with fixed seeds. Pictures with text need a running QGuiApplication, as Qt's fonts
 * do.
 */
#include "game_pictures.h"

#include <cmath>
#include <cstdio>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include "window-kit/skin_look.h"
#include "window-kit/skin_root.h"
#include "window-kit/tables/skin_tables.h"

namespace look = window_kit::look;

namespace {

QColor Field() { return QColor::fromRgb(window_kit::kGameFieldRgb); }

QImage Blank(int width, int height, QColor fill) {
    // RGB32 holds no transparency: smoothed edges and translucent colours mix with the fill for
    // good. A new QImage has undefined pixels, so the fill must come before painting.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(fill);
    return picture;
}

// A fixed scatter of stars, the same at every build.
void Stars(QPainter& painter, const QSize& size, int count, quint32 seed) {
    QRandomGenerator random(seed);
    for (int i = 0; i < count; ++i) {
        // bounded excludes its limit, so grey runs from 120 to 254, and blue at 255 tints the
        // star.
        const int grey = 120 + static_cast<int>(random.bounded(135));
        painter.setPen(QColor(grey, grey, 255));
        painter.drawPoint(static_cast<int>(random.bounded(size.width())), static_cast<int>(random.bounded(size.height())));
    }
}

QImage Ship() {
    QImage picture = Blank(32, 32, Field());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hull;
    // The outline mirrors about x = 16: 22 pairs with 10, 30 with 2 and 18 with 14. Change both
    // sides together; the cockpit ellipse, 13.5 plus half of 5, is centred there too.
    hull.moveTo(16, 2);
    hull.lineTo(22, 20);
    hull.lineTo(30, 28);
    hull.lineTo(18, 26);
    hull.lineTo(16, 30);
    hull.lineTo(14, 26);
    hull.lineTo(2, 28);
    hull.lineTo(10, 20);
    hull.closeSubpath();
    painter.setPen(QPen(QColor(200, 210, 230), 1));
    painter.setBrush(QColor(150, 160, 190));
    painter.drawPath(hull);
    painter.setBrush(QColor(80, 180, 255));
    painter.drawEllipse(QRectF(13.5, 10, 5, 7));
    return picture;
}

QImage Launch() {
    QImage picture = Blank(7, 23, Field());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 210, 60));
    painter.drawEllipse(QRectF(0.5, 10, 6, 13));
    painter.setBrush(QColor(255, 250, 200));
    // Painted second, so the bar covers the top of the glow where they overlap, from y 10 to 14.
    painter.drawRect(QRectF(2, 0, 3, 14));
    return picture;
}

QImage Missile() {
    QImage picture = Blank(7, 27, Field());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 230, 240));
    // The body spans y 4 to 21; the tip reaches down to 5 and the flame starts at 20, so the parts
    // overlap by one pixel and leave no gap.
    painter.drawRect(QRectF(2, 4, 3, 17));
    QPainterPath tip;
    tip.moveTo(3.5, 0);
    tip.lineTo(5.5, 5);
    tip.lineTo(1.5, 5);
    tip.closeSubpath();
    painter.setBrush(QColor(255, 80, 60));
    painter.drawPath(tip);
    painter.setBrush(QColor(255, 170, 40));
    painter.drawEllipse(QRectF(1, 20, 5, 7));
    return picture;
}

QImage Title(const QString& text) {
    QImage picture = Blank(614, 158, Field());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Stars(painter, picture.size(), 160, 7);
    QFont font = look::CaptionFont(72, true);
    painter.setFont(font);
    // The translucent shadow, shifted by 4 pixels, goes under the coloured text drawn next.
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(picture.rect().translated(4, 4), Qt::AlignCenter, text);
    QLinearGradient ink(0, 30, 0, 130);
    ink.setColorAt(0, QColor(255, 240, 120));
    ink.setColorAt(1, QColor(255, 120, 30));
    // drawText paints glyphs with the pen, so the gradient has to be the pen's brush. It runs over
    // picture heights 30 to 130, not over each letter.
    painter.setPen(QPen(QBrush(ink), 1));
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    return picture;
}

QImage GameOver() {
    QImage picture = Blank(251, 226, Field());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Stars(painter, picture.size(), 70, 11);
    // A burst where the ship was.
    QRadialGradient burst(125, 86, 60);
    burst.setColorAt(0, QColor(255, 240, 160));
    burst.setColorAt(0.5, QColor(255, 120, 40));
    // Alpha 0 at the gradient's rim lets the spikes fade into the field at their tips.
    burst.setColorAt(1, QColor(255, 60, 20, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(burst);
    QPainterPath star;
    for (int i = 0; i < 16; ++i) {
        // Sixteen points, 22.5 degrees apart, alternate between radius 60 and 26 and give eight
        // spikes. Point 0 is (185, 86), point 1 about (149, 96). The lowest tip is at y 146, just
        // above the text that starts at 150.
        const double angle = i * 3.14159265358979 / 8;
        const double radius = i % 2 ? 26 : 60;
        const QPointF point(125 + radius * std::cos(angle), 86 + radius * std::sin(angle));
        i ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    painter.drawPath(star);
    painter.setFont(look::CaptionFont(30, true));
    painter.setPen(QColor(255, 90, 70));
    painter.drawText(QRect(0, 150, 251, 40), Qt::AlignCenter, QStringLiteral("游戏结束"));
    painter.setFont(look::CaptionFont(14, true));
    painter.setPen(QColor(200, 200, 220));
    painter.drawText(QRect(0, 190, 251, 24), Qt::AlignCenter, QStringLiteral("GAME OVER"));
    return picture;
}

QImage CardBack() {
    QImage picture = Blank(112, 63, QColor(40, 90, 160));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(230, 236, 250), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(3, 3, 106, 57), 5, 5);
    painter.setPen(QPen(QColor(90, 140, 210), 1));
    // Each line rises 57 pixels over a run of 57, a 45 degree hatch. Starting left of the picture
    // fills the upper left corner: the line from x = -50 ends at x = 7.
    for (int x = -60; x < 112; x += 10) painter.drawLine(x, 60, x + 57, 3);
    painter.setPen(QColor(255, 255, 255));
    painter.setFont(look::CaptionFont(24, true));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}

QImage CardFace() {
    QImage picture = Blank(112, 63, QColor(255, 252, 236));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 160, 70), 2));
    // No brush is set, so only the border is drawn and the cream fill stays.
    painter.drawRoundedRect(QRectF(2, 2, 108, 59), 5, 5);
    return picture;
}

// Background k of the match game: a soft two-colour gradient with a pattern of
// its own, distinct from its neighbours.
QImage Background(int k) {
    QImage picture(568, 381, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Neighbours lie 47 degrees of hue apart, wrapping at 360: k = 8 gives 376, thus 16.
    const int hue = (k * 47) % 360;
    // Odd backgrounds shade diagonally, even ones straight down.
    QLinearGradient sky(0, 0, k % 2 ? 568 : 0, 381);
    sky.setColorAt(0, QColor::fromHsv(hue, 90, 235));
    sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 150, 150));
    // Covers every pixel, which the unfilled image needs.
    painter.fillRect(picture.rect(), sky);
    QRandomGenerator random(static_cast<quint32>(100 + k));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        // Shapes take the opposite hue with alpha from 40 to 89, so overlaps build up softly.
        painter.setBrush(QColor::fromHsv((hue + 180) % 360, 60, 255, 40 + static_cast<int>(random.bounded(50))));
        const double size = 10 + random.bounded(60.0);
        const QRectF place(random.bounded(568.0), random.bounded(381.0), size, size);
        // The shape follows k modulo 3: background 1 has squares, 2 rounded squares, 3 circles.
        // Those crossing the right or lower edge are clipped.
        if (k % 3 == 0) painter.drawEllipse(place);
        else if (k % 3 == 1) painter.drawRect(place);
        else painter.drawRoundedRect(place, size / 3, size / 3);
    }
    return picture;
}

bool Save(const QImage& picture, const QDir& dir, const QString& name, const char* format) {
    const QString file = dir.filePath(name);
    // The format is passed explicitly, not taken from the file name.
    if (picture.save(file, format)) return true;
    std::fprintf(stderr, "window_kit_skin_generator: cannot write %s\n", file.toLocal8Bit().constData());
    return false;
}

}  // namespace

bool WriteGamePictures(const QString& output) {
    // The length is passed along because the root's text need not end in a null.
    const QString root = output + "/" + QString::fromUtf8(window_kit::kKalvoSkinRoot.data(),
                                                          static_cast<int>(window_kit::kKalvoSkinRoot.size()));
    const QDir falling(root + "/" + window_kit::kStarWarFormTable.folder);
    const QDir lose(root + "/" + window_kit::kLoseFormTable.folder);
    const QDir match(root + "/" + window_kit::kMatchFormTable.folder);
    const QDir backgrounds(match.filePath("pic"));
    // mkpath also creates missing parents and succeeds for folders already there.
    for (const QDir& dir : {falling, lose, match, backgrounds})
        if (!dir.mkpath(".")) return false;
    auto bmp = [](const char* name) { return QString::fromLatin1(name) + ".bmp"; };
    // The && chain neither draws nor writes anything after a failed Save; files written earlier
    // stay on disk.
    bool written = Save(Ship(), falling, bmp(window_kit::kShipPicture), "BMP") &&
                   Save(Launch(), falling, bmp(window_kit::kLaunchPicture), "BMP") &&
                   Save(Missile(), falling, bmp(window_kit::kMissilePicture), "BMP") &&
                   Save(Title(QString::fromUtf8(window_kit::kStarWarFormTable.heading)), falling,
                        bmp(window_kit::kGameTitlePicture), "BMP") &&
                   Save(GameOver(), lose, bmp(window_kit::kGameOverPicture), "BMP") &&
                   Save(CardBack(), match, bmp(window_kit::kCardBackPicture), "BMP") &&
                   Save(CardFace(), match, bmp(window_kit::kCardFacePicture), "BMP");
    // Numbers start at 1, giving "bg1.jpg" first; the loop is skipped if a picture above failed.
    for (int k = 1; written && k <= window_kit::kMatchBackgrounds; ++k)
        written = Save(Background(k), backgrounds, QStringLiteral("bg%1.jpg").arg(k), "JPG");
    return written;
}
