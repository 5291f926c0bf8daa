// The strip's dialogs offscreen on the fixture book: the options, degree,
// speed and colour dialogs, the word preview and the notebook chooser, each
// driven directly and through the menu, and pictures of the preview and the
// notebook chooser on the demo installation.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common/windows/qt_canvas.h"
#include "demo/installation.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/strip/strip_drawing.h"
#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "programs/common/detail.h"
#include "programs/common/functions.h"
#include "programs/orvenda/color_form.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/ov_degree_form.h"
#include "programs/orvenda/preview_form.h"
#include "programs/orvenda/selector_book_form.h"
#include "programs/orvenda/selector_notebook_form.h"
#include "programs/orvenda/setting_form.h"
#include "programs/orvenda/speed_form.h"
#include "programs/orvenda/strip_dialog_rules.h"
#include "programs/orvenda/tests/form_fixture.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/control_identity.h"

namespace {

// Turns the program's GBK text into UTF-8, so that it can be compared with the UTF-8 literals of
// this source and printed readably when a check fails.
std::string Utf8(std::string_view gbk) { return platform::gbk_to_utf8(gbk); }

// Acts on the first visible dialog of the type as soon as it shows (a modal
// dialog's own loop runs the timer).
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
    // Call it before the code that opens the dialog: a modal dialog's call returns once the dialog
    // is closed, so the act has to be waiting already and has to close the dialog itself.
    qt_test::WhenShown<Dialog>(std::move(act), std::chrono::milliseconds(10));
}

// Asks the settings store directly instead of the strip's state. The default "absent" tells a key
// that was not written from one that holds a value.
std::string Stored(const char* key) { return platform::settings::get("orvenda7", "BdcSettings", key, "absent"); }

// The press lands 4 pixels in from the control's top left corner, through the real mouse path. A
// missing control fails the test but returns from this helper alone, so the calling test runs on.
void Click(QWidget* form, const char* name, int index) {
    QWidget* control = window_kit::controlByIndex(form, name, index);
    ASSERT_NE(control, nullptr) << name << " " << index;
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
}

class StripDialogs : public LoadedStrip {
protected:
    StripDialogs() : LoadedStrip("dialogs") {}
    void SetUp() override {
        // Notebook mode belongs to the library, not to the fixture, so it is cleared before the
        // base loads its book.
        caddock::vcSetReviewNoteBookFlag(0);
        LoadedStrip::SetUp();
    }
    void TearDown() override {
        LoadedStrip::TearDown();
        // A test that takes a notebook ends with the mode on, and without this the next test in
        // the process would inherit it.
        caddock::vcSetReviewNoteBookFlag(0);
    }
};

// The options.

TEST_F(StripDialogs, OptionsCancelChangesNothingAndKeepsTwoReadings) {
    StripState& s = Strip();
    ASSERT_EQ(s.WordReadTimes, 2);
    // A copy by value: `s` refers to the live state and would show the same changes on both sides
    // of the comparison.
    const StripState before = s;
    {
        // The form lives in its own block, so the checks below run after its destructor and would
        // also notice a value written back on destruction.
        SettingForm form(*form_);
        form.show();
        Click(&form, "ImgCheckbox", 0);
        Click(&form, "ImgCheckbox", 9);
        Click(&form, "ImgRadioPos", 0);
        form.btCancel_click();
        EXPECT_NE(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s.Uppercase, before.Uppercase);
    EXPECT_EQ(s.WordSound, before.WordSound);
    EXPECT_EQ(s.Position, before.Position);
    EXPECT_EQ(s.TwoLines, before.TwoLines);
    EXPECT_EQ(s.WordReadTimes, 2) << "a fresh store reads twice, as the strip does";
    // The reading of the state alone would miss a dialog that writes to the store and leaves the
    // strip as it was.
    EXPECT_EQ(Stored("Uppercase"), "absent") << "nothing stored";
}

TEST_F(StripDialogs, OptionsPicturesAndLabelsOfTheBoxes) {
    StripState& s = Strip();
    struct Case {
        const char* control;  // "ImgCheckbox" or "lbCheckbox"
        int index;
        // Whether the click also unticks "SpellSound", a box other than the one clicked.
        bool spell_cleared;
        bool layout_changed;
    } cases[] = {
        {"ImgCheckbox", 9, true, false},   // 单词发声 by its picture
        {"lbCheckbox", 9, false, false},   // ... by its label
        {"lbCheckbox", 4, false, false},   // 显示例句 by its label
        {"ImgCheckbox", 4, false, true},   // ... by its picture
        {"ImgCheckbox", 7, false, true},   // 解释音标不同行
        {"lbCheckbox", 7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.index));
        // Both sounds are switched on before the form is built, so "SpellSound" starts ticked and
        // its clearing can be seen. Resetting them here keeps the cases independent of their
        // order.
        s.WordSound = -1;
        s.SpellSound = -1;
        SettingForm form(*form_);
        form.show();
        // The tag is taken from the picture even when the label is clicked, because IsTicked finds
        // a box by its tag and both controls of one index stand for the same box.
        const QString tag = window_kit::controlTag(window_kit::controlByIndex(&form, "ImgCheckbox", c.index));
        const bool was = form.IsTicked(tag.toUtf8().constData());
        Click(&form, c.control, c.index);
        EXPECT_NE(form.IsTicked(tag.toUtf8().constData()), was) << "the box toggles";
        EXPECT_EQ(form.IsTicked("SpellSound"), !c.spell_cleared);
        // The flag is kept in the strip's state, not in the form. The last case expects false
        // right after two cases that set it, so it also proves that the flag does not carry over
        // from one dialog to the next.
        EXPECT_EQ(s.LayoutChanged, c.layout_changed);
        form.btCancel_click();
    }
    SettingForm form(*form_);
    form.show();
    // The radio buttons get a form of their own, opened after the last case was cancelled, so the
    // change of layout checked below comes from this click on the label.
    Click(&form, "lbRadioPos", 1);
    EXPECT_EQ(form.SelectedPosition(), "ScreenBottom");
    EXPECT_TRUE(s.LayoutChanged) << "a place chosen by its label changes the layout too";
    Click(&form, "lbRadioStartMode", 1);
    EXPECT_EQ(form.SelectedStartMode(), "ByDate");
    EXPECT_TRUE(window_kit::controlByIndex(&form, "ImgCheckbox", 3)->isHidden()) << "the progress box is hidden";
}

TEST_F(StripDialogs, OptionsOkStoresEverythingAndDockedShowsOneLine) {
    StripState& s = Strip();
    // The strip starts out floating with two lines, at a known place, so that OK has a place to
    // record and a second line to take away.
    s.Position = "Floating";
    s.TwoLines = -1;
    s.DispProgress = -1;
    form_->move(70, 50);
    SettingForm form(*form_);
    form.show();
    Click(&form, "ImgCheckbox", 0);  // 单词大写
    Click(&form, "ImgRadioPos", 0);  // 屏幕顶部
    Click(&form, "ImgRadioStartMode", 1);
    form.btOk_click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(s.Uppercase, -1);
    EXPECT_EQ(Stored("Uppercase"), "-1");
    EXPECT_EQ(s.StartupMode, "ByDate");
    EXPECT_EQ(s.Position, "ScreenTop");
    EXPECT_EQ(s.TwoLines, 0) << "docked, one line";
    // State and store differ on purpose here: the state already holds 0 for the docked strip,
    // while the store still has the -1 that was set before docking.
    EXPECT_EQ(Stored("TwoLines"), "-1") << "the next save stores it cleared";
    // The floating place is kept at 15 units to the pixel, so x becomes 70 * 15 = 1050 and y
    // becomes 50 * 15 = 750.
    EXPECT_EQ(s.DefaultFormx, 70 * 15);
    EXPECT_EQ(s.DefaultFormy, 50 * 15);
    // The box for this setting is hidden in the dialog, so OK must carry the old value over
    // instead of reading it as unticked.
    EXPECT_EQ(s.DispProgress, -1) << "kept through the dialog";
    EXPECT_EQ(form_->lbWordProgress->width(), 27);
    EXPECT_EQ(Stored("OrvendaWordPlayTimes"), "1") << "the read count's entry, from 0";
}

TEST_F(StripDialogs, DockingAFloatingStripThroughTheOptionsAndFloatingItAgain) {
    StripState& s = Strip();
    s.Position = "Floating";
    form_->move(120, 90);
    // Runs the whole round through the menu: the act is registered first, then the menu's handler
    // opens the dialog, and the act picks the place and presses OK. The position is captured by
    // value, as the act runs later, inside the dialog's loop.
    auto choose = [&](int position) {
        WhenShown<SettingForm>([position](SettingForm& dialog) {
            Click(&dialog, "ImgRadioPos", position);
            dialog.btOk_click();
        });
        form_->muSetting_Click();
    };
    s.TwoLines = -1;
    choose(1);  // 屏幕底部
    EXPECT_EQ(s.TwoLines, 0) << "docked, one line";
    const QRect screen = form_->screen()->availableGeometry();
    EXPECT_EQ(s.Position, "ScreenBottom");
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, on both sides, so
    // equal values mean that the strip touches the screen's lower edge.
    EXPECT_EQ(form_->geometry().bottom(), screen.bottom());
    EXPECT_EQ(form_->width(), screen.width());
    EXPECT_TRUE(form_->isVisible());
    choose(2);  // 浮动位置
    // The place comes from the first choice, which recorded 120, 90 while the strip was still
    // floating. Docking moved the window, so its current position could not supply it.
    EXPECT_EQ(form_->pos(), QPoint(120, 90));
    // The words have to go on changing once the dialogs are closed and the strip has moved.
    EXPECT_TRUE(form_->TimerBrowse.isActive());
}

// The degree range.

TEST_F(StripDialogs, DegreeRangesReversedEmptyAndTaken) {
    StripState& s = Strip();
    // A copy, to prove that a refused range leaves the list as it was.
    const std::vector<std::int32_t> list = s.DisplayList;
    struct Case {
        // Rows of the two combo boxes, which equal the degrees 0 to 5. The pair 3, 2 is refused
        // for its order; 4, 5 is in order but matches no word of the fixture book.
        int min, max;
        std::string_view refusal;
    } refused[] = {{3, 2, OvMessages::kReversedRange}, {4, 5, OvMessages::kNoWordsInRange}};
    for (const Case& c : refused) {
        OvDegreeForm form(*form_);
        form.cbMin->setCurrentIndex(c.min);
        form.cbMax->setCurrentIndex(c.max);
        // The recorder is in place before OK is pressed and collects the refusal, which the test
        // then reads as data.
        platform::NoticeRecorder notices;
        form.btOk_click();
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, std::string(c.refusal));
        EXPECT_NE(form.result(), QDialog::Accepted) << "the dialog stays";
        EXPECT_EQ(s.DisplayList, list);
        // The full range 0 to 5 must still stand, since a refusal may not leave half of the new
        // range behind.
        EXPECT_EQ(s.DegreeMin, 0);
        EXPECT_EQ(s.DegreeMax, 5);
    }
    OvDegreeForm form(*form_);
    EXPECT_EQ(form.cbMin->currentIndex(), 0);
    EXPECT_EQ(form.cbMax->currentIndex(), 5);
    // Equal ends are a valid range: 2 to 2 keeps the words of degree 2 and nothing else.
    form.cbMin->setCurrentIndex(2);
    form.cbMax->setCurrentIndex(2);
    form.btOk_click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_FALSE(s.DisplayList.empty());
    for (std::int32_t word : s.DisplayList) EXPECT_EQ(functions::DegreeOf(word), 2);
    EXPECT_NE(Utf8(s.Tooltip).find("陌生程度 2-2"), std::string::npos) << Utf8(s.Tooltip);
    EXPECT_EQ(form_->piBrowse->toolTip().toStdString(), Utf8(s.Tooltip));
    const std::int32_t first = s.DisplayList.front();
    // Puts the counter one tick short of a word's full time, so that the single DisplayTick below
    // brings on the next word.
    s.TickCount = StripEngine::kTicksPerWord - 1;
    form_->Engine().DisplayTick();
    // Position 0 after one step means that taking the range had put the strip before the first
    // entry of the new list, not on it.
    EXPECT_EQ(s.CurPos, 0) << "the new list's first word comes next";
    EXPECT_EQ(form_->Engine().BookWord.empty(), false);
    // DisplayList holds word numbers, and BookIndex turns a word number into the offset of its
    // record in the book.
    EXPECT_EQ(s.CurWordOffset, s.BookIndex[static_cast<std::size_t>(first)]);
    SaveStripSettings();
    EXPECT_EQ(Stored("DegreeMin"), "absent") << "the range is the run's only";
}

// The speed.

TEST_F(StripDialogs, SpeedCaptionsTicksAndCancel) {
    StripState& s = Strip();
    // The stay is in milliseconds and the bar counts tenths of a second: 2500 gives 25 and the
    // caption 2.5. Whole seconds are written without a decimal, so 2000 gives 20 and the caption
    // 2.
    struct Case {
        std::int32_t stay;
        const char* caption;
        int value;
    } loads[] = {{2500, "每个单词停留2.5秒", 25}, {2000, "每个单词停留2秒", 20}, {60000, "每个单词停留60秒", 600}};
    for (const Case& c : loads) {
        s.StayTime = c.stay;
        SpeedForm form(*form_);
        EXPECT_EQ(form.SpeedText().toStdString(), c.caption);
        EXPECT_EQ(form.hsSpeed->value(), c.value);
    }
    // The timer's interval is a fraction of the stay, cut to whole milliseconds. Both rows fit a
    // division by 30: 60000 / 30 = 2000, and 1000 / 30 = 33.3, which becomes 33.
    struct Chosen {
        int value;
        std::int32_t stay;
        int interval;
        const char* caption;
    } chosen[] = {{600, 60000, 2000, "每个单词停留60秒"}, {10, 1000, 33, "每个单词停留1秒"}};
    for (const Chosen& c : chosen) {
        // Starts both cases from the same stay, which neither of them chooses, so the stay checked
        // after OK must come from the bar.
        s.StayTime = 2000;
        SpeedForm form(*form_);
        form.hsSpeed->setValue(c.value);
        EXPECT_EQ(form.SpeedText().toStdString(), c.caption);
        form.btOk_click();
        EXPECT_EQ(s.StayTime, c.stay);
        EXPECT_EQ(form_->TimerBrowse.interval(), c.interval);
    }
    s.StayTime = 2000;
    SpeedForm form(*form_);
    // Moves the bar to 30 seconds before cancelling, so a dialog that wrote to the state while the
    // bar moves would be caught.
    form.hsSpeed->setValue(300);
    form.btCancel_click();
    EXPECT_EQ(s.StayTime, 2000);
    // Divided by 100 as above, 900000 would be 9000 on the bar, so the rule has to stop at the
    // bar's upper end.
    EXPECT_EQ(StripDialogRules::SpeedValueOf(900000), StripDialogRules::kHighestSpeed) << "a stay beyond the bar";
}

// The colours.

TEST_F(StripDialogs, ColourPairTwentyAndOk) {
    StripState& s = Strip();
    ASSERT_EQ(s.ColorPair, 20);
    const QColor desktop = brambix::QtCanvas::qt_colour(caddock::vcGetFingerBackColor(20));
    {
        ColorForm form(*form_);
        // There are 23 pairs, numbered 0 to 22, and a row of the list is the number of its pair.
        // That is why row 20 stands for ColorPair 20 below.
        ASSERT_EQ(form.ColorList->count(), 23);
        EXPECT_EQ(form.ColorList->item(20)->text(), QString::fromUtf8("偷偷摸摸"));
        EXPECT_EQ(form.ColorList->currentRow(), 20);
        EXPECT_EQ(form.lbSample->palette().color(QPalette::Window), QGuiApplication::palette().color(QPalette::Window))
            << "the desktop's own background";
        EXPECT_EQ(form.lbSample->palette().color(QPalette::WindowText), QColor(Qt::white));
        // Choosing a row repaints the sample at once, before OK. The cancel that follows must keep
        // this from reaching the strip.
        form.ColorList->setCurrentRow(3);
        EXPECT_EQ(form.lbSample->palette().color(QPalette::Window),
                  brambix::QtCanvas::qt_colour(caddock::vcGetFingerBackColor(3)));
        form.btCancel_click();
    }
    EXPECT_EQ(s.ColorPair, 20);
    // ColorPair is 20 from the start, yet the picture does not use that pair's colours. The number
    // alone is therefore not proof that a pair was applied.
    EXPECT_EQ(form_->PictureBackground(), 0x00DDFBFFu) << "the design's colours until a pair is chosen";
    ColorForm form(*form_);
    // Takes the pair that is already stored. ColorPair stays at 20, so the change shows in the
    // picture's colours, and OK may not skip an unchanged number.
    form.ColorList->setCurrentRow(20);
    form.btOk_click();
    EXPECT_EQ(s.ColorPair, 20);
    EXPECT_EQ(form_->PictureBackground(), caddock::vcGetFingerBackColor(20));
    EXPECT_EQ(form_->PictureText(), caddock::vcGetFingerForeColor(20));
    // Grabs the painted picture and reads a pixel by its corner, which checks what is drawn and
    // not just the colour that the form reports.
    const QImage picture = form_->piBrowse->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(1, 1)), desktop);
    for (QLabel* label : {form_->lbDegree, form_->lbWordProgress, form_->lbWholeProgress})
        EXPECT_NE(label->styleSheet().indexOf("#ffffff"), -1) << label->objectName().toStdString();
    EXPECT_NE(form_->lbSample->styleSheet().indexOf("#008000"), -1) << "the sentence stays green";
}

// The preview.

TEST_F(StripDialogs, PreviewListsThePassAndGoesOnFromTheChosenWord) {
    StripState& s = Strip();
    {
        PreviewForm form;
        ASSERT_EQ(form.lsPreview->count(), static_cast<int>(s.DisplayList.size())) << "the first pass lists every word";
        EXPECT_EQ(form.lsPreview->currentRow(), 0) << "the word shown";
        // The text goes back to GBK because the offsets below count bytes, and a Chinese character
        // takes two of them in GBK but three in UTF-8.
        const std::string row0 = Gbk(form.lsPreview->item(0)->text().toUtf8().constData());
        EXPECT_EQ(row0.substr(1, 5), "     ");
        // Row 6, the seventh, has dashes where rows 0 and 7 have spaces. Checking the rows on both
        // sides of the change pins down the place where the mark falls.
        EXPECT_EQ(Gbk(form.lsPreview->item(6)->text().toUtf8().constData()).substr(1, 4), "----");
        EXPECT_EQ(Gbk(form.lsPreview->item(7)->text().toUtf8().constData()).substr(1, 5), "     ");
        EXPECT_TRUE(form.RangeText().endsWith(QString::fromUtf8("词,当前是第1词"))) << form.RangeText().toStdString();
    }
    // A later pass of a degree loop: only the words at the threshold.
    s.DegreeThreshold = 2;
    // -1 stands before the first word of a pass, and the form must still select a row, the first
    // one.
    s.CurPos = -1;
    PreviewForm form;
    // Collects positions in DisplayList, not word numbers, because CurPos is such a position. With
    // degrees 0, 2, 1, 3, 2 it would hold 1, 3, 4, and row 2 of the preview would mean position 4.
    std::vector<std::int32_t> listed;
    for (std::size_t p = 0; p < s.DisplayList.size(); ++p)
        if (functions::DegreeOf(s.DisplayList[p]) >= 2) listed.push_back(static_cast<std::int32_t>(p));
    ASSERT_EQ(form.lsPreview->count(), static_cast<int>(listed.size()));
    EXPECT_EQ(form.lsPreview->currentRow(), 0) << "before the pass's first word";
    form.lsPreview->setCurrentRow(2);
    form.btOk_click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The row has to be translated: row 2 of the shortened preview is seldom position 2 of the
    // whole list.
    const std::int32_t chosen = listed[2];
    // These are ticks 1 to 27. The chosen word may not appear during them and must appear on the
    // one after the loop.
    for (int tick = 1; tick < 28; ++tick) form_->Engine().DisplayTick();
    EXPECT_NE(s.CurPos, chosen) << "not before the 28th tick";
    form_->Engine().DisplayTick();
    EXPECT_EQ(s.CurPos, chosen);
    std::string word;
    // Reads the expected word from the book independently of the engine: position to word number,
    // word number to offset, offset to text. The comparison uses that text up to its first NUL.
    caddock::vcGetEnglishWordFromBook(s.BookIndex[static_cast<std::size_t>(s.DisplayList[chosen])], word);
    EXPECT_EQ(form_->Engine().BookWord, comFunctions::CutAtNul(word));
}

TEST_F(StripDialogs, PreviewSummaryCancelAndAnEmptyList) {
    StripState& s = Strip();
    for (bool group : {true, false}) {
        s.GroupMode = group;
        PreviewForm form;
        const std::string summary = form.RangeText().toStdString();
        // rfind with position 0 looks at the start of the string alone, so the result 0 means that
        // the summary begins with this text.
        EXPECT_EQ(summary.rfind("用户：tom, 四级词汇", 0), 0u) << summary;
        EXPECT_NE(summary.find(group ? ",  第1组到第" : ",  按日期复习, 陌生程度 0-5"), std::string::npos) << summary;
        EXPECT_TRUE(form.RangeText().endsWith(QString::fromUtf8("词,当前是第1词")));
    }
    // Copies of the three values that a choice in the preview could move. Both ways of leaving are
    // compared with the same copies.
    const std::int32_t pos = s.CurPos, pass = s.PassCount, ticks = s.TickCount;
    for (bool close_box : {false, true}) {
        PreviewForm form;
        // Selects a row other than the current one, as otherwise a cancel that acted like OK could
        // go unnoticed.
        form.lsPreview->setCurrentRow(3);
        if (close_box)
            form.btWinClose_click();
        else
            form.btCancel_click();
        EXPECT_EQ(s.CurPos, pos);
        EXPECT_EQ(s.PassCount, pass);
        EXPECT_EQ(s.TickCount, ticks);
    }
    s.DegreeThreshold = 5;  // above every word's degree
    PreviewForm form;
    EXPECT_EQ(form.lsPreview->count(), 0);
    form.btOk_click();
    EXPECT_EQ(form.result(), QDialog::Rejected) << "OK without rows acts as Cancel";
    EXPECT_EQ(s.CurPos, pos);
    EXPECT_EQ(s.TickCount, ticks);
}

// The notebook chooser.

class NotebookChooser : public StripDialogs {
protected:
    void SetUp() override {
        StripDialogs::SetUp();
        // A learner without settings of his own.
        platform::settings::remove_section(ProgramSettings::kKalvoApplication, "tom.kvr");
        // Makes the 20 notebooks note0 to note19. Their names count from 0 and the titles from 1,
        // so note7, filled below, is row 7 with the title that begins with 8.
        caddock::vcCreateNoteBook(20);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(caddock::vcFullAppendNotebook("note7", "word" + std::to_string(i), "n.", "[]"), 0);
        // The tests start outside notebook mode, whatever the preparation above has left.
        caddock::vcSetReviewNoteBookFlag(0);
    }
    // Column 0 holds the numbered title and column 1 the count of words.
    static std::string Row(const CSelectorNotebookForm& form, int row, int column) {
        return form.lsvNotebook->topLevelItem(row)->text(column).toStdString();
    }
    // The notebook reads as a book only in notebook mode.
    static bool NotebookMode() {
        // Tries to open note7 as a book and counts its words. The answer 3 depends on the three
        // words added in SetUp, and the index is closed again at once so that the probe leaves
        // nothing open.
        const int words = caddock::vcOpenBookIdxAndReturnNum("note7");
        caddock::vcCloseBookIdx();
        return words == 3;
    }
};

TEST_F(NotebookChooser, DefaultNamesCountsAndThePreselectedRow) {
    {
        CSelectorNotebookForm form;
        ASSERT_EQ(form.lsvNotebook->topLevelItemCount(), 20);
        EXPECT_EQ(Row(form, 0, 0), "1.第 1 笔记本");
        EXPECT_EQ(Row(form, 6, 0), "7.临时笔记本");
        EXPECT_EQ(Row(form, 7, 0), "8.错误笔记本");
        EXPECT_EQ(Row(form, 19, 0), "20.第 20 笔记本");
        EXPECT_EQ(Row(form, 7, 1), "3");
        EXPECT_EQ(Row(form, 0, 1), "0");
        // Nothing is remembered for this learner, so the first row is chosen.
        EXPECT_EQ(form.lsvNotebook->indexOfTopLevelItem(form.lsvNotebook->currentItem()), 0);
    }
    // The remembered value is a row counted from 0. "19" is the last valid one; "20" and "-1" lie
    // just outside and fall back to row 0.
    struct Case {
        const char* remembered;
        int row;
    } cases[] = {{"19", 19}, {"20", 0}, {"-1", 0}, {"7", 7}};
    for (const Case& c : cases) {
        // Saved before the form is built, because the row is checked without showing the form.
        cmKalvoCommon::SaveUserSetting("CurrentNoteBook", c.remembered);
        CSelectorNotebookForm form;
        EXPECT_EQ(form.lsvNotebook->indexOfTopLevelItem(form.lsvNotebook->currentItem()), c.row) << c.remembered;
    }
}

TEST_F(NotebookChooser, TakesANotebookWithWordsRefusesAnEmptyOne) {
    {
        CSelectorNotebookForm form;
        form.lsvNotebook->setCurrentItem(form.lsvNotebook->topLevelItem(0));
        platform::NoticeRecorder notices;
        form.btOk_click();  // empty
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, std::string(OvMessages::kEmptyNotebook));
        EXPECT_NE(form.result(), QDialog::Accepted) << "the dialog stays";
        // A refusal may not switch the library over, or the strip's book would be read as a
        // notebook from then on.
        EXPECT_FALSE(NotebookMode());
        // Goes on in the same form, which shows that the dialog can still be used after a refusal.
        form.lsvNotebook->setCurrentItem(form.lsvNotebook->topLevelItem(7));
        form.btOk_click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // The form hands its choice over through these shared members of cmSelectorMain. The title is
    // in GBK, so it is converted before the comparison.
    EXPECT_FALSE(cmSelectorMain::ChooserCancelled);
    EXPECT_EQ(cmSelectorMain::ChosenBook, "note7");
    EXPECT_EQ(Utf8(cmSelectorMain::ChosenTitle), "8.错误笔记本");
    EXPECT_TRUE(NotebookMode());
}

TEST_F(NotebookChooser, TheCloseBoxReturnsFalseAndLeavesTheLibraryAlone) {
    WhenShown<CSelectorNotebookForm>([](CSelectorNotebookForm& dialog) {
        // Selects a notebook that OK would accept, so the close box is shown to ignore a valid
        // choice.
        dialog.lsvNotebook->setCurrentItem(dialog.lsvNotebook->topLevelItem(7));
        Click(&dialog, "btFunction", 2);  // the close box
    });
    // Both strings are passed in and out. They start with values of their own so that an overwrite
    // or a clearing would show.
    std::string book = "1b0", title = "t";
    EXPECT_FALSE(cmSelectorMain::SelectNotebookDialog(book, title));
    EXPECT_EQ(book, "1b0");
    EXPECT_EQ(title, "t");
    EXPECT_FALSE(NotebookMode());
}

TEST_F(NotebookChooser, ChosenThroughTheMenuItShowsItsGroupRangeEvenByDate) {
    StripState& s = Strip();
    // Startup by date would normally leave GroupMode off; the notebook must turn it on regardless.
    s.StartupMode = "ByDate";
    WhenShown<CSelectorNotebookForm>([](CSelectorNotebookForm& dialog) {
        dialog.lsvNotebook->setCurrentItem(dialog.lsvNotebook->topLevelItem(7));
        dialog.btOk_click();
    });
    form_->muSelectNotebook_Click();
    EXPECT_EQ(s.CurBook, "note7");
    EXPECT_TRUE(s.IsNotebook);
    EXPECT_TRUE(s.GroupMode);
    // Three words fit into one group, which is why the tooltip's range runs from group 1 to group
    // 1.
    EXPECT_EQ(s.DisplayList.size(), 3u);
    EXPECT_NE(Utf8(s.Tooltip).find("8.错误笔记本,  第1组到第1组"), std::string::npos) << Utf8(s.Tooltip);
}

// Pictures of the preview and the notebook chooser on the demo installation,
// saved as "strip_preview.png" and "selector_notebook.png" in the test's home,
// and of the options, degree, speed and colour dialogs ("strip_options.png",
// "strip_degree.png", "strip_speed.png", "strip_colours.png").
TEST(StripDialogPictures, PreviewAndNotebookChooserOnTheDemoInstallation) {
    Application();
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    if (!skin) GTEST_SKIP() << "KALVO_DEFAULT_SKIN_DIR is not set";
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "installations" / "demo-dialogs";
    std::string error;
    ASSERT_TRUE(demo::build_fixture_installation(root.string(), 40, skin, error)) << error;
    // Set before the skin root is looked up and the user folder is chosen, so that both steps see
    // the demo installation.
    setenv("KALVO_HOME", root.c_str(), 1);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    fs::create_directories(root / "ann.kvr");
    fs::current_path(root / "ann.kvr");
    cmKalvoCommon::SetUserFolder("ann.kvr");
    caddock::vcSetReviewNoteBookFlag(0);
    const int words = caddock::vcOpenBookIdxAndReturnNum("1b0");
    caddock::vcCloseBookIdx();
    ASSERT_GT(words, 0);
    fixtures::LearnerBook records;
    // Gives the words the tags 0 to 5 in turn: word 5 gets 5 and word 6 starts again at 0. The
    // pictures thus show a mixture of them.
    for (int w = 0; w < words; ++w) records.tags.push_back(static_cast<caddock::WordTag>(w % 6));
    ASSERT_TRUE(fixtures::write_learner_book((root / "ann.kvr").string(), "1b0", records));
    // The state is shared by the whole process, so what earlier tests left in it is dropped first.
    Strip() = StripState{};
    StripState& s = Strip();
    s.UserFolder = "ann.kvr";
    s.CurBook = "1b0";
    s.CurBookTitle = Gbk("四级词汇");
    s.GroupWordCount = 35;
    ASSERT_NE(caddock::vcOpenBookLib("1b0"), -1);
    ASSERT_EQ(functions::LoadBookTagsAndIndex(), 0);
    s.GroupMode = true;
    s.RangeStart = 0;
    // The end is inclusive. A book of 40 words gives min(40, 35) - 1 = 34, the last word of the
    // first group of 35; a shorter book ends at its own last word.
    s.RangeEnd = std::min(words, 35) - 1;
    // Besides building the list, this makes sure that the position 3 set next lies inside it.
    ASSERT_GT(functions::BuildListByGroup(0), 7);
    s.CurPos = 3;
    {
        PreviewForm form;
        EXPECT_EQ(form.lsPreview->count(), static_cast<int>(s.DisplayList.size()));
        form.show();
        EXPECT_TRUE(form.grab().toImage().save(QString::fromStdString((home / "strip_preview.png").string())));
    }
    caddock::vcCreateNoteBook(20);
    // Clears whatever note6 may hold, since the count of 5 checked below needs it to start empty.
    caddock::vcDeleteNoteBookByName("note6");
    for (int i = 0; i < 5; ++i) caddock::vcFullAppendNotebook("note6", "word" + std::to_string(i), "n.", "[]");
    {
        CSelectorNotebookForm form;
        EXPECT_EQ(form.lsvNotebook->topLevelItem(6)->text(1), "5");
        form.show();
        EXPECT_TRUE(form.grab().toImage().save(QString::fromStdString((home / "selector_notebook.png").string())));
    }
    // The four dialogs take a strip as their owner. It is declared outside their blocks so that it
    // outlives them, and it need not be shown.
    OvBrowseForm strip;
    auto save = [&home](QDialog& dialog, const char* name) {
        dialog.show();
        EXPECT_TRUE(dialog.grab().toImage().save(QString::fromStdString((home / name).string())));
    };
    {
        SettingForm form(strip);
        save(form, "strip_options.png");
    }
    {
        OvDegreeForm form(strip);
        save(form, "strip_degree.png");
    }
    {
        SpeedForm form(strip);
        save(form, "strip_speed.png");
    }
    {
        ColorForm form(strip);
        save(form, "strip_colours.png");
    }
    caddock::vcCloseBookLib();
    // The skin root and the working directory belong to the process and are put back for the tests
    // that follow.
    window_kit::SetSkinRoot("");
    fs::current_path(home);
}

}  // namespace
