/*
 * Paints the tray launcher's icon and a bitmap for each state of its top menu items, and saves
 * them in one folder that is emptied first. WriteLauncherPictures walks the item table, has
 * PaintItem draw each allowed combination of checked and highlighted, and takes the file name from
 * the same three values, so names and pictures stay paired. The icon comes from PaintMarkPicture,
 * which also serves callers outside with other marks, colours and sizes. The first folder or file
 * that fails ends the work with a message on stderr and false.
 */
#include "launcher_pictures.h"

#include <cstdio>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "platform/text/gbk.h"
#include "programs/halcyrn/menu_items.h"
#include "window-kit/skin_look.h"

namespace look = window_kit::look;

namespace {

constexpr char kFolder[] = "HalcyrnInterface";

// The item's caption on the panel colour (the accent while highlighted), with a
// tick in front for a checked switch, and a small arrow for a sub-menu.
QImage PaintItem(const HalcyrnMenu::MenuItem& item, bool checked, bool highlighted) {
    QImage picture(HalcyrnMenu::kItemWidth, HalcyrnMenu::kItemHeight, QImage::Format_RGB32);
    picture.fill(highlighted ? look::kAccent : look::kPanel);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = highlighted ? QColor(Qt::white) : look::kText;
    painter.setPen(QPen(ink, 1.6));
    if (checked) {
        QPainterPath tick;
        tick.moveTo(6, 11);
        tick.lineTo(9, 14);
        tick.lineTo(15, 7);
        painter.drawPath(tick);
    }
    // The arrow depends on whether a sub-menu is found under the item's name, not on a flag in the
    // item.
    if (!HalcyrnMenu::SubMenuItems(item.name).empty()) {
        const int right = HalcyrnMenu::kItemWidth - 8;
        painter.setBrush(ink);
        painter.drawPolygon(QPolygon({QPoint(right - 3, 6), QPoint(right + 1, 10), QPoint(right - 3, 14)}));
    }
    painter.setFont(look::CaptionFont(13));
    // The text starts at x 22, clear of the tick that ends at 15, and stops 14 pixels before the
    // right edge, just short of the arrow, which begins 11 pixels from it.
    const QRect text_area(22, 0, HalcyrnMenu::kItemWidth - 36, HalcyrnMenu::kItemHeight);
    painter.drawText(text_area, Qt::AlignVCenter | Qt::AlignLeft,
                     QString::fromStdString(platform::gbk_to_utf8(item.caption)));
    // A thin line under the item, so neighbouring items stay apart.
    painter.setPen(highlighted ? look::kAccent : QColor(0xDD, 0xE3, 0xEB));
    painter.drawLine(0, HalcyrnMenu::kItemHeight - 1, HalcyrnMenu::kItemWidth, HalcyrnMenu::kItemHeight - 1);
    return picture;
}

}  // namespace

// A rounded square in the title band's colour with a "T".
QImage PaintMarkPicture(const QString& mark, const QColor& band, int size) {
    // The alpha format leaves the corners outside the rounded square see-through. At size 16 the
    // square is 15 wide with a corner radius of 3.2, and the mark's font is 12 pixels.
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    painter.setFont(look::CaptionFont(size * 3 / 4, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, mark);
    return icon;
}

QImage PaintLauncherPicture(int size) { return PaintMarkPicture(QStringLiteral("T"), look::kTitleBand, size); }

bool WriteLauncherPictures(const QString& output) {
    QDir dir(output + "/" + kFolder);
    // Deleting the folder first removes pictures of items that have left the table.
    if (!dir.removeRecursively() || !dir.mkpath(".")) {
        std::fprintf(stderr, "window_kit_skin_generator: cannot make %s\n", dir.path().toLocal8Bit().constData());
        return false;
    }
    for (const HalcyrnMenu::MenuItem& item : HalcyrnMenu::kTopItems) {
        for (bool checked : {false, true}) {
            // A checkable item gets four pictures, another item two.
            if (checked && !item.checkable) continue;
            for (bool highlighted : {false, true}) {
                const QString file =
                    dir.filePath(QString::fromStdString(HalcyrnMenu::PictureName(item, checked, highlighted)));
                if (!PaintItem(item, checked, highlighted).save(file, "BMP")) {
                    std::fprintf(stderr, "window_kit_skin_generator: cannot write %s\n", file.toLocal8Bit().constData());
                    return false;
                }
            }
        }
    }
    const QString icon = dir.filePath("trv16.ico");
    if (!PaintLauncherPicture(16).save(icon, "ICO")) {
        std::fprintf(stderr, "window_kit_skin_generator: cannot write %s\n", icon.toLocal8Bit().constData());
        return false;
    }
    return true;
}
