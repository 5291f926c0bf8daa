// Toggle tabs: selection, press and release with and without Tag-s pictures,
// hover, and the disabled look.
#include <QTest>

#include "kit_fixture.h"
#include "window-kit/toggle_group.h"

namespace {

using kit_test::addControl;
using window_kit::CToggleGroup;
using window_kit::PictureControl;

class Toggles : public kit_test::SkinFixture {
protected:
    void SetUp() override {
        // The toggles are placed before they join the group, because joining records the position
        // to which a release returns them.
        mean_ = addControl(&form_, "ImgTgDetail", 0, "dtMean", {10, 40});
        sample_ = addControl(&form_, "ImgTgDetail", 1, "dtSample", {80, 40});
        root_tab_ = addControl(&form_, "ImgTgDetail", 2, "dtRoot", {150, 40});
        // This one has another control name, so AddToggleButtons passes it by and the group counts
        // three.
        addControl(&form_, "ImgTgOther", 0, "dtOther");
        group_.InitInterface("reviewform");
        group_.AddToggleButtons(&form_, "ImgTgDetail");
    }
    // Makes one picture per ending, with the empty ending for the look at rest: "dtMean" with ""
    // and "-s" gives dtMean.bmp and dtMean-s.bmp in the group's folder.
    void skin(const char* tag, std::initializer_list<const char*> endings) {
        for (const char* ending : endings) addPicture(QStringLiteral("reviewform/%1%2.bmp").arg(tag, ending));
    }
    // What the window does on mouse down and up.
    void press(PictureControl* toggle) {
        group_.ButtonDown(toggle);
        group_.SelectButton(toggle->tag());
    }
    QWidget form_;
    CToggleGroup group_;
    PictureControl *mean_ = nullptr, *sample_ = nullptr, *root_tab_ = nullptr;
};

TEST_F(Toggles, WithSelectedPicturesAPressDoesNotMove) {
    for (const char* tag : {"dtMean", "dtSample", "dtRoot"}) skin(tag, {"", "-s", "-a", "-d"});
    EXPECT_EQ(group_.Count(), 3);
    group_.SelectButton("dtMean");
    EXPECT_EQ(shown(mean_), "reviewform\\dtMean-s.bmp");

    // ButtonDown already loads dtSample-s; SelectButton then moves the selection from index 0 to 1
    // and puts dtMean back to its plain picture.
    press(sample_);
    EXPECT_EQ(shown(sample_), "reviewform\\dtSample-s.bmp");
    EXPECT_EQ(sample_->pos(), QPoint(80, 40));
    group_.ButtonUp(sample_);
    EXPECT_EQ(sample_->pos(), QPoint(80, 40));
    EXPECT_EQ(shown(sample_), "reviewform\\dtSample-s.bmp");
    EXPECT_EQ(shown(mean_), "reviewform\\dtMean.bmp");
    EXPECT_EQ(shown(root_tab_), "") << "an untouched toggle keeps its design picture";
    EXPECT_TRUE(group_.IsSelected("dtSample"));
    EXPECT_EQ(group_.GetSelectedTag(), "dtSample");

    // A press on a toggle that the release does not select shows Tag again.
    group_.ButtonDown(root_tab_);
    // Index 1 is still selected, so the release gives toggle 2 the plain look in place of the "-s"
    // picture from the press.
    group_.ButtonUp(root_tab_);
    EXPECT_EQ(shown(root_tab_), "reviewform\\dtRoot.bmp");
}

TEST_F(Toggles, WithoutSelectedPicturesAPressMovesAndTheReleasePutsItBack) {
    skin("dtMean", {"", "-p", "-a"});
    press(mean_);
    // With no "-s" file the press moves the toggle by one pixel each way, from (10, 40) to (11,
    // 41), and selecting it does not move it back.
    EXPECT_EQ(mean_->pos(), QPoint(11, 41));
    group_.ButtonUp(mean_);
    EXPECT_EQ(mean_->pos(), QPoint(10, 40)) << "also when the skin has a Tag-p picture";
    // The plain dtMean.bmp exists, yet it is not used as a substitute when the selected picture is
    // missing.
    EXPECT_EQ(shown(mean_), "") << "no Tag-s file: the selected toggle keeps its picture";
    EXPECT_TRUE(group_.IsSelected("dtMean"));
}

TEST_F(Toggles, UnknownTagSelectsTheFirstAndSelectingAgainDoesNothing) {
    skin("dtMean", {"", "-s"});
    group_.SelectButton("nothing");
    EXPECT_EQ(group_.GetSelectedTag(), "dtMean");
    // The load count reveals a repeated load of the same file, which the file name alone would
    // hide.
    const int loads = mean_->pictureLoads();
    group_.SelectButton("dtMean");
    EXPECT_EQ(mean_->pictureLoads(), loads);
    EXPECT_FALSE(group_.IsSelected("nothing"));
}

TEST_F(Toggles, DisabledTogglesShowTheirDisabledPicture) {
    for (const char* tag : {"dtMean", "dtSample", "dtRoot"}) skin(tag, {"", "-s", "-d"});
    group_.SelectButton("dtMean");
    group_.EnableButton("dtMean", false);
    EXPECT_EQ(shown(mean_), "reviewform\\dtMean-d.bmp") << "also the selected one";
    EXPECT_FALSE(mean_->isEnabled());
    // dtMean loses the selection while disabled, so when it is enabled again further down it gets
    // its plain picture and not "-s".
    group_.SelectButton("dtSample");
    EXPECT_EQ(shown(mean_), "reviewform\\dtMean-d.bmp") << "the previous one, disabled, gets Tag-d";
    group_.EnableButton("dtMean", true);
    EXPECT_EQ(shown(mean_), "reviewform\\dtMean.bmp");
    group_.EnableAllButton(false);
    EXPECT_EQ(shown(sample_), "reviewform\\dtSample-d.bmp");
    EXPECT_FALSE(root_tab_->isEnabled());
    group_.EnableAllButton(true);
    EXPECT_EQ(shown(sample_), "reviewform\\dtSample-s.bmp");
    EXPECT_EQ(shown(root_tab_), "reviewform\\dtRoot.bmp");
    // Unlike SelectButton, EnableButton does not fall back to the first toggle for an unknown Tag,
    // so dtMean stays enabled.
    group_.EnableButton("nothing", false);
    EXPECT_TRUE(mean_->isEnabled());
}

TEST_F(Toggles, HoverEndsOnTheNextToggleOrOnClear) {
    for (const char* tag : {"dtMean", "dtSample"}) skin(tag, {"", "-s", "-a"});
    group_.SelectButton("dtMean");
    // Hover also covers the look of the selected toggle, without changing the selection.
    group_.ButtonEnter(mean_);
    EXPECT_EQ(shown(mean_), "reviewform\\dtMean-a.bmp");
    group_.ButtonEnter(sample_);
    EXPECT_EQ(shown(mean_), "reviewform\\dtMean-s.bmp") << "the selected one gets Tag-s back";
    EXPECT_EQ(shown(sample_), "reviewform\\dtSample-a.bmp");
    group_.ClearCurButton();
    EXPECT_EQ(shown(sample_), "reviewform\\dtSample.bmp");
    group_.ClearCurButton();  // nothing hovered: nothing to do
}

TEST_F(Toggles, MousePathThroughConnectMouse) {
    for (const char* tag : {"dtMean", "dtSample"}) skin(tag, {"", "-s", "-a"});
    QStringList selected;
    // The hooks go onto the toggles the group holds at this moment, which SetUp has already added.
    group_.ConnectMouse(&form_, [&](const QString& tag) { selected << tag; });
    form_.resize(300, 200);
    // The form must get moves with no button held, or leaving the toggles for bare form would not
    // end the hover.
    form_.setMouseTracking(true);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    QTest::mouseMove(sample_, {3, 3});
    EXPECT_EQ(shown(sample_), "reviewform\\dtSample-a.bmp");
    QTest::mousePress(sample_, Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(shown(sample_), "reviewform\\dtSample-s.bmp");
    QTest::mouseRelease(sample_, Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(selected, QStringList{"dtSample"});
    // dtSample still counts as hovered after its click. Entering dtMean ends that, and since
    // dtSample is now selected it rests on "-s".
    QTest::mouseMove(mean_, {3, 3});
    EXPECT_EQ(shown(sample_), "reviewform\\dtSample-s.bmp");
    EXPECT_EQ(shown(mean_), "reviewform\\dtMean-a.bmp");
    QTest::mouseMove(&form_, {250, 180});
    EXPECT_EQ(shown(mean_), "reviewform\\dtMean.bmp");
    group_.EnableButton("dtMean", false);
    QTest::mouseClick(mean_, Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(group_.GetSelectedTag(), "dtSample") << "a disabled toggle takes no mouse events";
}

TEST_F(Toggles, CommonFolderPicturesAndForeignControls) {
    // The group's own folder has no pictures here, so the look-up has to go on to the common one.
    addPicture("common/dtMean-s.gif");
    group_.SelectButton("dtMean");
    EXPECT_EQ(shown(mean_), "common\\dtMean-s.gif");
    // Same name and Tag as a member, but never added: membership goes by the control itself, so
    // each call below must leave it alone.
    PictureControl stranger(&form_, "ImgTgDetail", 5, "dtMean");
    group_.ButtonDown(&stranger);
    group_.ButtonUp(&stranger);
    group_.ButtonEnter(&stranger);
    group_.ButtonDown(nullptr);
    EXPECT_EQ(stranger.pictureFile(), "");
    EXPECT_EQ(stranger.pos(), QPoint(0, 0));
}

}  // namespace
