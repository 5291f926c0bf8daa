// The word display settings: the working copy's rules as tables, and the dialog
// over a review window with a chooser standing for the font dialog: a font tried
// and cancelled, capitals until the window closes, colours off (pixels), a bold
// font stored as "-1".
#include <gtest/gtest.h>

#include <QFontDialog>
#include <QLabel>
#include <QtTest/QTest>

#include "programs/kalvo/review/display_setting_form.h"
#include "programs/kalvo/review/display_settings.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "test-support/qt/modal_answers.h"

namespace {

using Kind = ReviewBox::Kind;
// The four font settings kept for the learner; the fixture blanks them and the tests compare them
// as a set.
constexpr const char* kFontKeys[] = {"FontName", "FontSize", "FontBold", "FontItalic"};

TEST(WordDisplay, AFontChosenRoundsItsSizeAndStoresFlagsAsMinusOneOrZero) {
    struct Case {
        double size;
        int rounded;
    };
    // Halves go to the even neighbour: 10.5 becomes 10, but 11.5 becomes 12. Other sizes go to the
    // nearest whole number. Bold and italic are set differently so that swapped flags would be
    // noticed.
    for (const Case& c : {Case{10.5, 10}, Case{11.5, 12}, Case{12.4, 12}, Case{13.6, 14}}) {
        const review::WordDisplay display = review::WithFont({}, {"Serif", c.size, true, false});
        EXPECT_EQ(display.font_size, c.rounded) << c.size;
        EXPECT_EQ(display.font_bold, -1);
        EXPECT_EQ(display.font_italic, 0);
    }
    // A flag that never went through the font dialog keeps its stored value.
    review::WordDisplay untouched;
    // Only the name and the bold flag are set, so size 14 and italic 0 are the struct's defaults.
    // The bold 1 must come out as "1", not be turned into the "-1" that the font dialog's path
    // gives.
    untouched.font_name = "Arial";
    untouched.font_bold = 1;
    EXPECT_EQ(review::FontSettings(untouched),
              (std::vector<std::pair<std::string, std::string>>{
                  {"FontName", "Arial"}, {"FontSize", "14"}, {"FontBold", "1"}, {"FontItalic", "0"}}));
    EXPECT_EQ(review::CheckboxFlag(true), -1);
    EXPECT_EQ(review::CheckboxFlag(false), 0);
}

// One page of seven words. The font settings are blank and the global name is "0", and with these
// the first window test finds Arial once the review is open. Word colours are stored as on, which
// the pixel test relies on.
struct DisplayWindow : ::testing::Test {
    ReviewInstallation at = MakeReviewInstallation("display");
    void SetUp() override {
        WriteBookOfPages(at, "1b0", 7, 1, {2, 2});
        StudyBook("1b0", 0, {0});
        for (const char* key : kFontKeys) ProgramSettings::Save("kalvo7", "tom.KVR", key, "");
        cmKalvoCommon::SaveUserSetting("ShowWordColor", "1");
        KalvoGlobals::WordFontName = "0";
        KalvoGlobals::WordFontBold = 1;
        KalvoGlobals::WordFontItalic = 0;
        KalvoGlobals::WordFontSize = 14;
    }
    // The chooser outlives a test, so it is cleared here. With none set, btFont_click opens the
    // real QFontDialog, which the test of its preset needs.
    void TearDown() override { SetFontChooser({}); }
};

std::map<std::string, std::string> FontKeys() {
    std::map<std::string, std::string> keys;
    for (const char* key : kFontKeys) keys[key] = cmKalvoCommon::GetUserSetting(key, "<none>");
    return keys;
}

TEST_F(DisplayWindow, AFontTriedAndCancelledLeavesEveryKeyAndTheWindowsFont) {
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    // Stands for the font dialog: it checks the font offered and returns another one. Its size of
    // 20.5 is a half again and ends as 20 in the window.
    SetFontChooser([](const review::ChosenFont& preset, QWidget*) {
        EXPECT_EQ(preset.name, "Arial");  // the design font, as the window opened
        return std::optional<review::ChosenFont>({"DejaVu Serif", 20.5, false, true});
    });
    const platform::Font before = review->WordBoxFont();
    const auto keys = FontKeys();
    platform::Font tried;
    // Armed before the click below, which returns only when the settings dialog has closed. The
    // whole visit, trying a font and then cancelling, therefore happens inside this callback.
    WhenModal([&](QWidget* modal) {
        auto* settings = qobject_cast<DisplaySettingForm*>(modal);
        ASSERT_NE(settings, nullptr);
        settings->btFont_click();
        // Read while the dialog is still open, since cancelling puts the earlier font back.
        tried = review->WordBoxFont();
        EXPECT_EQ(settings->Sample()->font().family(), "DejaVu Serif");
        EXPECT_EQ(settings->Sample()->text(), "Software");
        settings->btCancel_click();
    });
    ASSERT_TRUE(review->btFunction_Click("btFont"));
    EXPECT_EQ(tried, (platform::Font{"DejaVu Serif", 20, false, true})) << "shown in the window at once";
    EXPECT_EQ(review->WordBoxFont(), before) << "the stored font again after the dialog";
    EXPECT_EQ(FontKeys(), keys);
    EXPECT_EQ(KalvoGlobals::WordFontName, "Arial");
}

TEST_F(DisplayWindow, TheFontDialogOpensOnTheWordsFontBoldAndItalic) {
    struct Case {
        int bold, italic;
    };
    // Any flag other than 0 means on, so 1 and -1 must both preset the dialog. The mixed cases
    // tell bold from italic.
    for (const Case c : {Case{1, 0}, Case{0, -1}, Case{-1, -1}, Case{0, 0}}) {
        KalvoGlobals::WordFontName = "DejaVu Sans";
        KalvoGlobals::WordFontSize = 16;
        KalvoGlobals::WordFontBold = c.bold;
        KalvoGlobals::WordFontItalic = c.italic;
        // Opened anew for each case, after the globals are set, so that the window takes up that
        // case's font.
        OpenReview review;
        DisplaySettingForm settings(*review.form);
        QFont shown;
        // Armed before btFont_click, which waits for the font dialog. The preset is read while the
        // dialog is up, and rejecting it chooses nothing.
        qt_test::WhenModal<QFontDialog>([&](QFontDialog* dialog) {
            shown = dialog->currentFont();
            dialog->reject();
        });
        settings.btFont_click();
        EXPECT_EQ(shown.bold(), c.bold != 0) << c.bold << " " << c.italic;
        EXPECT_EQ(shown.italic(), c.italic != 0) << c.bold << " " << c.italic;
        EXPECT_EQ(shown.family(), "DejaVu Sans");
    }
}

TEST_F(DisplayWindow, ABoldFontAcceptedIsStoredAsMinusOne) {
    OpenReview review;
    // The preset does not matter here; the chooser accepts a bold font without italic whatever it
    // is offered.
    SetFontChooser([](const review::ChosenFont&, QWidget*) {
        return std::optional<review::ChosenFont>({"DejaVu Sans", 16, true, false});
    });
    {
        // The settings form is gone before the keys are read, so they show what OK stored and not
        // the form's working copy.
        DisplaySettingForm settings(*review.form);
        settings.btFont_click();
        settings.btOk_click();
    }
    EXPECT_EQ(FontKeys(), (std::map<std::string, std::string>{
                              {"FontName", "DejaVu Sans"}, {"FontSize", "16"}, {"FontBold", "-1"}, {"FontItalic", "0"}}));
    EXPECT_EQ(review->WordBoxFont(), (platform::Font{"DejaVu Sans", 16, true, false}));
}

TEST_F(DisplayWindow, CapitalsLastUntilTheWindowClosesAndColoursOffDrawBlackWords) {
    const QColor red(128, 0, 0), black(0, 0, 0);  // degree 2: palette colour 4
    // Picture of the word in its colour and stored letters, taken before any change; the later
    // pictures are compared with it.
    QImage as_stored;
    {
        OpenReview review;
        ASSERT_TRUE(HasPixel(review->Box(Kind::Word, 1), red));
        as_stored = review->Box(Kind::Word, 1)->grab().toImage();
        {
            DisplaySettingForm settings(*review.form);
            settings.ToggleCheckbox("Uppercase");
            EXPECT_EQ(settings.Working().upper_case, -1);
            settings.btOk_click();
        }
        // The colour must survive the first OK, so that the difference in the picture comes from
        // the capitals and not from a lost colour.
        EXPECT_TRUE(HasPixel(review->Box(Kind::Word, 1), red));
        EXPECT_NE(review->Box(Kind::Word, 1)->grab().toImage(), as_stored) << "in capitals";
        {
            // A second form starts a new working copy from the current state, so the colours are
            // switched off separately from the capitals.
            DisplaySettingForm settings(*review.form);
            settings.ToggleCheckbox("ShowWordColor");  // ticked at load: now off
            EXPECT_EQ(settings.Working().show_word_color, 0);
            settings.btOk_click();
        }
        // Unlike the capitals, the colour choice is written to the learner's settings and would
        // reach the next window.
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("ShowWordColor", ""), "0");
        EXPECT_TRUE(HasPixel(review->Box(Kind::Word, 1), black));
        EXPECT_FALSE(HasPixel(review->Box(Kind::Word, 1), red));
    }
    // Colours are put back by hand, so only the capitals could still make the new window differ.
    // The first window was closed at the end of the block above.
    cmKalvoCommon::SaveUserSetting("ShowWordColor", "1");
    OpenReview again;
    EXPECT_EQ(again->Box(Kind::Word, 1)->grab().toImage(), as_stored) << "the next opening shows the words as stored";
}

}  // namespace
