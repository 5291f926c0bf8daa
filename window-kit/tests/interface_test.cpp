// CInterface: the looks of picture buttons, the press fallback and rest
// positions, the shared place of maximise and restore, and what unknown Tags
// and foreign controls do (nothing).
#include <QPoint>
#include <QWidget>

#include "kit_fixture.h"
#include "window-kit/interface.h"

namespace {

using kit_test::addControl;
using kit_test::SkinFixture;
using window_kit::CInterface;
using window_kit::PictureControl;

// CInterface is driven here by direct calls rather than mouse events, and the outcome is read back
// from the controls as picture file, position and load count. A test adds controls to form_,
// writes the picture files it wants and calls InitInterface, and then enters, presses, releases or
// disables buttons. Which files exist decides the behaviour under test: a press swaps the picture
// if there is a "-p" file and otherwise shifts the button. The skin root is already set when kit_
// is constructed.
class Buttons : public SkinFixture {
protected:
    // An empty ending writes the normal picture. Leaving an ending out is how a test asks for the
    // behaviour of a skin without that state.
    void addStates(const char* tag, std::initializer_list<const char*> endings) {
        for (const char* ending : endings) addPicture(QStringLiteral("TestForm/%1%2.gif").arg(tag, ending));
    }
    QWidget form_;
    CInterface kit_;
};

TEST_F(Buttons, HoverPressReleaseAndDisabledPictures) {
    auto* ok = addControl(&form_, "btFunction", 0, "btOk", {40, 50});
    addStates("btOk", {"", "-a", "-p", "-d"});
    kit_.InitInterface(&form_, "TestForm");
    EXPECT_EQ(shown(ok), "TestForm\\btOk.gif");

    kit_.ButtonEnter(ok);
    EXPECT_EQ(shown(ok), "TestForm\\btOk-a.gif");
    kit_.ButtonDown(ok);
    EXPECT_EQ(shown(ok), "TestForm\\btOk-p.gif");
    EXPECT_EQ(ok->pos(), QPoint(40, 50)) << "a pressed picture replaces the move";
    kit_.ButtonUp(ok);
    EXPECT_EQ(shown(ok), "TestForm\\btOk.gif") << "release shows the normal picture, pointer still over it";
    // The button still counts as hovered after the release, so entering it again is ignored.
    // ClearCurButton below makes the kit forget it, and the next enter then shows "-a".
    kit_.ButtonEnter(ok);
    EXPECT_EQ(shown(ok), "TestForm\\btOk.gif") << "the hover comes back only after leaving";
    kit_.ClearCurButton();
    kit_.ButtonEnter(ok);
    EXPECT_EQ(shown(ok), "TestForm\\btOk-a.gif");
    kit_.ClearCurButton();
    EXPECT_EQ(shown(ok), "TestForm\\btOk.gif");
    EXPECT_EQ(kit_.HoveredButton(), nullptr);

    kit_.DisableButton(ok);
    EXPECT_EQ(shown(ok), "TestForm\\btOk-d.gif");
    EXPECT_TRUE(ok->isEnabled()) << "DisableButton changes the picture only";
    kit_.EnableButton("btOk", true);
    EXPECT_EQ(shown(ok), "TestForm\\btOk.gif");
    // Unlike DisableButton, this call changes both the picture and the widget's enabled state.
    kit_.EnableButton("btOk", false);
    EXPECT_EQ(shown(ok), "TestForm\\btOk-d.gif");
    EXPECT_FALSE(ok->isEnabled());
}

struct FallbackCase {
    bool vertical;
    QPoint shift;
};

class PressFallback : public Buttons, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(PressFallback, ASkinWithOnlyTheNormalPictureMovesTheButtonAndPutsItBack) {
    auto* ok = addControl(&form_, "btFunction", 0, "btOk", {40, 50});
    addStates("btOk", {""});
    kit_.InitInterface(&form_, "TestForm");
    kit_.ButtonEnter(ok);
    EXPECT_EQ(shown(ok), "TestForm\\btOk.gif") << "no hover picture: nothing new";
    // The count is taken after the hover, so the comparison below covers the press alone: a press
    // without a "-p" file must move the button and reload nothing.
    const int loads = ok->pictureLoads();
    GetParam().vertical ? kit_.VerticalButtonDown(ok) : kit_.ButtonDown(ok);
    // From (40, 50) the plain press goes to (41, 51) and the vertical one to (40, 51). One
    // ButtonUp undoes both, as it returns to the rest position rather than subtracting a shift.
    EXPECT_EQ(ok->pos(), QPoint(40, 50) + GetParam().shift);
    EXPECT_EQ(ok->pictureLoads(), loads);
    kit_.ButtonUp(ok);
    EXPECT_EQ(ok->pos(), QPoint(40, 50));
}

INSTANTIATE_TEST_SUITE_P(Styles, PressFallback,
                         ::testing::Values(FallbackCase{false, {1, 1}}, FallbackCase{true, {0, 1}}));

TEST_F(Buttons, FifteenTwipsAreOnePixel) {
    // A twip is 1/1440 inch, so at 96 pixels to the inch 1440 / 96 = 15 twips make one pixel.
    EXPECT_EQ(window_kit::kPressShiftPixels, 1);
}

TEST_F(Buttons, RestoreBeforeMaximiseSharesTheMaximisePlace) {
    // Restore has the lower index and so precedes maximise, yet it must still end up at maximise's
    // x of 270 instead of its own 300.
    auto* normal = addControl(&form_, "btFunction", 0, "btWinNormal", {300, 4});
    auto* max = addControl(&form_, "btFunction", 1, "btWinMax", {270, 4});
    kit_.InitInterface(&form_, "TestForm");
    EXPECT_EQ(normal->pos(), QPoint(270, 4));
    EXPECT_EQ(max->pos(), QPoint(270, 4));
    // No pictures were written for these buttons, so the press falls back to the shift: (270, 4)
    // becomes (271, 5).
    kit_.ButtonDown(normal);
    EXPECT_EQ(normal->pos(), QPoint(271, 5));
    kit_.ButtonUp(normal);
    EXPECT_EQ(normal->pos(), QPoint(270, 4)) << "its rest position is the shared place";
}

TEST_F(Buttons, EnteringTheHoveredButtonAgainLoadsNothing) {
    auto* ok = addControl(&form_, "btFunction", 0, "btOk");
    addStates("btOk", {"", "-a"});
    kit_.InitInterface(&form_, "TestForm");
    kit_.ButtonEnter(ok);
    const int loads = ok->pictureLoads();
    kit_.ButtonEnter(ok);
    EXPECT_EQ(ok->pictureLoads(), loads);
}

TEST_F(Buttons, HoverMovesFromButtonToButtonAndADisabledOneReturnsToItsDisabledPicture) {
    auto* ok = addControl(&form_, "btFunction", 0, "btOk");
    auto* cancel = addControl(&form_, "btFunction", 1, "btCancel", {60, 10});
    addStates("btOk", {"", "-a", "-d"});
    addStates("btCancel", {"", "-a"});
    kit_.InitInterface(&form_, "TestForm");
    kit_.ButtonEnter(ok);
    kit_.ButtonEnter(cancel);
    EXPECT_EQ(shown(ok), "TestForm\\btOk.gif");
    EXPECT_EQ(shown(cancel), "TestForm\\btCancel-a.gif");
    kit_.ButtonEnter(ok);
    // The widget is disabled behind the kit's back while hovered. ClearCurButton must therefore
    // look at the enabled state when it puts a picture back, or the button would look usable.
    ok->setEnabled(false);
    kit_.ClearCurButton();
    EXPECT_EQ(shown(ok), "TestForm\\btOk-d.gif");
}

TEST_F(Buttons, OverlapAndRecountSetTheRestPosition) {
    auto* first = addControl(&form_, "btFunction", 0, "btPlay", {20, 30});
    auto* second = addControl(&form_, "btFunction", 1, "btStop", {80, 30});
    kit_.InitInterface(&form_, "TestForm");
    // The second tag names the button that moves and the first the one that stays. The new place
    // also becomes the moved button's rest position, so a later release keeps it there.
    kit_.OverlapButton("btPlay", "btStop");
    EXPECT_EQ(second->pos(), QPoint(20, 30));
    EXPECT_EQ(kit_.RestPosition(second), QPoint(20, 30));
    first->move(100, 100);
    // Moving the widget does not update the stored rest position. Without RecountPos the release
    // below would send the button back to (20, 30).
    kit_.RecountPos("btPlay");
    kit_.ButtonDown(first);
    kit_.ButtonUp(first);
    EXPECT_EQ(first->pos(), QPoint(100, 100));
}

TEST_F(Buttons, UnknownTagsAndForeignControlsChangeNothing) {
    auto* ok = addControl(&form_, "btFunction", 0, "btOk", {20, 30});
    addStates("btOk", {"", "-a", "-d"});
    kit_.InitInterface(&form_, "TestForm");
    QWidget other_form;
    // It has the same name, index and tag as ok but another parent, so only the identity of the
    // control can tell the two apart.
    auto* stranger = addControl(&other_form, "btFunction", 0, "btOk", {5, 5});

    // "btok" is in the list because lookup by Tag minds case here, unlike dispatchClick, which
    // would accept it.
    for (const char* tag : {"btNone", "btok", ""}) {
        kit_.EnableButton(tag, false);
        kit_.HideButton(tag);
        kit_.RecountPos(tag);
        kit_.OverlapButton("btOk", tag);
        kit_.OverlapButton(tag, "btOk");
        EXPECT_EQ(kit_.GetButton(tag), nullptr) << tag;
    }
    EXPECT_TRUE(ok->isEnabled());
    // form_ is never shown, so isVisible() would be false whatever HideButton did; isHidden() can
    // tell the difference.
    EXPECT_FALSE(ok->isHidden());
    EXPECT_EQ(ok->pos(), QPoint(20, 30));

    // A control that is not one of the window's buttons is neither moved onto a
    // button's rest place nor hovered.
    kit_.ButtonDown(stranger);
    kit_.ButtonUp(stranger);
    kit_.ButtonEnter(stranger);
    EXPECT_EQ(stranger->pos(), QPoint(5, 5));
    EXPECT_EQ(kit_.HoveredButton(), nullptr);
    EXPECT_EQ(kit_.GetButtonIndex(stranger), 0);
    // There is nothing to compare after the null calls; the test passes if they return.
    kit_.ButtonDown(nullptr);
    kit_.ButtonUp(nullptr);
    kit_.ButtonEnter(nullptr);
    kit_.DisableButton(nullptr);
}

TEST_F(Buttons, GetButtonFindsTheFirstButtonOfTheWindowWithThatTag) {
    auto* first = addControl(&form_, "btFunction", 0, "btOk");
    addControl(&form_, "btFunction", 1, "btOk");
    addControl(&form_, "btOther", 0, "btCancel");
    kit_.InitInterface(&form_, "TestForm");
    EXPECT_EQ(kit_.GetButton("btOk"), first);
    EXPECT_EQ(kit_.GetButton("btCancel"), nullptr) << "only the btFunction array";
    // Both buttons tagged btOk are counted although a lookup by Tag reaches only the first;
    // btOther is left out.
    EXPECT_EQ(kit_.ButtonCount(), 2);
    kit_.HideButton("btOk");
    EXPECT_TRUE(first->isHidden());
    kit_.ShowButton("btOk");
    EXPECT_FALSE(first->isHidden());
}

TEST_F(Buttons, InitInterfaceGivesCheckBoxesAndOptionsTheirCommonPictures) {
    addGroupPictures();
    auto* box = addControl(&form_, "ImgCheckbox", 0, "chkA");
    auto* option = addControl(&form_, "ImgOpMode", 0, "A");
    // This name only begins with "ImgCheckbox", and the empty result below means it still shows
    // its design picture: the check box name has to match in full.
    auto* near_miss = addControl(&form_, "ImgCheckboxes", 0, "chkB");
    kit_.InitInterface(&form_, "TestForm");
    EXPECT_EQ(shown(box), "common\\checkbox.gif");
    EXPECT_EQ(shown(option), "common\\radio.gif");
    EXPECT_EQ(shown(near_miss), "");
    EXPECT_EQ(kit_.InterfaceDir(), root_ + "\\TestForm\\");
}

TEST_F(Buttons, InitInterfaceAgainStartsTheTableAfresh) {
    addControl(&form_, "btFunction", 0, "btOk");
    kit_.InitInterface(&form_, "TestForm");
    kit_.InitInterface(&form_, "TestForm");
    // If the second call added to the table instead of clearing it, the same button would be
    // counted twice.
    EXPECT_EQ(kit_.ButtonCount(), 1);
}

}  // namespace
