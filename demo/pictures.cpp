/*
 * Draws the installation's fixed pictures in memory and saves them as JPG or BMP files.
 * write_pictures first makes sure that an application object exists, then hands each helper's
 * image to one saving lambda, which counts it. The first failed save ends the run with -1, and
 * pictures saved before it stay on disk.
 */
#include "demo/pictures.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <filesystem>
#include <system_error>

#include "platform/text/gbk.h"

namespace demo {
namespace {

struct SectionTitle {
    const char* file;
    const char* caption;  // GBK
};

// The detail page's section titles, in section order.
constexpr SectionTitle kSectionTitles[] = {
    {"cy_title.jpg", "\xB4\xCA\xD2\xE5"},  // 词义
    {"ys_title.jpg", "\xD3\xA2\xCA\xCD"},  // 英释
    {"lj_title.jpg", "\xC0\xFD\xBE\xE4"},  // 例句
    {"dy_title.jpg", "\xB6\xCC\xD3\xEF"},  // 短语
    {"bh_title.jpg", "\xB1\xE4\xBB\xAF"},  // 变化
    {"cg_title.jpg", "\xB4\xCA\xB8\xF9"},  // 词根
    {"xg_title.jpg", "\xCF\xE0\xB9\xD8"},  // 相关
};

const QColor kInk(0x1F, 0x4E, 0x8C);
const QColor kPaper(0xF4, 0xF8, 0xFF);

// QString::fromStdString expects UTF-8, so GBK bytes must be converted first.
QString from_gbk(const char* text) { return QString::fromStdString(platform::gbk_to_utf8(text)); }

QImage section_title(const char* caption) {
    QImage image(96, 20, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    painter.fillRect(0, 0, 4, 20, kInk);
    painter.setPen(kInk);
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    // The text starts at 8, clear of the 4 pixel bar, and may run to the right edge, 8 + 88 = 96.
    painter.drawText(QRect(8, 0, 88, 20), Qt::AlignVCenter | Qt::AlignLeft, from_gbk(caption));
    return image;
}

// A loudspeaker; `filled` marks a sentence with a recorded sound.
QImage sound_link(bool filled) {
    QImage image(15, 11, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kInk);
    painter.setBrush(filled ? kInk : QColor(Qt::white));
    const QPointF speaker[] = {{1, 4}, {4, 4}, {8, 1}, {8, 10}, {4, 7}, {1, 7}};
    painter.drawPolygon(speaker, 6);
    // Qt counts arc angles in sixteenths of a degree, from three o'clock: -60 with a span of 120
    // gives a wave open towards the speaker.
    painter.drawArc(QRectF(6, 2, 6, 7), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(6, 0, 9, 11), -60 * 16, 120 * 16);
    return image;
}

QImage save_link() {
    QImage image(11, 11, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(kInk);
    // A one pixel outline reaches one pixel past the given width, so 10 by 10 frames the whole 11
    // by 11 image.
    painter.drawRect(0, 0, 10, 10);
    painter.fillRect(3, 0, 5, 4, kInk);
    painter.fillRect(2, 6, 7, 4, QColor(0xC8, 0xD8, 0xF0));
    return image;
}

QImage bullet() {
    QImage image(13, 11, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    // The dot is centred: 3 + 7 + 3 makes the width 13, 2 + 7 + 2 the height 11.
    painter.drawEllipse(QRectF(3, 2, 7, 7));
    return image;
}

QImage splash() {
    QImage image(480, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(0x2A, 0x5C, 0xA8));
    sky.setColorAt(1, QColor(0x9C, 0xC4, 0xF0));
    // A new QImage holds undefined pixels; this fill covers them all, so no separate one is
    // needed.
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::white);
    QFont title("DejaVu Sans");
    title.setPixelSize(54);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 70, 480, 80), Qt::AlignCenter, "Kalvo7.0");
    QFont line("Noto Sans CJK SC");
    line.setPixelSize(24);
    painter.setFont(line);
    painter.drawText(QRect(0, 160, 480, 40), Qt::AlignCenter, from_gbk("\xD3\xA2\xD3\xEF\xB4\xCA\xBB\xE3\xD1\xA7\xCF\xB0"));  // 英语词汇学习
    QFont small("DejaVu Sans");
    small.setPixelSize(12);
    painter.setFont(small);
    // The box ends at 470 of 480, which leaves a margin of 10 pixels at the right.
    painter.drawText(QRect(0, 260, 470, 30), Qt::AlignRight | Qt::AlignVCenter, "Word data: ECDICT (MIT)");
    return image;
}

}  // namespace

int write_pictures(const std::string& folder, std::string& error) {
    // Callers without an application of their own (tests of other parts) get
    // an offscreen one for the captions' fonts.
    if (!QGuiApplication::instance()) {
        // Qt reads this variable while the application is constructed, so it must be set before; a
        // value already there is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv, so they are static like the
        // application itself, which later calls then find through instance().
        static int argc = 1;
        static char name[] = "kalvo-data";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
    }
    const std::filesystem::path root(folder);
    const std::filesystem::path detail = root / "tmpfile";
    std::error_code code;
    std::filesystem::create_directories(detail, code);
    int written = 0;
    // Sets `error` and counts successes, so callers only have to return -1.
    const auto save = [&](const QImage& image, const std::filesystem::path& path, const char* format) {
        if (!image.save(QString::fromStdString(path.string()), format, 90)) {
            error = "cannot write the picture " + path.string();
            return false;
        }
        ++written;
        return true;
    };
    for (const SectionTitle& title : kSectionTitles)
        if (!save(section_title(title.caption), detail / title.file, "JPG")) return -1;
    // The chain stops at the first failure, so `error` names that picture. The save link is
    // written twice, into "tmpfile" and into the folder itself.
    if (!save(sound_link(true), detail / "sound6.jpg", "JPG") || !save(sound_link(false), detail / "sound5.jpg", "JPG") ||
        !save(bullet(), detail / "icon.bmp", "BMP") || !save(save_link(), detail / "savesample.jpg", "JPG") ||
        !save(save_link(), root / "savesample.jpg", "JPG") || !save(splash(), root / kSplashPicture, "JPG"))
        return -1;
    // On success this is 13: seven section titles and six other files.
    return written;
}

}  // namespace demo
