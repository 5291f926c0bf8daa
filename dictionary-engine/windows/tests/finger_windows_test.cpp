/*
 * Checks the capture windows, the tray icon, the clipboard copy, word capture under the pointer
 * and the colour preview against a running QApplication, by widget state and by painted pixels.
 * Every test runs between a state reset with vcCreateWindow and a vcDestroyWindow with another
 * reset, because the code under test keeps its content and capture state behind global accessors.
 * show_word fills that content, has the position worked out and draws; grab then delivers pending
 * events and returns the window as an image. Expected colours come from the same colour pair
 * functions that the program offers, and several tests also write their image as a PNG to the home
 * directory.
 */
#include "dictionary-engine/windows/finger_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <vector>

#include "dictionary-engine/finger_content.h"
#include "dictionary-engine/finger_layout.h"
#include "dictionary-engine/finger_look.h"
#include "dictionary-engine/frame.h"
#include "platform/audio/audio.h"
#include "platform/text/gbk.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Red sits in the lowest byte and blue in the third, so 0x0000FF becomes QColor(255, 0, 0).
QColor colour_of(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The tolerance bounds the sum of the three channel differences, not each one: differences of 20,
// 15 and 5 add up to 40 and still pass, 21, 15 and 5 do not.
bool near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

// QRect's bottom() and right() are the last row and column inside the area, hence the <= in both
// loops. The area must lie within the image, as pixelColor has no valid colour to give outside it.
int pixels_near(const QImage& image, const QRect& area, QColor colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += near(image.pixelColor(x, y), colour);
    return count;
}

void save(const QImage& image, const QString& name) { image.save(QDir::home().filePath(name + ".png")); }

class FingerWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ombrel::reset_frame_state();
        ombrel::vcCreateWindow(nullptr);
    }
    // The window goes first, while the state it was drawn from is still in place; the reset then
    // leaves nothing for the next test.
    void TearDown() override {
        ombrel::vcDestroyWindow();
        ombrel::reset_frame_state();
    }
    // "wonderful" with a Chinese meaning, laid out below a word at (100, 200).
    void show_word(bool with_detail) {
        // The order matters: vcCountFingerFormPos takes no arguments and works from what the
        // earlier calls left in shared state, so the texts, flags and word position have to be set
        // before it, and drawing comes last.
        ombrel::vcGetFingerFormExtentUsr("wonderful", platform::utf8_to_gbk("adj.奇妙的,精彩的"));
        auto& content = ombrel::finger_content();
        content.IsEnglish = 1;
        content.HasDetail = with_detail ? 1 : 0;
        content.EnglishDetail = with_detail ? "causing wonder" : "";
        ombrel::vcSetCountPara(100, 200, 216, 800, 600);
        ombrel::vcCountFingerFormPos();
        ombrel::vcDrawFingerWnd();
    }
    QImage grab(QWidget* window) {
        // Pending show and paint events are delivered before the grab. RGB32 gives every image one
        // format without alpha, so pixels and whole images can be compared directly.
        QApplication::processEvents();
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(FingerWindows, TheFingerWindowIsDrawnAtItsPlaceInItsColourPair) {
    // Only pair 8 is drawn with a detail text, so the loop covers both widths of the bar: 65
    // pixels for pair 8, 48 for pairs 0 and 19.
    for (int pair : {0, 8, 19}) {
        SCOPED_TRACE(pair);
        ombrel::vcSetFingerColorIndex(pair);
        show_word(pair == 8);
        // This has to be a reference to the live state: FingerShown is read through it as 1 after
        // drawing and as 0 after vcUnDrawFingerWnd.
        const auto& s = ombrel::capture_state();
        QWidget* window = ombrel::finger_window();
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(s.FingerShown, 1);
        EXPECT_EQ(window->geometry(), QRect(s.WindowLeft, s.WindowTop, s.WindowWidth, s.WindowHeight));
        const QImage image = grab(window);
        save(image, QString("finger_pair_%1").arg(pair));
        const QColor back = colour_of(ombrel::vcGetFingerBackColor(pair));
        const QColor text = colour_of(ombrel::vcGetFingerForeColor(pair));
        // The corner pixel belongs to the black border, while x = 3 is inside the border but left
        // of the text area at 10, so it shows plain background.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(3, image.height() / 2), back);
        // Title and meaning in the text colour, inside the window below the bar's row.
        const int step = ombrel::finger_drawing().DrawLineHeight;
        // The area starts at x = 10 and ends two pixels short of the image's last column, which
        // keeps the border out of the count. The two checks cover consecutive bands of one line
        // height each.
        EXPECT_GT(pixels_near(image, QRect(10, s.TextTop, image.width() - 12, step), text), 10);
        EXPECT_GT(pixels_near(image, QRect(10, s.TextTop + step, image.width() - 12, step), text), 10);
        // The bar: three buttons without an English explanation, four with one.
        const QImage bar = window_kit::PaintFingerPicture("NOSOUNDBAR");
        const int width = pair == 8 ? 65 : 48;
        EXPECT_EQ(image.copy(s.BarLeft, s.BarTop, width, bar.height()), bar.copy(0, 0, width, bar.height()));
        if (width == 48) {
            // Offset 56 lies between the 48 pixels of the short bar and the 65 of the long one, so
            // background here shows that the fourth button was left out.
            EXPECT_EQ(image.pixelColor(s.BarLeft + 56, s.BarTop + 7), back);
        }
        ombrel::vcUnDrawFingerWnd();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(s.FingerShown, 0);
    }
}

TEST_F(FingerWindows, TheyNeverTakeTheFocus) {
    for (QWidget* window : {ombrel::finger_window(), ombrel::second_finger_window()}) {
        // The flag keeps the window from being given the focus later, and the attribute below
        // keeps showing it from activating it; each covers a case the other does not.
        EXPECT_TRUE(window->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    }
}

TEST_F(FingerWindows, TheSecondWindowUsesPairEightAndBlackText) {
    // Pair 19 is chosen for the first window so that the second one is checked against pair 8
    // while another pair is selected.
    ombrel::vcSetFingerColorIndex(19);
    show_word(false);
    auto& second = ombrel::second_content();
    second.Title2 = platform::utf8_to_gbk("文词");
    second.Explanation2 = "word;\rterm";
    ombrel::vcDrawFingerWnd2(300, 300, 120, 70);
    const QImage image = grab(ombrel::second_finger_window());
    save(image, "second_finger_window");
    EXPECT_EQ(ombrel::capture_state().SecondShown, 1);
    EXPECT_EQ(image.pixelColor(3, 35), colour_of(ombrel::vcGetFingerBackColor(8)));
    EXPECT_GT(pixels_near(image, QRect(10, 5, 100, 55), Qt::black), 30);
    // Drawing one window never hides the other.
    EXPECT_TRUE(ombrel::finger_window()->isVisible());
    ombrel::vcUnDrawFingerWnd2();
    EXPECT_FALSE(ombrel::second_finger_window()->isVisible());
    EXPECT_TRUE(ombrel::finger_window()->isVisible());
}

TEST_F(FingerWindows, TheTrayIconsClicksAndPicture) {
    const std::pair<QSystemTrayIcon::ActivationReason, int> cases[] = {
        {QSystemTrayIcon::Trigger, ombrel::finger_key::kRestoreMain},
        {QSystemTrayIcon::Context, ombrel::finger_key::kToggleCapture},
        {QSystemTrayIcon::DoubleClick, 0},
        {QSystemTrayIcon::MiddleClick, 0},
    };
    for (auto [reason, key] : cases) EXPECT_EQ(ombrel::tray_key_of(reason), key) << reason;

    std::vector<int> keys;
    ombrel::register_finger_key_handler([&](int key, std::intptr_t) { keys.push_back(key); });
    ASSERT_EQ(ombrel::vcCreateTaskbarIcon(), 1);
    QSystemTrayIcon* tray = ombrel::tray_icon();
    EXPECT_EQ(tray->toolTip(), "Ombrel");
    // The key is expected straight after the signal, with no processEvents between, so the tray
    // has to call the handler directly and not post the key.
    emit tray->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(keys, std::vector<int>{ombrel::finger_key::kRestoreMain});
    EXPECT_EQ(ombrel::vcIfMsgFromFingerWnd(), 1);

    // The picture has to be taken before vcAllowFinger(0), as it is the reference that the changed
    // icon is compared with.
    const QImage on = tray->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(ombrel::vcAllowFinger(0), 1);
    EXPECT_NE(tray->icon().pixmap(16, 16).toImage(), on);
    EXPECT_EQ(ombrel::vcDeleteTaskbarIcon(), 1);
    EXPECT_EQ(ombrel::tray_icon(), nullptr);
}

TEST_F(FingerWindows, PostedKeysWaitForTheEventLoop) {
    std::vector<int> keys;
    ombrel::register_finger_key_handler([&](int key, std::intptr_t) { keys.push_back(key); });
    ASSERT_TRUE(ombrel::post_finger_key(ombrel::finger_key::kSave));
    EXPECT_TRUE(keys.empty());
    QApplication::processEvents();
    EXPECT_EQ(keys, std::vector<int>{ombrel::finger_key::kSave});
}

TEST_F(FingerWindows, TheClipboardGetsTitleAndMeaningInUtf8) {
    show_word(true);
    // The detail is marked as shown, yet the expected text has no "causing wonder": the copy holds
    // title and meaning only, joined by CR LF.
    ombrel::finger_content().ShowsDetail = 1;
    EXPECT_EQ(ombrel::vcCopyFingerWndToClipboard(nullptr), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("wonderful\r\nadj.奇妙的,精彩的"));
}

TEST_F(FingerWindows, AWordInsideTheFingerWindowIsReadFromItsOwnText) {
    show_word(false);
    grab(ombrel::finger_window());  // painted: the drawing's line step is known
    const auto& s = ombrel::capture_state();
    const int step = ombrel::finger_drawing().DrawLineHeight;
    std::pair<int, int> pointer{s.WindowLeft + 14, s.WindowTop + s.TextTop + step / 2};
    // The source captures pointer by reference, so assigning to pointer further down moves the
    // simulated mouse without registering a new source.
    ombrel::set_pointer_source([&](std::int32_t& x, std::int32_t& y) {
        x = pointer.first;
        y = pointer.second;
    });
    std::string word;
    std::int32_t top = 0, bottom = 0;
    int found = 0;
    // Each sample overwrites found, so only the result of the third one is checked. The expected 9
    // is the byte length of "wonderful".
    for (int sample = 0; sample < 3; ++sample) found = ombrel::vcTimer2(word, top, bottom);
    EXPECT_EQ(found, 9);
    EXPECT_EQ(word, "wonderful");
    EXPECT_EQ(top, s.WindowTop + s.TextTop);
    EXPECT_EQ(bottom, top + step);
    // The meaning line under the title: its Chinese run round the pointer.
    pointer = {s.WindowLeft + 60, s.WindowTop + s.TextTop + step + step / 2};
    for (int sample = 0; sample < 3; ++sample) found = ombrel::vcTimer2(word, top, bottom);
    EXPECT_GT(found, 0);
    // GBK lead bytes start at 0x81, so this tells the Chinese run from the ASCII "adj." before it.
    // The cast is needed because a signed char would compare as negative.
    EXPECT_GE(static_cast<unsigned char>(word[0]), 0x81);
}

TEST_F(FingerWindows, ScreenAndSystemQueries) {
    std::int32_t width = 0, height = 0;
    ombrel::vcGetScreenExtent(width, height);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(width, screen.width());
    EXPECT_EQ(height, screen.height());
    QWidget window;
    window.resize(100, 50);
    ombrel::vcMiddleWindow(&window, 800, 600);
    // The window is centred in 800 by 600 and keeps its size: (800 - 100) / 2 = 350 and (600 - 50)
    // / 2 = 275.
    EXPECT_EQ(window.pos(), QPoint(350, 275));
    EXPECT_EQ(window.size(), QSize(100, 50));
    EXPECT_EQ(ombrel::vcIfAudioReady(), platform::audio_output_device_count());
    EXPECT_EQ(ombrel::vcNtOr95(), 1);
    EXPECT_EQ(ombrel::vcMakeSureGenieCharacterExist(), 0);
}

TEST_F(FingerWindows, ThePreviewShowsTheChosenPair) {
    ombrel::vcSetTmpColorIndex(16);
    QImage image(160, 90, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved and its pixels are read.
        QPainter painter(&image);
        ombrel::vcDrawSample(painter, image.width(), image.height());
    }
    save(image, "colour_preview");
    EXPECT_EQ(image.pixelColor(2, 2), colour_of(ombrel::vcGetFingerBackColor(16)));
    EXPECT_GT(pixels_near(image, QRect(8, 35, 140, 50), Qt::white), 30);
}

}  // namespace
