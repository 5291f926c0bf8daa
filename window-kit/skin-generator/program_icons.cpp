#include "program_icons.h"

#include <cstdio>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "window-kit/skin_look.h"

namespace look = window_kit::look;

namespace {

// One icon a program: the rounded square of the tray launcher's icon in the
// title band's colour, with the program's own mark drawn in white.
struct ProgramIcon {
    const char* program;  // the icon's name, as the desktop entry's Icon= gives it
    const char* mark;     // UTF-8
    QColor band;
};

const ProgramIcon kIcons[] = {
    {"kalvo", "K", look::kTitleBand},
    {"ombrel", "\xE8\xAF\x8D", look::kAccent},                // 词
    {"ferranquist", "\xE5\x8D\xA1", QColor(0x2E, 0x7D, 0x5B)},  // 卡
    {"orvenda", "\xE6\x9D\xA1", QColor(0x8A, 0x5A, 0x2B)},      // 条
};

constexpr int kSizes[] = {48, 256};

QImage PaintIcon(const ProgramIcon& icon, int size) {
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal margin = size / 16.0;
    const QRectF square(margin, margin, size - 2 * margin, size - 2 * margin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(icon.band);
    painter.drawRoundedRect(square, size / 6.0, size / 6.0);
    // A lighter band across the top, as the skinned windows' title band.
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRoundedRect(QRectF(square.left(), square.top(), square.width(), square.height() * 0.42), size / 6.0,
                            size / 6.0);
    QFont font = look::CaptionFont(1, true);
    font.setPixelSize(static_cast<int>(size * 0.58));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(square, Qt::AlignCenter, QString::fromUtf8(icon.mark));
    return picture;
}

}  // namespace

bool WriteProgramIcons(const QString& output) {
    QDir(output + "/icons").removeRecursively();
    for (int size : kSizes) {
        const QString folder = QString("%1/icons/hicolor/%2x%2/apps").arg(output).arg(size);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "window_kit_skin_generator: cannot make %s\n", folder.toLocal8Bit().constData());
            return false;
        }
        for (const ProgramIcon& icon : kIcons) {
            const QString file = folder + "/" + icon.program + ".png";
            if (!PaintIcon(icon, size).save(file, "PNG")) {
                std::fprintf(stderr, "window_kit_skin_generator: cannot write %s\n", file.toLocal8Bit().constData());
                return false;
            }
        }
    }
    return true;
}
