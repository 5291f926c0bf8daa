// The skinned dialogs' base: what a dialog is after its load, its own controls
// over the table's rows, and its picture buttons calling the dialog's slots.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "programs/common/skinned_dialog.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"

namespace {

using window_kit::ControlKind;

constexpr window_kit::ControlRow kRows[] = {
    {ControlKind::Label, "lbTitle", 104, "", 8, 4, 200, 20, "标题"},
    {ControlKind::Label, "lbNote", 0, "", 16, 40, 200, 20, "说明"},
    {ControlKind::Panel, "fmName", 0, "", 20, 70, 180, 26, nullptr},
    {ControlKind::Panel, "teMean", 0, "", 20, 100, 180, 60, nullptr},
    {ControlKind::Button, "btFunction", 0, "btOk", 60, 180, 80, 26, "确定"},
};
constexpr window_kit::WindowTable kTable{nullptr, "TestForm", "TestForm", "测试", 240, 220, kRows};

class TestDialog : public SkinnedDialog {
    Q_OBJECT
public:
    TestDialog() : SkinnedDialog(kTable, nullptr) {}
    using SkinnedDialog::ColourTitle;
    using SkinnedDialog::Control;
    using SkinnedDialog::Gbk;
    using SkinnedDialog::PlaceOver;
    using SkinnedDialog::PlaceOwn;
    using SkinnedDialog::Screen;
    using SkinnedDialog::SetLabelText;
    int ok_clicks = 0;

public slots:
    void btOk_click() { ++ok_clicks; }
};

TEST(SkinnedDialog, IsABorderlessDialogOfItsTablesSizeAndControls) {
    TestDialog dialog;
    EXPECT_EQ(dialog.objectName(), "TestForm");
    EXPECT_EQ(dialog.size(), QSize(240, 220));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.windowTitle(), "Kalvo7.0-Dialog") << "set up as a dialog, not with the table's caption";
    ASSERT_NE(dialog.Interface(), nullptr);

    ASSERT_NE(dialog.Control("lbTitle", 104), nullptr);
    EXPECT_EQ(dialog.Control("lbTitle"), nullptr) << "the Index counts";
    EXPECT_EQ(dialog.Control("lbMissing"), nullptr);
    dialog.SetLabelText("lbNote", 0, "新的说明");
    dialog.SetLabelText("lbMissing", 0, "nowhere");  // no such label: nothing happens
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control("lbNote"))->text(), "新的说明");

    dialog.ColourTitle(104);
    EXPECT_EQ(dialog.Control("lbTitle", 104)->palette().color(QPalette::WindowText), window_kit::look::kTitleText);
    dialog.ColourTitle(0);  // no title of that Index: nothing happens
}

TEST(SkinnedDialog, PlacesItsOwnControlsOverTheTablesRows) {
    TestDialog dialog;
    // A new control over a panel of another name.
    auto* name = dialog.PlaceOver<QLineEdit>("fmName", "teName");
    EXPECT_EQ(name->parent(), &dialog);
    EXPECT_EQ(name->geometry(), QRect(20, 70, 180, 26));
    EXPECT_EQ(dialog.Control("teName"), name) << "found by its own name";

    // A made control over the row of its own name.
    auto* meaning = dialog.PlaceOwn(new QPlainTextEdit(&dialog), "teMean");
    EXPECT_EQ(meaning->geometry(), QRect(20, 100, 180, 60));
    EXPECT_EQ(dialog.Control("teMean"), meaning);

    // No row of that name: named, left where it was.
    auto* loose = new QLineEdit(&dialog);
    loose->setGeometry(1, 2, 30, 20);
    dialog.PlaceOver(loose, "teLoose");
    EXPECT_EQ(loose->geometry(), QRect(1, 2, 30, 20));
    EXPECT_EQ(dialog.Control("teLoose"), loose);
}

TEST(SkinnedDialog, PictureButtonsCallTheSlotOfTheirTag) {
    TestDialog dialog;
    dialog.show();
    QWidget* ok = dialog.Control("btFunction");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(dialog.ok_clicks, 1);
}

TEST(SkinnedDialog, TextHelpersConvertBetweenGbkAndScreenText) {
    EXPECT_EQ(TestDialog::Screen("\xB2\xE2\xCA\xD4"), "测试");
    EXPECT_EQ(TestDialog::Gbk("测试"), "\xB2\xE2\xCA\xD4");
}

}  // namespace

#include "skinned_dialog_test.moc"
