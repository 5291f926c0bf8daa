// The default skin generator, run at build time:
//   window_kit_skin_generator <output folder>
// For every window table and every skin root it belongs to, draws each state
// picture of each Tag into <output>/<root>/<folder>/<Tag><ending>.bmp (Tags of
// the common table once, into <root>/common), and writes the fixed pictures of
// the check-box and option groups and the review window's degree icons into
// <root>/common as real GIF files (the degree discs also as dictation's
// "m<d>.gif"), the drills' own pictures into their windows' folders, the
// listening game's pictures into kalvointerface/ShootForm, the games' own
// pictures, the tray launcher's icon and menu pictures into HalcyrnInterface,
// the strip window's frame pictures, and the programs' desktop icons into
// icons/hicolor. The output of the three roots is
// replaced as a whole, so renamed Tags leave nothing.
#include <cstdio>
#include <set>
#include <string>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "game_pictures.h"
#include "gif_writer.h"
#include "launcher_pictures.h"
#include "program_icons.h"
#include "window-kit/skin_look.h"
#include "window-kit/skin_root.h"
#include "window-kit/tables/skin_tables.h"

namespace look = window_kit::look;
using window_kit::ControlRow;
using window_kit::WindowTable;

namespace {

bool fail(const QString& what) {
    std::fprintf(stderr, "window_kit_skin_generator: %s\n", what.toLocal8Bit().constData());
    return false;
}

std::set<std::string> common_tags() {
    std::set<std::string> tags;
    for (const ControlRow& row : window_kit::kCommonButtonsTable.controls) tags.insert(row.tag);
    return tags;
}

bool draw_table(const QString& output, const WindowTable& table, const std::set<std::string>& shared_tags) {
    const bool is_common = &table == &window_kit::kCommonButtonsTable;
    for (std::string_view root : window_kit::SkinRootsOf(table)) {
        for (const ControlRow& row : table.controls) {
            if (look::StatesOf(row.kind).empty()) continue;
            if (!is_common && shared_tags.count(row.tag)) continue;  // drawn once, in common
            const char* folder = row.picture_folder ? row.picture_folder : table.folder;
            QDir dir(output + "/" + QString::fromUtf8(root.data(), root.size()) + "/" + QString::fromUtf8(folder));
            if (!dir.mkpath(".")) return fail("cannot make " + dir.path());
            for (look::PictureState state : look::StatesOf(row.kind)) {
                std::string_view ending = look::EndingOf(state);
                QString file = dir.filePath(QString::fromUtf8(row.tag) + QString::fromUtf8(ending.data(), ending.size()) + ".bmp");
                if (!look::PaintControl(row, state).convertToFormat(QImage::Format_RGB32).save(file, "BMP"))
                    return fail("cannot write " + file);
            }
        }
    }
    return true;
}

bool write_group_pictures(const QString& output) {
    struct Picture {
        const char* name;
        bool option, selected, enabled;
    };
    static constexpr Picture kPictures[] = {
        {"checkbox", false, false, true}, {"checkbox-s", false, true, true},
        {"checkbox-d", false, false, false}, {"checkbox-ds", false, true, false},
        {"radio", true, false, true}, {"radio-s", true, true, true},
        {"radio-d", true, false, false}, {"radio-ds", true, true, false},
    };
    for (std::string_view root : window_kit::kAllSkinRoots) {
        QDir dir(output + "/" + QString::fromUtf8(root.data(), root.size()) + "/common");
        if (!dir.mkpath(".")) return fail("cannot make " + dir.path());
        for (const Picture& p : kPictures) {
            QString file = dir.filePath(QString::fromLatin1(p.name) + ".gif");
            if (!WriteGif(look::PaintGroupPicture(p.option, p.selected, p.enabled), file, look::kPanel))
                return fail("cannot write " + file);
        }
    }
    return true;
}

// The review window's degree icons: "<d>.GIF" a disc in the degree's word
// colour with its number, "0<t>.GIF" (temporary degree) a framed square.
bool write_degree_icons(const QString& output) {
    static const QColor kDegreeColours[] = {QColor(112, 112, 112), QColor(0, 128, 0),   QColor(128, 0, 0),
                                            QColor(0, 0, 255),     QColor(128, 0, 128), QColor(255, 0, 0)};
    const window_kit::DegreeIconTable& icons = window_kit::kReviewDegreeIcons;
    for (std::string_view root : window_kit::SkinRootsOf(window_kit::kReviewFormTable)) {
        QDir dir(output + "/" + QString::fromUtf8(root.data(), root.size()) + "/" + QString::fromUtf8(icons.folder));
        if (!dir.mkpath(".")) return fail("cannot make " + dir.path());
        for (int degree = 0; degree <= 5; ++degree) {
            for (bool temporary : {false, true}) {
                QImage picture(icons.width, icons.height, QImage::Format_ARGB32);
                picture.fill(Qt::transparent);
                QPainter painter(&picture);
                painter.setRenderHint(QPainter::Antialiasing);
                const QColor colour = kDegreeColours[degree];
                const QRectF area(1, 1, icons.width - 2, icons.height - 2);
                QFont font = painter.font();
                font.setPixelSize(icons.height - 7);
                font.setBold(true);
                painter.setFont(font);
                if (temporary) {
                    painter.setPen(QPen(colour, 1.5));
                    painter.setBrush(QColor(255, 255, 255));
                    painter.drawRoundedRect(area, 3, 3);
                    painter.setPen(colour);
                } else {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(colour);
                    painter.drawEllipse(area);
                    painter.setPen(Qt::white);
                }
                painter.drawText(area, Qt::AlignCenter, QString::number(degree));
                painter.end();
                const QString name = QString(temporary ? "0" : "") + QString::number(degree) + ".GIF";
                if (!WriteGif(picture, dir.filePath(name), look::kPanel)) return fail("cannot write " + dir.filePath(name));
                // Dictation shows the same disc as "m<d>.gif" beside "<d>.gif".
                const QString drill_name = "m" + QString::number(degree) + ".gif";
                if (!temporary && !WriteGif(picture, dir.filePath(drill_name), look::kPanel))
                    return fail("cannot write " + dir.filePath(drill_name));
            }
        }
    }
    return true;
}

// The drills' own pictures, into their windows' folders, laid on the panel
// (their shading has more colours than a GIF holds).
bool write_practice_pictures(const QString& output) {
    for (const window_kit::WindowPicture& picture : window_kit::PracticePictures()) {
        for (std::string_view root : window_kit::SkinRootsOf(*picture.table)) {
            QDir dir(output + "/" + QString::fromUtf8(root.data(), root.size()) + "/" +
                     QString::fromUtf8(picture.table->folder));
            if (!dir.mkpath(".")) return fail("cannot make " + dir.path());
            QImage flat(picture.width, picture.height, QImage::Format_RGB32);
            flat.fill(look::kPanel);
            QPainter(&flat).drawImage(0, 0, window_kit::PaintPracticePicture(picture.name));
            const QString file = dir.filePath(QString::fromLatin1(picture.name) + ".bmp");
            if (!flat.save(file, "BMP")) return fail("cannot write " + file);
        }
    }
    return true;
}

bool write_finger_pictures(const QString& output) {
    QDir dir(output + "/ombrelinterface/finger");
    if (!dir.mkpath(".")) return fail("cannot make " + dir.path());
    for (const window_kit::FingerPicture& picture : window_kit::FingerPictures()) {
        const QImage image = window_kit::PaintFingerPicture(picture.name);
        const bool icon = image.hasAlphaChannel();
        const QString file = dir.filePath(QString::fromLatin1(picture.name) + (icon ? ".png" : ".bmp"));
        if (!(icon ? image.save(file, "PNG") : image.save(file, "BMP"))) return fail("cannot write " + file);
    }
    return true;
}

// The strip window's frame, in its own folder.
bool write_strip_frame(const QString& output) {
    QDir dir(output + "/kalvointerface/OvBrowseForm");
    if (!dir.mkpath(".")) return fail("cannot make " + dir.path());
    for (const window_kit::StripFramePicture& picture : window_kit::StripFramePictures()) {
        const QImage image = window_kit::PaintStripFramePicture(picture.name);
        const bool see_through = image.hasAlphaChannel();
        const QString file = dir.filePath(QString::fromLatin1(picture.name) + (see_through ? ".gif" : ".bmp"));
        if (!(see_through ? WriteGif(image, file, Qt::white) : image.save(file, "BMP")))
            return fail("cannot write " + file);
    }
    return true;
}

// The AutoTest window's launcher picture and its short background.
bool write_auto_test_pictures(const QString& output) {
    QDir dir(output + "/kalvointerface/" + QString::fromLatin1(window_kit::kAutoTestFormTable.folder));
    if (!dir.mkpath(".")) return fail("cannot make " + dir.path());
    QImage launcher(32, 32, QImage::Format_RGB32);
    launcher.fill(look::kPanel);
    QPainter(&launcher).drawImage(0, 0, PaintLauncherPicture(32));
    const QString picture = dir.filePath("imgHalcyrn.bmp"), background = dir.filePath("ImgSmall.bmp");
    if (!launcher.save(picture, "BMP")) return fail("cannot write " + picture);
    if (!window_kit::PaintAutoTestSmallBackground().save(background, "BMP")) return fail("cannot write " + background);
    return true;
}

bool write_shoot_pictures(const QString& output) {
    QDir dir(output + "/kalvointerface/" + QString::fromLatin1(window_kit::kShootFormTable.folder));
    if (!dir.mkpath(".")) return fail("cannot make " + dir.path());
    for (const window_kit::ShootPicture& picture : window_kit::ShootPictures()) {
        const QString file = dir.filePath(QString::fromLatin1(picture.name) + ".bmp");
        if (!window_kit::PaintShootPicture(picture.name).save(file, "BMP")) return fail("cannot write " + file);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_kit_skin_generator <output folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);  // fonts need it; run with QT_QPA_PLATFORM=offscreen
    const QString output = QString::fromLocal8Bit(argv[1]);
    for (std::string_view root : window_kit::kAllSkinRoots)
        QDir(output + "/" + QString::fromUtf8(root.data(), root.size())).removeRecursively();
    const std::set<std::string> shared_tags = common_tags();
    for (const WindowTable* table : window_kit::SkinWindowTables())
        if (!draw_table(output, *table, shared_tags)) return 1;
    return write_group_pictures(output) && write_degree_icons(output) && write_finger_pictures(output) &&
                   write_strip_frame(output) && write_shoot_pictures(output) && write_auto_test_pictures(output) &&
                   write_practice_pictures(output) && WriteLauncherPictures(output) &&
                   WriteGamePictures(output) && WriteProgramIcons(output)
               ? 0
               : 1;
}
