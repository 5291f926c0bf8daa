// The screen face "pron" in Qt: a label in that face shows a book's phonetic
// codes as IPA, and the pronunciation row drawn through the Qt canvas lands in
// the picture with its rule line.
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRawFont>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "common/windows/qt_canvas.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/display/word_display.h"
#include "platform/phonetic/phonetic.h"

namespace caddock {
namespace {

constexpr const char* kFixturePron = "[2'b1nd2n]";  // abandon: əˈbændən

QImage label_image(const QString& text, const QFont& font) {
    QLabel label(text);
    label.setFont(font);
    label.setStyleSheet("background: white; color: black");
    label.resize(label.sizeHint());
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int dark_pixels(const QImage& image, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++count;
    return count;
}

class PronFaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "caddock_pron_face_tests";
        static char* argv[] = {name, nullptr};
        application = new QApplication(argc, argv);
        font_id = QFontDatabase::addApplicationFont(QString(KALVO_FONTS_DIR) + "/pron.fon");
    }
    static void TearDownTestSuite() { delete application; }
    static QApplication* application;
    static int font_id;
};
QApplication* PronFaceTest::application = nullptr;
int PronFaceTest::font_id = -1;

TEST_F(PronFaceTest, ALabelInThePronFaceShowsTheCodesAsIpa) {
    ASSERT_GE(font_id, 0);
    ASSERT_TRUE(QFontDatabase::applicationFontFamilies(font_id).contains("pron"));
    QFont pron("pron", 28, QFont::Bold);
    QFont dejavu("DejaVu Sans", 28, QFont::Bold);

    QImage shown = label_image(kFixturePron, pron);
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(dark_pixels(shown), 100);  // not blank

    // Not the codes as plain digits, but the IPA that DejaVu Sans draws.
    QImage as_codes = label_image(kFixturePron, dejavu);
    QString ipa = QString::fromUtf8(platform::ipa_from_codes(kFixturePron).text);
    QImage as_ipa = label_image(ipa, dejavu);
    EXPECT_NE(shown, as_codes);
    EXPECT_EQ(shown.width(), as_ipa.width());  // the same advances (line heights differ: the face holds fewer glyphs)
    EXPECT_NEAR(dark_pixels(shown), dark_pixels(as_ipa), dark_pixels(as_ipa) / 20);
}

// Both faces carry a space of their own: a pronunciation with a blank in it
// ("[2'b1nd2n 'ka:]") keeps its gap instead of falling back to another font.
TEST_F(PronFaceTest, BothFacesHaveASpace) {
    for (const char* file : {"/pron.fon", "/qvxlunprn.ttf"}) {
        QRawFont face(QString(KALVO_FONTS_DIR) + file, 20);
        ASSERT_TRUE(face.isValid()) << file;
        EXPECT_TRUE(face.supportsCharacter(QChar(' '))) << file;
        const QList<quint32> glyphs = face.glyphIndexesForString(" ");
        ASSERT_EQ(glyphs.size(), 1) << file;
        EXPECT_NE(glyphs[0], 0u) << file << ": the space is the missing-glyph box";
        EXPECT_GT(face.advancesForGlyphIndexes(glyphs)[0].x(), 2.0) << file;
    }
}

TEST_F(PronFaceTest, PronunciationRowDrawnThroughTheQtCanvas) {
    namespace fs = std::filesystem;
    fs::path folder = fs::current_path() / "pron-row" / "learner";
    fs::create_directories(folder.parent_path() / "bdclib");
    std::ofstream(folder.parent_path() / "bdclib" / "t.lib", std::ios::binary)
        << "$abandon" << kFixturePron << "v.give up$";
    fs::create_directories(folder);
    fs::path previous = fs::current_path();
    fs::current_path(folder);
    ASSERT_GT(vcOpenBookLib("t"), 0);

    QImage image(300, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        brambix::QtCanvas canvas(painter);
        vcDispPronun(0, canvas, 4, 0);
    }
    vcCloseBookLib();
    fs::current_path(previous);

    EXPECT_GT(dark_pixels(image, QRect(0, 0, 300, 21)), 50);  // the text, from the top-left corner down
    QColor rule = image.pixelColor(100, 22);
    EXPECT_EQ(rule, QColor(128, 128, 128));
}

}  // namespace
}  // namespace caddock
