#include "program_icons.h"

#include <cstdio>

#include <QColor>
#include <QDir>

#include "launcher_pictures.h"
#include "window-kit/skin_look.h"

namespace look = window_kit::look;

namespace {

// One icon a program: the look of the tray launcher's icon in a colour of
// its own, with the program's own mark.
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
            if (!PaintMarkPicture(QString::fromUtf8(icon.mark), icon.band, size).save(file, "PNG")) {
                std::fprintf(stderr, "window_kit_skin_generator: cannot write %s\n", file.toLocal8Bit().constData());
                return false;
            }
        }
    }
    return true;
}
