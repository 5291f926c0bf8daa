// The review window offscreen on small installations: clicks on the degree
// icons, the page state in the status line, the pronunciation's scrolling, the
// colours of the words (pixels), the exact Tag dispatch and the closing question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QtTest/QTest>

#include "common/system/registry.h"
#include "platform/notify/recorder.h"
#include "platform/settings/registry.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"

namespace {

namespace M = ReviewMessages;
using Kind = ReviewBox::Kind;

// Sets the globals that the window opens from, so it has to run before the OpenReview is built.
// The 0 means this is not first learning, and the notebook number must match the one given to
// WriteNotebook.
void StudyNotebook(int n) {
    StudyBook("note" + std::to_string(n), 0);
    KalvoGlobals::IsNotebook = -1;
    KalvoGlobals::CurNotebookNo = n;
}

// Sends a real press and release through Qt, so the icon's own mouse handling is tested and not
// just the form's method behind it.
void PressIcon(DegreeIcon* icon, Qt::MouseButton button) { QTest::mouseClick(icon, button, {}, QPoint(5, 5)); }

// A left click raises a degree and a right click lowers it, within 0 to 5. Any such click in first
// learning also stamps the page as learned now, even when the degree itself cannot move.
TEST(ReviewForm, DegreeIconsChangeDegreesStampThePageAndSelectTheRow) {
    ReviewInstallation at = MakeReviewInstallation("form-degrees");
    WriteBookOfPages(at, "1b0", 20, 3, {5, 0, 3});
    StudyBook("1b0", -1);
    cmKalvoCommon::SaveUserSetting("ShowWordColor", "1");
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    EXPECT_EQ(review->ModeTitleText(), QString::fromUtf8("单词初记"));
    EXPECT_TRUE(review->StatusText().contains(QString::fromUtf8("本页没学过")));
    EXPECT_FALSE(review->TmpIconAt(0)->isVisible());  // first learning: no temporary degrees
    // The icons are the skin's GIF pictures "<d>.GIF" and "0<t>.GIF".
    for (const char* icon : {"5.GIF", "05.GIF", "0.GIF"})
        EXPECT_EQ(ReadBytes(at.root / "kalvointerface" / "common" / icon).substr(0, 4), "GIF8") << icon;
    EXPECT_TRUE(review->DegreeIconAt(0)->HasPicture());

    PressIcon(review->DegreeIconAt(0), Qt::LeftButton);  // 5 stays 5, the page is stamped
    EXPECT_EQ(review->DegreeIconAt(0)->Tag(), "5");
    EXPECT_EQ(review->Session().PageTags()[0].status, caddock::PageValues::kStatusLearnedNow);
    EXPECT_TRUE(review->StatusText().contains(QString::fromUtf8("本页刚学的")));
    EXPECT_TRUE(review->StatusText().contains(QString::fromUtf8("新学了 1 页")));

    // Word 2 starts at 3 and goes down to 2. Row 0 was current until now, so this also shows that
    // clicking an icon selects its row.
    PressIcon(review->DegreeIconAt(2), Qt::RightButton);  // another row: lowered, then current
    EXPECT_EQ(review->DegreeIconAt(2)->Tag(), "2");
    EXPECT_EQ(review->Session().DegreeOfWord(2), 2);
    EXPECT_EQ(review->CurRow(), 2);
    EXPECT_EQ(review->CurWordText(), "word00002");
    EXPECT_TRUE(review->StatusText().contains(QString::fromUtf8("新学了 1 页")));  // once a page
    EXPECT_TRUE(review->grab().save(QString::fromStdString((fs::path(std::getenv("HOME")) / "first-learning.png").string())));

    // The exit button writes without a question.
    platform::NoticeRecorder questions;
    window_kit::PictureControl* exit = review->Interface()->GetButton("btExit");
    ASSERT_NE(exit, nullptr);
    QTest::mouseClick(exit, Qt::LeftButton, {}, QPoint(4, 4));
    // No event loop runs here, so a deferred deletion would stay pending. Sending those events by
    // hand finishes the closing before the file is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(questions.notices.empty());
    // The tags start at byte 400 and take 4 bytes each, so word 2 lies at 400 + 8. The length 4 is
    // passed explicitly because the string would otherwise end at its first zero byte.
    EXPECT_EQ(ReadBytes(at.learner / "1b0.tag").substr(400 + 8, 4), std::string("\x02\0\0\0", 4));
}

// This is a page review, not first learning, so the temporary degree icons are visible and can be
// clicked. Fifteen words give pages of 7, 7 and 1.
TEST(ReviewForm, TemporaryDegreesAndTheTagDispatchAreExact) {
    ReviewInstallation at = MakeReviewInstallation("form-dispatch");
    WriteBookOfPages(at, "1b0", 15, 3);
    StudyBook("1b0", 0, {0, 1, 2});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    EXPECT_EQ(review->ModeTitleText(), QString::fromUtf8("单词复习"));
    EXPECT_TRUE(review->TmpIconAt(0)->isVisible());
    PressIcon(review->TmpIconAt(3), Qt::LeftButton);
    EXPECT_EQ(review->TmpIconAt(3)->Tag(), "1");
    EXPECT_EQ(review->CurRow(), 3);
    // The left click took the degree from 0 to 1. The first right click brings it back to 0 and
    // the second must not take it below.
    PressIcon(review->TmpIconAt(3), Qt::RightButton);
    PressIcon(review->TmpIconAt(3), Qt::RightButton);  // stops at 0
    EXPECT_EQ(review->TmpIconAt(3)->Tag(), "0");

    // Page 2 of 15 words: one row, six empty ones.
    review->PageScrollBar()->setValue(2);
    EXPECT_EQ(review->Session().CurPage(), 2);
    EXPECT_EQ(review->DegreeIconAt(0)->Tag(), "0");
    // An empty row has an empty Tag, which is different from the "0" of a real word at degree 0.
    EXPECT_TRUE(review->DegreeIconAt(1)->Tag().isEmpty());
    // The text counts pages from 1 while CurPage counts from 0, so page 2 reads as the third. What
    // remains includes the page on screen: 3 - 2 = 1 page and 15 - 14 = 1 word.
    EXPECT_EQ(review->StatusText(), QString::fromUtf8("共3页15词 | 第3页,还有1页1词 | 主范围:0-5 临时:0-5"));
    PressIcon(review->DegreeIconAt(4), Qt::LeftButton);  // an empty row does nothing
    EXPECT_EQ(review->CurRow(), 0);

    // Tags are compared exactly; the kit's case-blind dispatch finds no action here.
    EXPECT_FALSE(review->btFunction_Click("btexit"));
    // Even the correctly spelled tag is not handled by this dispatch. Only btFunction_Click runs
    // the form's commands, so the window must still be open after both calls.
    EXPECT_FALSE(window_kit::dispatchClick(review.form, "btExit"));
    EXPECT_TRUE(review->isVisible());
    // Closing another way asks once; No writes nothing.
    const auto before = Files(at.learner);
    // The recorder stands in for the question box and answers No. It has to exist before close(),
    // which asks the question while it runs.
    platform::NoticeRecorder no(platform::kAnswerNo);
    review->close();
    ASSERT_EQ(no.notices.size(), 1u);
    EXPECT_EQ(no.notices[0].text, M::kSaveQuestion);
    EXPECT_EQ(Files(at.learner), before);
}

// Right clicks move the pronunciation left and left clicks move it back. Only a left click at
// offset 0 goes on to the sound.
TEST(ReviewForm, PronunciationScrollsLeftInStepsDownToMinus240) {
    ReviewInstallation at = MakeReviewInstallation("form-pron");
    WriteBookOfPages(at, "1b0", 10, 2);
    StudyBook("1b0", -1);
    OpenReview review;
    ReviewBox* pron = review->Box(Kind::Pron, 1);
    // Twenty clicks are more than the distance needs. Fifteen left clicks later cover all 240, so
    // an even step is at least 16, and twenty of those would reach -320 without the stop.
    for (int i = 0; i < 20; ++i) QTest::mouseClick(pron, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(pron->ScrollX(), -240);
    EXPECT_EQ(review->CurRow(), 1);
    for (int i = 0; i < 15; ++i) QTest::mouseClick(pron, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pron->ScrollX(), 0);
    QTest::mouseClick(pron, Qt::LeftButton, {}, QPoint(5, 5));  // now the sound (none here)
    EXPECT_EQ(pron->ScrollX(), 0);
    EXPECT_EQ(review->CurWordText(), "word00001");
}

// Words 0 and 1 both have degree 2, so they share one plain colour. Word 0 is then marked for
// deletion, while word 1 is used to check the colour setting.
TEST(ReviewForm, WordsAreColouredByDegreeBlackWithoutColoursAndGreyWhenMarked) {
    ReviewInstallation at = MakeReviewInstallation("form-colours");
    WriteNotebook(at, 3, 10, Degrees(10, {2, 2}));
    const QColor red(128, 0, 0), black(0, 0, 0), grey(171, 171, 171);  // degree 2: palette colour 4
    struct Case {
        const char* colours;
        QColor plain;
    };
    for (const Case& c : {Case{"1", red}, Case{"0", black}}) {
        cmKalvoCommon::SaveUserSetting("ShowWordColor", c.colours);
        // Each pass starts again at the notebook's first page, so that rows 0 and 1 are the two
        // words with degree 2.
        cmKalvoCommon::SaveUserSetting("NotebookStartPageNonote3", "0");
        StudyNotebook(3);
        // The window lives for one pass only. It is closed before the next pass saves the other
        // colour setting and opens a new one.
        OpenReview review;
        ASSERT_EQ(KalvoGlobals::FormReady, 1);
        EXPECT_EQ(review->ModeTitleText(), QString::fromUtf8("学笔记本"));
        EXPECT_TRUE(HasPixel(review->Box(Kind::Word, 1), c.plain)) << c.colours;
        // The other case's colour must be missing as well, otherwise a word drawn partly in both
        // colours would pass.
        EXPECT_FALSE(HasPixel(review->Box(Kind::Word, 1), c.plain == red ? black : red)) << c.colours;
        // The current row (0) marked for deletion turns grey, whatever the colours.
        EXPECT_TRUE(review->btFunction_Click("btDelete"));
        EXPECT_TRUE(HasPixel(review->Box(Kind::Word, 0), grey)) << c.colours;
        EXPECT_FALSE(HasPixel(review->Box(Kind::Word, 0), c.plain)) << c.colours;
        // A click on the marked word takes the mark back.
        QTest::mouseClick(review->Box(Kind::Word, 0), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(review->Session().MarkedForDeletion(0));
        EXPECT_TRUE(HasPixel(review->Box(Kind::Word, 0), c.plain)) << c.colours;
    }
    // The last pass left the colours switched off, so they are turned on again.
    cmKalvoCommon::SaveUserSetting("ShowWordColor", "1");
}

// No book called "missing" is written, so loading it fails inside the constructor. Closing still
// asks whether to save, and the answer Yes makes the check strict: even then no file may change.
TEST(ReviewForm, AFailedOpeningLeavesTheWindowUnreadyAndItsClosingWritesNothing) {
    ReviewInstallation at = MakeReviewInstallation("form-failed");
    StudyBook("missing", -1);
    const auto before = Files(at.root);
    // The recorder must be in place before the form is built, because the first notice comes from
    // the constructor. The second comes when the form is deleted.
    platform::NoticeRecorder notices(platform::kAnswerYes);
    // Qt needs the application object before any widget is created, and this test builds its form
    // directly.
    Application();
    auto* form = new ReviewForm();
    EXPECT_EQ(KalvoGlobals::FormReady, 0);
    delete form;  // as the main window unloads it: asked, nothing written
    ASSERT_EQ(notices.notices.size(), 2u);
    EXPECT_EQ(notices.notices[0].text, M::kLibraryOpenError);
    EXPECT_EQ(notices.notices[1].text, M::kSaveQuestion);
    EXPECT_EQ(Files(at.root), before);
}

}  // namespace

// Seventeen words give pages of 7, 7 and 3, so the rows wrap at 6 on a full page and at 2 on the
// last. Page keys stop at both ends and do not wrap.
TEST(ReviewKeys, RowsWrapOnTheirPageAndPagesStayInsideTheBar) {
    ReviewInstallation at = MakeReviewInstallation("keys-rows");
    WriteBookOfPages(at, "1b0", 17, 3);
    StudyBook("1b0", 0, {0, 1, 2});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    // With the focus on the scroll bar, a page key left unconsumed by the form would reach the bar
    // too and turn a second page.
    review->PageScrollBar()->setFocus();

    Key(review.form, Qt::Key_Up);  // row 0 → the last filled row
    EXPECT_EQ(review->CurRow(), 6);
    Key(review.form, Qt::Key_Down);
    EXPECT_EQ(review->CurRow(), 0);

    // The bar has the focus: a consumed PgDn turns one page, not two.
    EXPECT_TRUE(Key(review.form, Qt::Key_PageDown));
    EXPECT_EQ(review->Session().CurPage(), 1);
    Key(review.form, Qt::Key_End);
    EXPECT_EQ(review->Session().CurPage(), 2);
    EXPECT_EQ(review->PageScrollBar()->value(), 2);
    // The last page holds three words: the rows wrap between 0 and 2.
    Key(review.form, Qt::Key_Up);
    EXPECT_EQ(review->CurRow(), 2);
    Key(review.form, Qt::Key_Down);
    EXPECT_EQ(review->CurRow(), 0);
    // Row 0 of page 2 is position 2 * 7 + 0 = 14 in the list.
    EXPECT_EQ(review->CurWordText(), "word00014");
    // At the bar's maximum PgDn is still taken, and nothing changes.
    EXPECT_TRUE(Key(review.form, Qt::Key_PageDown));
    EXPECT_EQ(review->Session().CurPage(), 2);
    Key(review.form, Qt::Key_Home);
    EXPECT_EQ(review->Session().CurPage(), 0);
    EXPECT_TRUE(Key(review.form, Qt::Key_PageUp));
    EXPECT_EQ(review->Session().CurPage(), 0);
    EXPECT_EQ(review->PageScrollBar()->value(), 0);
}

// The book has pages 0 to 9, but the group limits them to 3 to 5. End therefore goes to 5 and not
// 9, Home to 3 and not 0, and PgUp on page 3 stays there.
TEST(ReviewKeys, HomeAndEndStayInsideTheLearnedGroup) {
    ReviewInstallation at = MakeReviewInstallation("keys-group");
    WriteBookOfPages(at, "1b0", 70, 10);
    StudyBook("1b0", -1);
    // The group limits are set before the window opens, since it takes its page range from them.
    KalvoGlobals::GroupFirstPage = 3;
    KalvoGlobals::GroupLastPage = 5;
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    Key(review.form, Qt::Key_End);
    EXPECT_EQ(review->Session().CurPage(), 5);
    Key(review.form, Qt::Key_Home);
    EXPECT_EQ(review->Session().CurPage(), 3);
    Key(review.form, Qt::Key_PageUp);
    EXPECT_EQ(review->Session().CurPage(), 3);
}

// Digits set a degree directly, while Right and Left raise and lower it by one. Once the note box
// has the focus, the same keys belong to the text and must leave degree, row, page and deletion
// mark alone.
TEST(ReviewKeys, DegreesFromTheMainDigitsAndArrowsAndNothingWhileANoteIsTyped) {
    ReviewInstallation at = MakeReviewInstallation("keys-degrees");
    WriteBookOfPages(at, "1b0", 14, 2, {1});
    StudyBook("1b0", 0, {0, 1});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);

    Key(review.form, Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(review->DegreeIconAt(0)->Tag(), "1") << "the numeric pad sets no degree";
    Key(review.form, Qt::Key_3);
    EXPECT_EQ(review->DegreeIconAt(0)->Tag(), "3");
    EXPECT_TRUE(Key(review.form, Qt::Key_Right));
    EXPECT_EQ(review->DegreeIconAt(0)->Tag(), "4");
    // Right had raised the degree from 3 to 4, so two Left presses bring it to 2.
    Key(review.form, Qt::Key_Left);
    Key(review.form, Qt::Key_Left);
    EXPECT_EQ(review->DegreeIconAt(0)->Tag(), "2");
    Key(review.form, Qt::Key_7);
    EXPECT_EQ(review->DegreeIconAt(0)->Tag(), "2") << "only 0 to 5 are degrees";

    // This installation has no notes database: the box is off and says so.
    EXPECT_FALSE(review->NoteBox()->isEnabled());
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(review->NoteBox())->toPlainText(),
              QString::fromStdString(platform::gbk_to_utf8(usernote::kNotesOffText)));
    // A disabled widget cannot take the focus in Qt, so the box is enabled by hand to try typing
    // without a notes database.
    review->NoteBox()->setEnabled(true);
    review->NoteBox()->setFocus();
    ASSERT_EQ(review->focusWidget(), review->NoteBox());
    for (int key : {int(Qt::Key_5), int(Qt::Key_Right), int(Qt::Key_Down), int(Qt::Key_PageDown), int(Qt::Key_Delete)})
        Key(review.form, key);
    EXPECT_EQ(review->DegreeIconAt(0)->Tag(), "2");
    EXPECT_EQ(review->CurRow(), 0);
    EXPECT_EQ(review->Session().CurPage(), 0);
    EXPECT_FALSE(review->Session().MarkedForDeletion(0));
}

// F12 is consumed over the detail pane too, but it turns no page there. Elsewhere it goes forward
// and F11 goes back, and F12 on the last page stays.
TEST(ReviewKeys, F12TurnsThePageUnlessThePointerIsOverTheDetailPane) {
    ReviewInstallation at = MakeReviewInstallation("keys-f12");
    WriteBookOfPages(at, "1b0", 21, 3);
    StudyBook("1b0", 0, {0, 1, 2});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    QPoint pointer = review->mapToGlobal(review->DetailPaneRect().center());
    // The lambda holds the variable by reference, so later assignments to pointer move the
    // simulated mouse without setting a new source.
    review->SetPointerSource([&pointer] { return pointer; });
    EXPECT_TRUE(Key(review.form, Qt::Key_F12));
    EXPECT_EQ(review->Session().CurPage(), 0);
    // On the pane's edge the pointer counts as outside.
    pointer = review->mapToGlobal(review->DetailPaneRect().topLeft());
    Key(review.form, Qt::Key_F12);
    EXPECT_EQ(review->Session().CurPage(), 1);
    pointer = review->mapToGlobal(QPoint(5, 5));
    Key(review.form, Qt::Key_F12);
    // The first of these two presses goes from page 1 to page 2, the last one. The second has
    // nowhere to go.
    Key(review.form, Qt::Key_F12);
    EXPECT_EQ(review->Session().CurPage(), 2);
    Key(review.form, Qt::Key_F11);
    EXPECT_EQ(review->Session().CurPage(), 1);
}

// Space searches forward from the current tab, skips disabled ones and starts over at tab 0 after
// tab 6. From tab 2, with 3 and 4 off, it visits 5, then 6, then 0.
TEST(ReviewKeys, SpaceTakesTheNextEnabledDetailTab) {
    ReviewInstallation at = MakeReviewInstallation("keys-space");
    WriteBookOfPages(at, "1b0", 7, 1);
    StudyBook("1b0", 0, {0});
    cmKalvoCommon::SaveUserSetting("DefaultDetailIdx", "9");
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    EXPECT_EQ(review->DetailTab(), 2) << "a setting outside 0-6 opens on the examples";
    // (The test installation has no dictionaries: the word shown turned every tab off.)
    for (int tab = 0; tab < 7; ++tab) review->EnableDetail(tab, tab != 3 && tab != 4);
    Key(review.form, Qt::Key_Space);
    EXPECT_EQ(review->DetailTab(), 5);
    Key(review.form, Qt::Key_Space);
    Key(review.form, Qt::Key_Space);  // past the last tab: the first enabled one
    EXPECT_EQ(review->DetailTab(), 0);
    // With tab 0 as the only enabled one, the search has to come round to the tab it started from
    // and stop there.
    for (int tab = 0; tab < 7; ++tab) review->EnableDetail(tab, tab == 0);
    Key(review.form, Qt::Key_Space);
    EXPECT_EQ(review->DetailTab(), 0);
    cmKalvoCommon::SaveUserSetting("DefaultDetailIdx", "2");
}

TEST(ReviewCommands, LaterDialogsSayTheyAreNotThereAndTheSentenceLookUpTakesOneArgument) {
    ReviewInstallation at = MakeReviewInstallation("commands");
    WriteBookOfPages(at, "1b0", 7, 1);
    StudyBook("1b0", 0, {0});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    {
        platform::NoticeRecorder notices;
        // The command returns true because its tag is known, although all it does is show a
        // notice. An unknown tag returns false.
        EXPECT_TRUE(review->btFunction_Click("btBrowse"));
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, M::kNotYetProvided);
    }
    // Without the sentence program: the question, and nothing started.
    brambix::vcDeleteKeyValue(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath");
    {
        platform::NoticeRecorder no(platform::kAnswerNo);
        EXPECT_TRUE(review->btFunction_Click("btSearchSentavo"));
        ASSERT_EQ(no.notices.size(), 1u);
        EXPECT_EQ(no.notices[0].text, M::kSentenceProgramMissing);
    }
    // A stub program writes its arguments one a line.
    const fs::path folder = at.root / "sentavo";
    fs::create_directories(folder);
    const fs::path out = folder / "args.txt";
    {
        // The script writes to a temporary name and renames it at the end, so once args.txt exists
        // it is complete. The inner block closes the stream before the script is run, as Linux
        // refuses to execute a file still open for writing.
        std::ofstream stub(folder / "sentavo");
        stub << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << ".tmp'\nmv '"
             << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    // A newly written file has no execute permission, and without it the script could not be
    // started.
    fs::permissions(folder / "sentavo", fs::perms::owner_all);
    ASSERT_EQ(brambix::vcWriteKeyValueString(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo",
                                             "InstallPath", folder.string()),
              0);
    review->btFunction_Click("btSearchSentavo");
    // The program runs on its own, so the test polls for its output, for about 100 * 20 ms = 2
    // seconds at most, while Qt keeps handling events.
    for (int i = 0; i < 100 && !fs::exists(out); ++i) QTest::qWait(20);
    // The quoted "$@" in the script keeps each argument whole, so two lines mean exactly two
    // arguments: the command and the current word.
    EXPECT_EQ(ReadBytes(out), "Search\nword00000\n");
    // Removes the install path again, so that later code does not find the stub.
    brambix::vcDeleteKeyValue(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath");
}

// A left click on a meaning selects its row, while a right click leaves the current row alone. The
// long box stays closed when the meaning fits in its own box.
TEST(ReviewForm, AMeaningClickMakesItsRowCurrentAndAShortMeaningOpensNoLongBox) {
    ReviewInstallation at = MakeReviewInstallation("form-meaning");
    WriteBookOfPages(at, "1b0", 7, 1);
    StudyBook("1b0", 0, {0});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    QTest::mouseClick(review->Box(Kind::Mean, 4), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(review->CurRow(), 4);
    EXPECT_EQ(review->CurWordText(), "word00004");
    // MeanWidth is filled in while painting, so without this grab the width checks below would
    // have nothing measured to compare.
    review->grab();  // the paint measures the meanings
    ASSERT_GT(review->MeanWidth(4), 0);
    ASSERT_LT(review->MeanWidth(4), review->Box(Kind::Mean, 4)->width() - 4);
    // Press and release are sent separately so that the long box can be checked while the button
    // is still held down.
    QTest::mousePress(review->Box(Kind::Mean, 4), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(review->LongMeaningBox()->isVisible());
    QTest::mouseRelease(review->Box(Kind::Mean, 4), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(review->Box(Kind::Mean, 6), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(review->CurRow(), 4) << "the right button selects no row";
}
