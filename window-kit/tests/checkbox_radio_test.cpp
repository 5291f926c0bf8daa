// Check boxes and option groups: flags, the common pictures by state, the first
// member for an unknown Tag, labels paired by Index, and the group-folder BMPs of
// SelectButton2 and SelectButton3.
#include <QTest>

#include "kit_fixture.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/kit_label.h"
#include "window-kit/radio_group.h"

namespace {

using kit_test::addControl;
using window_kit::CCheckboxGroup;
using window_kit::CRadioGroup;
using window_kit::KitLabel;
using window_kit::PictureControl;

// Base of both fixtures and, on its own, of the tests with an empty group. The controls are
// children of form_, which deletes them. A group held by a derived fixture is destroyed before
// form_, so it goes before the controls it refers to.
class Groups : public kit_test::SkinFixture {
protected:
    void SetUp() override {
        addGroupPictures();
    }
    // The Tag stays empty because a group finds a label by array name and Index.
    KitLabel* addLabel(const char* name, int index) { return new KitLabel(&form_, name, index, "", "label"); }
    QWidget form_;
};

// Two boxes with labels, plus one control whose array name only begins like theirs.
class Checkboxes : public Groups {
protected:
    // The base SetUp has to run first for the pictures, and AddCheckboxes last, since it collects
    // the controls that exist on the form at that moment.
    void SetUp() override {
        Groups::SetUp();
        tips_ = addControl(&form_, "ImgCheckbox", 0, "chkTips");
        sound_ = addControl(&form_, "ImgCheckbox", 1, "chkSound");
        // Shares the prefix ImgCheckbox, which shows that the group compares the whole array name.
        addControl(&form_, "ImgCheckboxOther", 0, "chkOther");
        tips_label_ = addLabel("lbCheckbox", 0);
        sound_label_ = addLabel("lbCheckbox", 1);
        group_.AddCheckboxes(&form_);
    }
    CCheckboxGroup group_;
    PictureControl *tips_ = nullptr, *sound_ = nullptr;
    KitLabel *tips_label_ = nullptr, *sound_label_ = nullptr;
};

// Three picture controls are on the form but the count is 2, and chkOther cannot be found by its
// Tag.
TEST_F(Checkboxes, TakesTheImgCheckboxArrayUnticked) {
    EXPECT_EQ(group_.Count(), 2);
    EXPECT_FALSE(group_.IsSelected("chkTips"));
    EXPECT_FALSE(group_.IsSelected("chkSound"));
    EXPECT_EQ(group_.GetButton("chkOther"), nullptr);
}

// One step of a check-box script and what the box shows afterwards.
struct CheckboxStep {
    // The steps run on one group in table order, so each starts from the state the one before
    // left.
    enum Action { Select, Unselect, Change, Disable, Enable } action;
    const char* tag;
    bool result;            // ChangeSelection's answer, or IsSelected after the step
    const char* tips_shows;  // the picture of the first box afterwards
};

// Ticked and enabled are independent flags, and the picture is chosen from both: -s for ticked, -d
// for disabled, -ds for both. Disabling a ticked box keeps the tick, so enabling it again brings
// back checkbox-s.gif.
TEST_F(Checkboxes, FlagsAndPicturesFollowTheStateTable) {
    const CheckboxStep steps[] = {
        {CheckboxStep::Select, "chkTips", true, "common\\checkbox-s.gif"},
        {CheckboxStep::Change, "chkTips", false, "common\\checkbox.gif"},
        {CheckboxStep::Change, "chkTips", true, "common\\checkbox-s.gif"},
        {CheckboxStep::Disable, "chkTips", true, "common\\checkbox-ds.gif"},
        {CheckboxStep::Enable, "chkTips", true, "common\\checkbox-s.gif"},
        {CheckboxStep::Unselect, "chkTips", false, "common\\checkbox.gif"},
        {CheckboxStep::Disable, "chkTips", false, "common\\checkbox-d.gif"},
        {CheckboxStep::Enable, "chkTips", false, "common\\checkbox.gif"},
        {CheckboxStep::Change, "chkNone", false, "common\\checkbox.gif"},   // unknown: nothing
        {CheckboxStep::Select, "chkNone", true, "common\\checkbox-s.gif"},  // unknown: the first box
    };
    for (const CheckboxStep& step : steps) {
        bool answer = false;
        switch (step.action) {
        case CheckboxStep::Select: group_.SelectButton(step.tag, 1); break;
        case CheckboxStep::Unselect: group_.SelectButton(step.tag, 0); break;
        case CheckboxStep::Change: answer = group_.ChangeSelection(step.tag); break;
        case CheckboxStep::Disable: group_.EnableButton(step.tag, false); break;
        case CheckboxStep::Enable: group_.EnableButton(step.tag, true); break;
        }
        // Apart from Change, the answer is read from the first box whatever Tag the step used.
        // That is how the last step, which selects chkNone, can expect true: the tick landed on
        // chkTips.
        bool result = step.action == CheckboxStep::Change ? answer : group_.IsSelected("chkTips");
        EXPECT_EQ(result, step.result) << step.tag << " step " << &step - steps;
        EXPECT_EQ(shown(tips_), step.tips_shows) << step.tag << " step " << &step - steps;
    }
    // Asking about an unknown Tag has no such fallback, even though the step before ticked the
    // first box through that Tag.
    EXPECT_FALSE(group_.IsSelected("chkNone"));
    EXPECT_FALSE(group_.IsSelected("chkSound"));
    // A box the group never changed has had no picture loaded, so an empty name also proves that
    // no step touched it.
    EXPECT_EQ(shown(sound_), "");
}

// GetLabel falls back to the first label for an unknown Tag, whereas HideButton then does nothing.
// isHidden() reads the widget's own flag, so the form need not be shown.
TEST_F(Checkboxes, LabelsPairByIndexAndHideWithTheirBox) {
    EXPECT_EQ(group_.GetLabel("chkSound"), sound_label_);
    EXPECT_EQ(group_.GetLabel("chkNone"), tips_label_) << "Index 0 for an unknown Tag";
    group_.HideButton("chkSound");
    EXPECT_TRUE(sound_->isHidden());
    EXPECT_TRUE(sound_label_->isHidden());
    group_.ShowButton("chkSound");
    EXPECT_FALSE(sound_label_->isHidden());
    group_.HideButton("chkNone");
    EXPECT_FALSE(tips_->isHidden());
}

// The label is clicked first and ticks chkSound, the click on the box unticks it again, and
// chkTips is ticked once. The handler receives the state after the flip.
TEST_F(Checkboxes, PressingTheBoxOrItsLabelFlipsIt) {
    std::vector<std::pair<QString, bool>> changes;
    group_.ConnectMouse([&](const QString& tag, bool ticked) { changes.emplace_back(tag, ticked); });
    form_.resize(300, 200);
    form_.show();
    // The clicks need a window that is really on screen, so the test stops here if it never
    // appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    sound_label_->move(100, 100);
    QTest::mouseClick(sound_label_, Qt::LeftButton, {}, {3, 3});
    QTest::mouseClick(sound_, Qt::LeftButton, {}, {3, 3});
    QTest::mouseClick(tips_, Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(changes, (std::vector<std::pair<QString, bool>>{{"chkSound", true}, {"chkSound", false}, {"chkTips", true}}));
    EXPECT_EQ(shown(tips_), "common\\checkbox-s.gif");
}

// With no first box to fall back to, selecting does nothing and the label is null.
TEST_F(Groups, AnEmptyCheckboxGroupIgnoresEverything) {
    CCheckboxGroup group;
    group.AddCheckboxes(&form_);
    group.SelectButton("x", 1);
    EXPECT_FALSE(group.ChangeSelection("x"));
    EXPECT_EQ(group.GetLabel("x"), nullptr);
}

// Three options of one array with their labels, and a fourth control from another array.
class Options : public Groups {
protected:
    void SetUp() override {
        Groups::SetUp();
        a_ = addControl(&form_, "ImgOpGrade", 0, "A");
        b_ = addControl(&form_, "ImgOpGrade", 1, "B");
        c_ = addControl(&form_, "ImgOpGrade", 2, "C");
        // Repeats the Tag A in a different array; were it taken in, the count would be 4.
        addControl(&form_, "ImgOpMode", 0, "A");
        for (int i = 0; i < 3; ++i) labels_[i] = addLabel("lbOpGrade", i);
        group_.AddRadioButtons(&form_, "ImgOpGrade");
    }
    CRadioGroup group_;
    PictureControl *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
    KitLabel* labels_[3] = {};
};

// The label array's name is derived from the image array's: ImgOpGrade gives lbOpGrade. Before any
// choice the Tag is empty and the Index is -1, not 0, which would mean the first option.
TEST_F(Options, PairsTheImagesWithTheirLabelArray) {
    EXPECT_EQ(group_.Count(), 3);
    EXPECT_EQ(group_.LabelArrayName(), "lbOpGrade");
    EXPECT_EQ(group_.GetLabel("B"), labels_[1]);
    EXPECT_EQ(group_.GetLabel("none"), labels_[0]);
    EXPECT_EQ(group_.GetSelectedTag(), "");
    EXPECT_EQ(group_.GetSelectedIdx(), -1);
}

TEST_F(Options, OneSelectedOptionWithItsPictures) {
    group_.SelectButton("B");
    EXPECT_EQ(shown(b_), "common\\radio-s.gif");
    // Selecting B does not repaint options that were not selected before, so A still has no
    // picture.
    EXPECT_EQ(shown(a_), "");
    EXPECT_TRUE(group_.IsSelected("B"));
    EXPECT_TRUE(group_.IsSelectedByImg(b_));

    // The picture's name would be the same after a second load, so only the counter can show that
    // none took place.
    const int loads = b_->pictureLoads();
    group_.SelectButton("B");
    EXPECT_EQ(b_->pictureLoads(), loads) << "selecting the selected option loads no picture";

    group_.SelectButton("C");
    EXPECT_EQ(shown(b_), "common\\radio.gif");
    EXPECT_EQ(shown(c_), "common\\radio-s.gif");
    EXPECT_EQ(group_.GetSelectedTag(), "C");
    EXPECT_EQ(group_.GetSelectedIdx(), 2);

    group_.SelectButton("nobody");
    EXPECT_EQ(group_.GetSelectedTag(), "A") << "an unknown Tag selects the first option";
    EXPECT_FALSE(group_.IsSelected("nobody"));

    group_.SelectButtonByImg(c_);
    EXPECT_EQ(group_.GetSelectedTag(), "C");
    // Created after AddRadioButtons, so it is no member despite the matching array name. C is
    // selected just before, which makes the move to A visible as the fallback.
    PictureControl stranger(&form_, "ImgOpGrade", 9, "Z");
    group_.SelectButtonByImg(&stranger);
    EXPECT_EQ(group_.GetSelectedTag(), "A") << "a foreign control selects the first option";
    EXPECT_FALSE(group_.IsSelectedByImg(&stranger));

    // Clearing gives the former option its plain picture and leaves no option selected.
    group_.ClearSelection();
    EXPECT_EQ(shown(a_), "common\\radio.gif");
    EXPECT_EQ(group_.GetSelectedTag(), "");
    EXPECT_FALSE(group_.IsSelectedByImg(a_));
}

// Disabling does not move the selection, and code can still select a disabled option. When B takes
// over, A falls back to radio-d.gif because it is still disabled.
TEST_F(Options, DisabledOptionsShowTheDisabledPictures) {
    group_.SelectButton("A");
    group_.EnableButton("A", false);
    EXPECT_EQ(shown(a_), "common\\radio-ds.gif");
    EXPECT_FALSE(a_->isEnabled());
    EXPECT_TRUE(labels_[0]->isEnabled()) << "only the option itself";
    group_.EnableButton("B", false);
    EXPECT_EQ(shown(b_), "common\\radio-d.gif");
    group_.SelectButton("B");
    EXPECT_EQ(shown(b_), "common\\radio-ds.gif") << "selected while disabled keeps the disabled look";
    EXPECT_EQ(shown(a_), "common\\radio-d.gif");
    group_.EnableButton("B", true);
    EXPECT_EQ(shown(b_), "common\\radio-s.gif");
}

// HideButton and ShowButton take the label along; HideAll leaves the labels standing.
TEST_F(Options, HidingOneTakesItsLabelHidingAllOnlyThePictures) {
    group_.HideButton("B");
    EXPECT_TRUE(b_->isHidden());
    EXPECT_TRUE(labels_[1]->isHidden());
    group_.ShowButton("B");
    EXPECT_FALSE(labels_[1]->isHidden());
    group_.HideAll();
    EXPECT_TRUE(a_->isHidden() && b_->isHidden() && c_->isHidden());
    EXPECT_FALSE(labels_[0]->isHidden());
    group_.ShowAll();
    EXPECT_FALSE(c_->isHidden());
}

TEST_F(Options, GroupFolderPicturesOfSelectButton2And3) {
    for (const char* name : {"ImgOpGrade0", "ImgOpGrade0-s", "ImgOpGrade1-s", "ImgOpGrade", "ImgOpGrade-s"})
        addPicture(QStringLiteral("GradeForm/%1.bmp").arg(name));
    // Sets the folder that SelectButton2 and SelectButton3 load from, so it has to come before
    // them. SelectButton2 puts the Index into the file name, as in ImgOpGrade1-s.bmp;
    // SelectButton3 uses one pair of pictures for the whole array.
    group_.InitInterface("GradeForm");
    group_.SelectButton2(0);
    EXPECT_EQ(shown(a_), "GradeForm\\ImgOpGrade0-s.bmp");
    group_.SelectButton2(1);
    EXPECT_EQ(shown(a_), "GradeForm\\ImgOpGrade0.bmp");
    EXPECT_EQ(shown(b_), "GradeForm\\ImgOpGrade1-s.bmp");
    // An Index out of range is ignored, unlike an unknown Tag, which selects the first option.
    group_.SelectButton2(7);
    EXPECT_EQ(group_.GetSelectedIdx(), 1) << "an index outside the group changes nothing";

    group_.SelectButton3("C");
    EXPECT_EQ(shown(c_), "GradeForm\\ImgOpGrade-s.bmp");
    EXPECT_EQ(shown(b_), "GradeForm\\ImgOpGrade.bmp");
    EXPECT_EQ(group_.GetSelectedTag(), "C");
}

// The handler gets only the Tag, whether the label or the picture was pressed, and the selection
// has already changed once the click returns.
TEST_F(Options, PressingAnOptionOrItsLabelSelectsIt) {
    QStringList selected;
    group_.ConnectMouse([&](const QString& tag) { selected << tag; });
    form_.resize(300, 200);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    labels_[2]->move(100, 100);
    QTest::mouseClick(labels_[2], Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(group_.GetSelectedTag(), "C");
    QTest::mouseClick(a_, Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(group_.GetSelectedTag(), "A");
    EXPECT_EQ(selected, (QStringList{"C", "A"}));
}

// Every way of selecting must accept a group without members, including a null control, and leave
// the selected Tag empty.
TEST_F(Groups, AnEmptyOptionGroupIgnoresEverything) {
    CRadioGroup group;
    group.SelectButton("x");
    group.SelectButton2(0);
    group.SelectButton3("x");
    group.SelectButtonByImg(nullptr);
    group.ClearSelection();
    group.EnableButton("x", false);
    EXPECT_EQ(group.GetSelectedTag(), "");
    EXPECT_EQ(group.GetLabel("x"), nullptr);
}

}  // namespace
