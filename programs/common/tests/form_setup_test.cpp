// The form set-up: captions, centring and the drag hook of a set-up window, the
// large-font rescaling rules, and the small window helpers.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTreeWidget>
#include <QTest>
#include <QWidget>

#include "common/windows/window_drag.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "platform/settings/settings.h"
#include "window-kit/control_identity.h"

namespace {

using comInterface::ControlLayout;
using comInterface::ScaleRule;

// Fixture that swaps the program's window mover for one that records which widget it was asked to
// move. Presses on a drag strip can then be checked without a window manager moving anything.
class MoverRecorder : public ::testing::Test {
protected:
    void SetUp() override {
        // set_window_mover hands back the mover it replaces, which is kept for TearDown. The
        // lambda writes to this fixture's vector, so it must not stay installed after the fixture
        // is gone.
        previous_ = brambix::set_window_mover([this](QWidget* w) {
            moved.push_back(w);
            return true;
        });
    }
    void TearDown() override { brambix::set_window_mover(std::move(previous_)); }
    std::vector<QWidget*> moved;

private:
    brambix::WindowMover previous_;
};

using FormSetup = MoverRecorder;

TEST_F(FormSetup, ASetUpWindowGetsItsCaptionItsPlaceAndItsDragZone) {
    QWidget dialog(nullptr, Qt::FramelessWindowHint);
    dialog.setWindowTitle("as designed");
    dialog.setFixedSize(386, 305);
    comInterface::SetupForm(&dialog, true);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Kalvo7.0-Dialog");
    // The numbers come from halving screen and window separately, with fractions dropped: 400 -
    // 193 = 207 across and 400 - 152 = 248 down. Halving the difference, (800 - 305) / 2, would
    // give 247.
    EXPECT_EQ(dialog.pos(), QPoint(207, 248)) << "centred on the 800 x 800 screen";

    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(10, 10));
    // Comparing the whole vector checks both the widget and the count: one press in the strip asks
    // for exactly one move.
    EXPECT_EQ(moved, std::vector<QWidget*>{&dialog}) << "the dialog's top strip drags it";
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(10, 100));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(10, 100));
    EXPECT_EQ(moved.size(), 1u) << "below the strip nothing drags";

    // ReleaseForm runs while the dialog still exists. The next press repeats the point that
    // dragged before, so an unchanged count can only mean that the hook is gone.
    comInterface::ReleaseForm(&dialog);
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(moved.size(), 1u) << "released: no drag hook any more";

    QWidget main_window(nullptr, Qt::FramelessWindowHint);
    main_window.setFixedSize(800, 600);
    // The second argument picks the caption: false gives the normal one here, where true gave the
    // dialog one above.
    comInterface::SetupFormEx(&main_window, false);
    EXPECT_EQ(main_window.windowTitle(), "Kalvo7.0");
    comInterface::ReleaseForm(&main_window);
}

TEST_F(FormSetup, EachProgramSetsItsOwnCaptions) {
    // The caption texts are shared by the whole program, not held per window. They stay changed
    // until the second SetCaptionTexts call below, without which later tests would see the wrong
    // titles.
    comInterface::SetCaptionTexts("Ombrel", "Ombrel-Dialog");
    QWidget window;
    comInterface::SetupForm(&window, false);
    EXPECT_EQ(window.windowTitle(), "Ombrel");
    comInterface::SetDialogCaption(&window);
    EXPECT_EQ(window.windowTitle(), "Ombrel-Dialog");
    comInterface::ReleaseForm(&window);
    comInterface::SetCaptionTexts(comInterface::kKalvoNormalCaption, comInterface::kKalvoDialogCaption);
    // The window still carries the title it was last given; the restored texts reach it only
    // through this call.
    comInterface::SetNormalCaption(&window);
    EXPECT_EQ(window.windowTitle(), "Kalvo7.0");
}

TEST(LargeFonts, TheRatioAndTheRulesByName) {
    EXPECT_FALSE(comInterface::IsLargeFont()) << "Qt scales windows itself";
    EXPECT_EQ(comInterface::GetLargeFontRatio(), 1.0);
    // The ratio is the font height over 16, but not below 1: 20 / 16 = 1.25 and 24 / 16 = 1.5,
    // while 12 / 16 = 0.75 is held at 1.0. A small font therefore never enlarges the layout.
    EXPECT_EQ(comInterface::LargeFontRatio(12), 1.0);
    EXPECT_EQ(comInterface::LargeFontRatio(16), 1.0);
    EXPECT_EQ(comInterface::LargeFontRatio(20), 1.25);
    EXPECT_EQ(comInterface::LargeFontRatio(24), 1.5);

    // The rule follows from how the name begins, and case matters: "Line1" and "lineTop" are
    // lines, but "LINE" falls through to Full. "pibkTitle" counts as a picture that only moves,
    // while "piWord" is scaled in full, so "pi" alone decides nothing.
    const std::pair<const char*, ScaleRule> names[] = {
        {"lineTop", ScaleRule::LineEnds},  {"Line1", ScaleRule::LineEnds},       {"Img", ScaleRule::PositionOnly},
        {"imgBack", ScaleRule::PositionOnly}, {"ImageX", ScaleRule::PositionOnly}, {"pibkTitle", ScaleRule::PositionOnly},
        {"lbMsg", ScaleRule::Full},        {"LINE", ScaleRule::Full},            {"IMG", ScaleRule::Full},
        {"piWord", ScaleRule::Full},
    };
    for (const auto& [name, rule] : names) EXPECT_EQ(comInterface::ScaleRuleFor(name), rule) << name;
}

TEST(LargeFonts, AFontOfTwentyPixelsShrinksTheLayoutByAQuarter) {
    // The layout is divided by the ratio, so 1.25 leaves 0.8 of a length: 6000 becomes 4800 and
    // 4500 becomes 3600.
    const double r = comInterface::LargeFontRatio(20);
    // 6000 x 4500 twips are 400 x 300 pixels; the ratio is the same in both units.
    EXPECT_EQ(comInterface::ScaleFormSize({6000, 4500}, r), QSize(4800, 3600));
    EXPECT_EQ(comInterface::ScaleControl({100, 50, 64, 32, 0}, ScaleRule::PositionOnly, r),
              (ControlLayout{80, 40, 64, 32, 0}))
        << "a picture keeps its size and only moves";
    // Under Full, position, size and font all shrink: 200 / 1.25 = 160, 40 / 1.25 = 32, and 9 /
    // 1.25 = 7.2 is brought to 7 points.
    EXPECT_EQ(comInterface::ScaleControl({100, 50, 200, 40, 9}, ScaleRule::Full, r),
              (ControlLayout{80, 40, 160, 32, 7}))
        << "9 / 1.25 snaps to 7 points";
    // 2 / 1.25 = 1.6 comes back to 2 points, the size it started from, so one point is taken off
    // to make the text smaller.
    EXPECT_EQ(comInterface::ScaleControl({0, 0, 10, 10, 2}, ScaleRule::Full, r).font_points, 1)
        << "a size that does not change gets one point less";
    // One point is the floor: the reduction for an unchanged size is not applied here, or the font
    // would end at 0.
    EXPECT_EQ(comInterface::ScaleControl({0, 0, 10, 10, 1}, ScaleRule::Full, r).font_points, 1);
    // For a line the end values are divided like the start: 100 becomes 80 and 200 becomes 160,
    // while zeros stay zero.
    EXPECT_EQ(comInterface::ScaleControl({100, 100, 200, 0, 0}, ScaleRule::LineEnds, r),
              (ControlLayout{80, 80, 160, 0, 0}));
}

TEST(LargeFonts, AWindowAndItsControlsAreRescaledByTheirNames) {
    QWidget window;
    // setFixedSize pins both the minimum and the maximum size, so the rescaling has to change
    // those limits too for the window to reach 320 x 240.
    window.setFixedSize(400, 300);
    auto* picture = new QWidget(&window);
    // Both children start at (100, 50), and only their names tell them apart: "ImgLogo" keeps its
    // 64 x 32, while "lbText" also shrinks in size and font.
    picture->setObjectName("ImgLogo");
    picture->setGeometry(100, 50, 64, 32);
    auto* label = new QWidget(&window);
    label->setObjectName("lbText");
    label->setGeometry(100, 50, 200, 40);
    QFont font = label->font();
    font.setPointSizeF(9);
    label->setFont(font);

    // The ratio is passed in directly because GetLargeFontRatio is 1.0 here and would leave the
    // window as it is.
    comInterface::ScaleFormForLargeFont(&window, 1.25);
    EXPECT_EQ(window.size(), QSize(320, 240));
    EXPECT_EQ(picture->geometry(), QRect(80, 40, 64, 32));
    EXPECT_EQ(label->geometry(), QRect(80, 40, 160, 32));
    EXPECT_EQ(label->font().pointSizeF(), 7.0);
}

TEST(WindowHelpers, AlignSelectAndScalePositions) {
    QWidget first, second;
    first.setGeometry(100, 100, 400, 300);
    second.resize(100, 50);
    comInterface::AlignBottomRight(&first, &second);
    // The second window moves so that its bottom right corner meets that of the first at (500,
    // 400): 500 - 100 = 400 and 400 - 50 = 350.
    EXPECT_EQ(second.pos(), QPoint(400, 350));

    QListWidget list;
    list.addItems({"1b1", QString::fromUtf8("四级词汇"), "zjmine"});
    // The text to find arrives as GBK bytes while the list holds Unicode, so a match shows that
    // the bytes were decoded before comparing.
    comInterface::SelectListItemByText(&list, "\xCB\xC4\xBC\xB6\xB4\xCA\xBB\xE3", false);  // 四级词汇
    EXPECT_EQ(list.currentRow(), 1);
    list.setCurrentRow(2);
    comInterface::SelectListItemByText(&list, "1B1", false);
    EXPECT_EQ(list.currentRow(), 2) << "the comparison is exact; without fallback nothing changes";
    // With the fallback on, a text that is not found selects the first row. In an empty list there
    // is no such row, and the current row stays at -1.
    comInterface::SelectListItemByText(&list, "1B1", true);
    EXPECT_EQ(list.currentRow(), 0);
    QListWidget empty;
    comInterface::SelectListItemByText(&empty, "x", true);
    EXPECT_EQ(empty.currentRow(), -1);

    QWidget control;
    control.move(100, 100);
    comInterface::ScaleControlPosition(&control);
    EXPECT_EQ(control.pos(), QPoint(100, 100)) << "normal fonts: nothing moves";
}

}  // namespace

namespace {

TEST(NotebookList, TheTwentyRowsAndTheRememberedSelection) {
    // Settings belong to the current user folder, so it is set before anything is saved and
    // cleared at the end to keep later tests out of it.
    cmKalvoCommon::SetUserFolder("list.KVR");
    QTreeWidget list;
    list.setColumnCount(2);
    // 19 is the last of the twenty rows. A remembered number outside 0 to 19, such as 25 or -3,
    // falls back to row 0.
    const std::pair<const char*, int> cases[] = {{"19", 19}, {"25", 0}, {"-3", 0}, {"4", 4}};
    for (const auto& [value, row] : cases) {
        cmKalvoCommon::SaveUserSetting("CurrentNoteBook", value);
        // The same tree is filled again on each pass. A count that stays at 20 shows that old rows
        // are replaced, not added to.
        comFunctions::FillNotebookList(&list, "CurrentNoteBook");
        ASSERT_EQ(list.topLevelItemCount(), 20);
        EXPECT_EQ(list.indexOfTopLevelItem(list.currentItem()), row) << value;
    }
    // Rows count from 0 but labels from 1, so row 7 shows "8.".
    EXPECT_EQ(list.topLevelItem(7)->text(0), QString::fromUtf8("8.错误笔记本"));
    EXPECT_EQ(list.topLevelItem(7)->text(1), "0");

    QTreeWidget unselected;
    comFunctions::FillNotebookList(&unselected, "");
    EXPECT_EQ(unselected.topLevelItemCount(), 20);
    EXPECT_EQ(unselected.currentItem(), nullptr) << "no key: nothing selected";
    cmKalvoCommon::SetUserFolder("");
}

}  // namespace

namespace {

TEST(WordFont, TheLearnersFontGoesToTheWordBoxesOnly) {
    cmKalvoCommon::SetUserFolder("font.KVR");
    // Saved settings can outlive a test run, so the section is emptied first; otherwise the values
    // read below might not be the defaults.
    platform::settings::remove_section("kalvo7", "font.KVR");
    comFunctions::WordFont font = comFunctions::LearnerWordFont();
    EXPECT_EQ(font.name, "0");
    EXPECT_EQ(font.size, 14);
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic);

    QWidget window;
    QWidget* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new QWidget(&window);
        // ApplyWordFont gets only the window and a count, so the boxes are given the name "piWord"
        // and an index by which they can be found.
        window_kit::setControlIdentity(boxes[i], "piWord", i, "");
    }
    const QFont designed = boxes[0]->font();
    comFunctions::ApplyWordFont(&window, 3, font);
    EXPECT_EQ(boxes[0]->font(), designed) << "name \"0\": the window keeps its own font";

    cmKalvoCommon::SaveUserSetting("FontName", "DejaVu Sans");
    cmKalvoCommon::SaveUserSetting("FontSize", "20");
    // The switches are stored as numbers in text: "0" is off and "-1" is on.
    cmKalvoCommon::SaveUserSetting("FontBold", "0");
    cmKalvoCommon::SaveUserSetting("FontItalic", "-1");
    // With a count of 2, the boxes with index 0 and 1 take the font, and index 2 keeps the
    // designed one.
    comFunctions::ApplyWordFont(&window, 2, comFunctions::LearnerWordFont());
    EXPECT_EQ(boxes[1]->font().family(), "DejaVu Sans");
    EXPECT_EQ(boxes[1]->font().pointSize(), 20);
    EXPECT_FALSE(boxes[1]->font().bold());
    EXPECT_TRUE(boxes[1]->font().italic());
    EXPECT_EQ(boxes[2]->font(), designed) << "only the first n boxes";
    cmKalvoCommon::SetUserFolder("");
}

}  // namespace
