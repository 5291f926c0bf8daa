// Click dispatch by Tag + "_click" without regard to case, and the whole mouse
// path of a window: move, press, release, then the click, through ConnectMouse.
#include <QSignalSpy>
#include <QTest>

#include "kit_fixture.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/interface.h"

namespace {

// Two sets of tests share ClickForm, whose slots write their own names into calls, so a test can
// see which action ran and how often. The Dispatch cases hand a tag straight to dispatchClick and
// compare its return value with that record. The MousePath tests put a real control on a shown
// window, run InitInterface and then ConnectMouse, and send QTest mouse events, so the slot is
// reached by way of the kit's event handling.
class ClickForm : public QWidget {
    Q_OBJECT
public:
    window_kit::CInterface kit;
    QStringList calls;
    std::string picture_at_click;  // what btOk showed when its action ran

public slots:
    void BtOK_Click() {
        calls << "BtOK_Click";
        if (auto* ok = kit.GetButton("btOk")) picture_at_click = ok->pictureFile();
    }
    void btPrevTip_Click() { calls << "btPrevTip_Click"; }
    void btWinClose_click() { calls << "btWinClose_click"; }
    void btArgument_click(int) { calls << "btArgument_click"; }

public:
    Q_INVOKABLE void btInvokable_CLICK() { calls << "btInvokable_CLICK"; }
    void btPlain_click() { calls << "btPlain_click"; }  // neither slot nor invokable
};

// The called field holds the slot name in its declared spelling, not the tag's: "BTOK" still
// expects "BtOK_Click". An empty string means that no slot may run.
struct DispatchCase {
    const char* tag;
    bool found;
    const char* called;
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, FindsTheActionWithoutRegardToCase) {
    kit_test::app();
    ClickForm form;
    const DispatchCase& c = GetParam();
    EXPECT_EQ(window_kit::dispatchClick(&form, c.tag), c.found) << c.tag;
    // Testing the first character turns "" into an empty list. Comparing whole lists also catches
    // a slot that ran twice.
    EXPECT_EQ(form.calls, *c.called ? QStringList{c.called} : QStringList{}) << c.tag;
}

// The failing rows differ in cause: btArgument's slot takes an int, btPlain's method is unknown to
// the meta-object, and deleteLater is a real QObject slot but is looked up as "deleteLater_click".
INSTANTIATE_TEST_SUITE_P(
    Tags, Dispatch,
    ::testing::Values(DispatchCase{"btOk", true, "BtOK_Click"}, DispatchCase{"BTOK", true, "BtOK_Click"},
                      DispatchCase{"btPrevTip", true, "btPrevTip_Click"},
                      DispatchCase{"btWinClose", true, "btWinClose_click"},
                      DispatchCase{"btInvokable", true, "btInvokable_CLICK"},
                      DispatchCase{"btArgument", false, ""}, DispatchCase{"btPlain", false, ""},
                      DispatchCase{"btNothing", false, ""}, DispatchCase{"", false, ""},
                      DispatchCase{"deleteLater", false, ""}));

class MousePath : public kit_test::SkinFixture {
protected:
    void SetUp() override {
        for (const char* ending : {"", "-a", "-p"}) addPicture(QStringLiteral("TestForm/btOk%1.gif").arg(ending));
        form_.resize(300, 200);
        // Without tracking, Qt gives a widget move events only while a button is held, and the
        // move that ends the hover over the background has none held.
        form_.setMouseTracking(true);
        ok_ = kit_test::addControl(&form_, "btFunction", 0, "btOk", {40, 40});
        form_.kit.InitInterface(&form_, "TestForm");
        form_.kit.ConnectMouse();
        form_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    }
    ClickForm form_;
    window_kit::PictureControl* ok_ = nullptr;
};

TEST_F(MousePath, MovePressReleaseClick) {
    QTest::mouseMove(ok_, {5, 5});
    EXPECT_EQ(shown(ok_), "TestForm\\btOk-a.gif");
    QTest::mousePress(ok_, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(shown(ok_), "TestForm\\btOk-p.gif");
    EXPECT_TRUE(form_.calls.isEmpty()) << "no click before the release";
    QTest::mouseRelease(ok_, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(form_.calls, QStringList{"BtOK_Click"});
    // pictureFile() gives the full path, so the root is put in front here, while shown() strips
    // it.
    EXPECT_EQ(form_.picture_at_click, root_ + "\\TestForm\\btOk.gif") << "normal picture back when the action runs";
    QTest::mouseMove(&form_, {200, 150});
    EXPECT_EQ(form_.kit.HoveredButton(), nullptr) << "moving over the background ends the hover";
}

TEST_F(MousePath, ReleasingAwayFromTheButtonIsNoClick) {
    QTest::mousePress(ok_, Qt::LeftButton, {}, {5, 5});
    // The point is relative to ok_ and lies well beyond its 40 by 20 picture.
    QTest::mouseRelease(ok_, Qt::LeftButton, {}, {200, 100});
    EXPECT_TRUE(form_.calls.isEmpty());
    EXPECT_EQ(shown(ok_), "TestForm\\btOk.gif");
}

TEST_F(MousePath, ADisabledButtonGetsNoClick) {
    form_.kit.EnableButton("btOk", false);
    QTest::mouseClick(ok_, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(form_.calls.isEmpty());
}

TEST_F(MousePath, AnActionThatDeletesTheWindowIsSafe) {
    auto* doomed = new QWidget;
    auto* kit = new window_kit::CInterface;
    auto* close = kit_test::addControl(doomed, "btFunction", 0, "btWinClose");
    kit->InitInterface(doomed, "TestForm");
    kit->ConnectMouse();
    // The kit is deleted while the click signal is still being delivered, but the window lives on
    // until the event loop handles deleteLater, which is why the test ends by waiting for
    // destroyed.
    QObject::connect(close, &window_kit::PictureControl::click, doomed, [doomed, kit] {
        delete kit;
        doomed->deleteLater();
    });
    doomed->show();
    QSignalSpy destroyed(doomed, &QObject::destroyed);
    QTest::mouseClick(close, Qt::LeftButton, {}, {3, 3});
    EXPECT_TRUE(destroyed.wait(1000));
}

}  // namespace

#include "click_dispatch_test.moc"
