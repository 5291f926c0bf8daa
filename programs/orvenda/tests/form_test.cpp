// The strip window offscreen: frameless at its saved place, its first word
// after the title, the keys (local and as the hook posts them), the menu's
// exit with the settings saved, its frame pictures, and a picture of the floating strip on the
// demo installation ("strip_floating.png" in the test's home).
#include <gtest/gtest.h>

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "common/windows/qt_window.h"
#include "demo/installation.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/settings/settings.h"
#include "platform/ui/keys.h"
#include "programs/common/detail.h"
#include "programs/orvenda/ov_browse_form.h"
#include "window-kit/picture_control.h"
#include "programs/orvenda/tests/form_fixture.h"

namespace {

// Drives the whole strip window over the fixture book, from loading through painting, keys and
// docking to the end. The fixture leaves the book and the dictionaries open. A typical test then
// loads and shows a form, runs the title out with EndTitle and sends keys or engine ticks itself,
// so it need not wait for a timer. The window works from the process-wide Strip() state and the
// current folder, so a test changes either before Form_Load. The last test stands apart from the
// fixture and takes its picture on the demo installation.
class StripForm : public ::testing::Test {
protected:
    void SetUp() override {
        Application();
        // An ASSERT inside the helper leaves only the helper. The wrapper turns its failure into
        // one of SetUp, and gtest then skips the test body but still runs TearDown.
        ASSERT_NO_FATAL_FAILURE(OpenFixtureStrip(made_, "form"));
        // Places are kept in twips, 15 to the pixel: 1500 and 750 put the window at 100, 50. They
        // have to be set before Form_Load, which moves the window there.
        Strip().DefaultFormx = 1500;
        Strip().DefaultFormy = 750;
    }
    void TearDown() override { Detail::CloseDetailDictionaries(); }
    StripInstallation made_;
};

TEST_F(StripForm, FloatsFramelessAtItsPlaceAndShowsItsFirstWordAfterTheTitle) {
    OvBrowseForm form;
    ASSERT_TRUE(form.Form_Load());
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::Tool) << "out of the taskbar";
    EXPECT_EQ(form.windowTitle().toStdString(), "Orvenda7.0");
    EXPECT_EQ(form.pos(), QPoint(100, 50));
    // 200 x 40 pixels of picture at 64, 8, with the frame around it.
    EXPECT_EQ(form.size(), QSize(272, 69));
    // During the title only the waiting timer runs. The browse timer already has its interval but
    // starts once the title is over.
    EXPECT_TRUE(form.TimerWait.isActive());
    EXPECT_FALSE(form.TimerBrowse.isActive());
    EXPECT_EQ(form.TimerBrowse.interval(), 66);
    form.show();
    EndTitle(form);
    EXPECT_TRUE(form.TimerBrowse.isActive());
    EXPECT_FALSE(form.lbTitle->isVisible());
    EXPECT_EQ(Strip().CurPos, 0);
    EXPECT_TRUE(form.Engine().WordReady);
    EXPECT_GT(form.width(), 0);
    // Word 0 carries the tag 0 % 3 = 0 from FixtureTags, and the label shows that degree.
    EXPECT_EQ(form.lbDegree->text(), "0");
    EXPECT_FALSE(form.piBrowse->toolTip().isEmpty());
    form.Form_Unload();
}

TEST_F(StripForm, KeysLocalAndFromTheHook) {
    OvBrowseForm form;
    ASSERT_TRUE(form.Form_Load());
    form.show();
    EndTitle(form);
    QTest::keyClick(&form, Qt::Key_Right);
    EXPECT_EQ(Strip().CurPos, 1);
    brambix::QtWindowRef ref(&form);
    // The hook's keys arrive as posted messages, so nothing changes until processEvents delivers
    // them. The keyClick above acts at once.
    ref.post_key_down(platform::vk::kRight);
    QCoreApplication::processEvents();
    EXPECT_EQ(Strip().CurPos, 2);
    ref.post_key_down(platform::vk::kPause);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Strip().Paused);
    EXPECT_FALSE(form.TimerBrowse.isActive());
    // Moving by hand still works while paused, here from word 2 back to word 1, and must not start
    // the loop again.
    QTest::keyClick(&form, Qt::Key_Left);
    EXPECT_EQ(Strip().CurPos, 1);
    EXPECT_FALSE(form.TimerBrowse.isActive());
    form.Form_Unload();
}

TEST_F(StripForm, TheMenusExitSavesAndEnds) {
    auto form = std::make_unique<OvBrowseForm>();
    ASSERT_TRUE(form->Form_Load());
    form->show();
    EndTitle(*form);
    std::unique_ptr<QMenu> menu(form->BuildMenu());
    QAction* exit = menu->findChild<QAction*>("muExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), QString::fromUtf8("退出"));
    // Moved away from the loaded place, so that the saved values can only come from the window
    // itself: 30 * 15 = 450 and 40 * 15 = 600 twips. They are stored with a leading space.
    form->move(30, 40);
    // The action alone has to stop the timer and save the settings. This test makes no Form_Unload
    // call that could do it instead.
    exit->trigger();
    EXPECT_TRUE(Strip().Exiting);
    EXPECT_FALSE(form->Engine().StripAlive);
    EXPECT_FALSE(form->TimerBrowse.isActive());
    EXPECT_EQ(platform::settings::get("orvenda7", "BdcSettings", "DefaultFormx", ""), " 450");
    EXPECT_EQ(platform::settings::get("orvenda7", "BdcSettings", "DefaultFormy", ""), " 600");
}

// Whether anything but the background is drawn in the rectangle of the picture.
bool DrawnIn(QWidget* picture, const QRect& rect) {
    // Grabbing renders the widget anew, so each call sees the current state. The bottom right
    // pixel serves as the background and must therefore stay free of text. The rectangle is cut
    // off at the right and bottom only, so it has to begin inside the picture.
    const QImage image = picture->grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int y = rect.top(); y <= rect.bottom() && y < image.height(); ++y)
        for (int x = rect.left(); x <= rect.right() && x < image.width(); ++x)
            if (image.pixel(x, y) != background) return true;
    return false;
}

TEST_F(StripForm, AHeldBackMeaningComesAtTick20AndStaysUntilTheNextWord) {
    // Any delay has to be in the state before the form loads; -1 is the set value of this flag.
    Strip().DelayMean = -1;
    OvBrowseForm form;
    ASSERT_TRUE(form.Form_Load());
    form.show();
    EndTitle(form);
    form.piBrowse->grab();  // the painting places the meaning
    // A patch of 40 x 12 pixels from the meaning's first corner. MeanX and MeanY hold good only
    // after a painting, and a painting sets them even while the meaning is held back.
    const QRect meaning(form.Engine().MeanX, form.Engine().MeanY, 40, 12);
    EXPECT_FALSE(DrawnIn(form.piBrowse, meaning));
    // Ticks the engine by hand, so the twentieth tick comes without waiting for the timer.
    for (int i = 0; i < 20; ++i) form.Engine().DisplayTick();
    EXPECT_TRUE(DrawnIn(form.piBrowse, meaning));
    form.piBrowse->repaint();
    EXPECT_TRUE(DrawnIn(form.piBrowse, meaning)) << "a repaint keeps it";
    QTest::keyClick(&form, Qt::Key_Right);
    EXPECT_FALSE(DrawnIn(form.piBrowse, meaning)) << "the next word holds its meaning back again";
    form.Form_Unload();
}

TEST_F(StripForm, TheExampleSentenceStandsBelowTheWordInsideThePicture) {
    dictwriter::WordEntry word;
    word.word = "word00000";
    word.sections[0] = "n. \xB4\xCA";
    // Section 2 holds the example sentence. The label is expected without the leading "*#" and
    // without the line end.
    word.sections[2] = "*#The word00000 is here.\r\n";
    std::string error;
    // Replaces the fixture's dictionary by one with this single entry, so the second word of the
    // book finds nothing.
    ASSERT_TRUE(dictwriter::write_word_dictionary((made_.root / "dictlib/sorvec.idx").string(),
                                                  (made_.root / "dictlib/sorvec.lib").string(), {word}, error))
        << error;
    // The dictionaries are opened with the installation's root as the current folder, and the
    // strip then runs in the learner's folder. Closing and opening again is needed because SetUp
    // opened the old files.
    fs::current_path(made_.root);
    Detail::CloseDetailDictionaries();
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    fs::current_path(made_.learner);
    OvBrowseForm form;
    ASSERT_TRUE(form.Form_Load());
    form.show();
    EndTitle(form);
    ASSERT_EQ(form.Engine().BookWord, "word00000");
    EXPECT_EQ(form.lbSample->text().toStdString(), "The word00000 is here.");
    form.piBrowse->grab();
    EXPECT_GT(form.lbSample->y(), form.Engine().MeanY) << "below the meaning";
    EXPECT_LE(form.lbSample->geometry().bottom(), form.piBrowse->height());
    EXPECT_GE(form.piBrowse->width(), form.lbSample->width());
    QTest::keyClick(&form, Qt::Key_Right);  // a word without an entry: no sentence
    EXPECT_EQ(form.lbSample->text().toStdString(), "");
    form.Form_Unload();
}

// The frame is the skin folder's pictures: floating the large title and the
// bottom edge (the one without the title's bottom while the strip is lower than
// the title), docked the small title and the flat bottom across the band.
TEST_F(StripForm, TheFramePicturesComeFromTheSkinAndFollowTheForm) {
    OvBrowseForm form;
    ASSERT_TRUE(form.Form_Load());
    form.show();
    // Checks that all nine pieces took their file from the form's own skin folder, whether or not
    // they are shown at the moment.
    for (window_kit::PictureControl* piece : {form.ImgTitle, form.ImgSmallTitle, form.ImgBack, form.ImgBottom,
                                              form.ImgNoTitleBottom, form.ImgFlatBottom, form.ImgRight,
                                              form.ImgUpRight, form.ImgRightBottom})
        EXPECT_NE(piece->pictureFile().find("OvBrowseForm"), std::string::npos) << piece->objectName().toStdString();
    // isHidden() asks about the piece's own flag, whereas isVisible() would also depend on the
    // window being shown.
    auto shown = [](const window_kit::PictureControl* piece) { return !piece->isHidden(); };
    EXPECT_TRUE(shown(form.ImgTitle));
    EXPECT_FALSE(shown(form.ImgSmallTitle));
    EXPECT_FALSE(shown(form.ImgFlatBottom));
    // Exactly one of the two bottom edges is shown, and NoTitleBottom() tells which.
    EXPECT_NE(shown(form.ImgBottom), shown(form.ImgNoTitleBottom));
    EXPECT_EQ(shown(form.ImgNoTitleBottom), form.NoTitleBottom());
    // QRect::right() is left + width - 1, so the last column of the window is width() - 1. The
    // same holds for bottom() further down.
    EXPECT_EQ(form.ImgRight->geometry().right(), form.width() - 1) << "the right edge ends the window";
    EXPECT_EQ(form.ImgBack->x(), 12) << "180 twips from the left";
    Strip().Position = "ScreenTop";
    form.WindowToAlign("ScreenTop");
    EXPECT_FALSE(shown(form.ImgTitle));
    EXPECT_TRUE(shown(form.ImgSmallTitle));
    EXPECT_TRUE(shown(form.ImgFlatBottom));
    EXPECT_FALSE(shown(form.ImgBottom) || shown(form.ImgNoTitleBottom));
    EXPECT_EQ(form.ImgBack->x(), 0);
    EXPECT_EQ(form.ImgFlatBottom->geometry().bottom(), form.height() - 1);
    EXPECT_EQ(form.ImgFlatBottom->width(), form.width());
    form.Form_Unload();
}

TEST_F(StripForm, AnUnreadableIndexEndsTheLoad) {
    // SetUp has already read this index and opened the book, so the refusal shows that Form_Load
    // reads the index again.
    fs::remove(made_.books / "1b0");
    OvBrowseForm form;
    EXPECT_FALSE(form.Form_Load());
}

// The floating strip on a word of the demo installation, as a person sees it.
TEST(StripPicture, FloatingOnADemoWord) {
    Application();
    // Skips before OpenDemoStrip, which would count the missing skin folder as a failure.
    if (!std::getenv("KALVO_DEFAULT_SKIN_DIR")) GTEST_SKIP() << "KALVO_DEFAULT_SKIN_DIR is not set";
    const fs::path home = std::getenv("HOME");
    int face = -1;
    ASSERT_NO_FATAL_FAILURE(OpenDemoStrip("demo-strip", face));
    StripState& s = Strip();
    s.DefaultFormx = 300;
    s.DefaultFormy = 300;
    {
        // The form lives in this inner block so that it is gone before the phonetic font it draws
        // with is removed.
        OvBrowseForm form;
        ASSERT_TRUE(form.Form_Load());
        form.show();
        EndTitle(form);
        QTest::keyClick(&form, Qt::Key_Right);
        QCoreApplication::processEvents();
        ASSERT_TRUE(form.Engine().WordReady);
        EXPECT_FALSE(form.Engine().CurMeaning.empty());
        const QImage picture = form.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QString::fromStdString((home / "strip_floating.png").string())));
        form.Form_Unload();
    }
    if (face >= 0) QFontDatabase::removeApplicationFont(face);
    // Leaves the demo learner's folder, since the current folder belongs to the whole process and
    // would carry over to later tests.
    fs::current_path(home);
}

}  // namespace
