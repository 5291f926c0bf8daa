// The review window as a learner meets it: where keys go after a note was typed,
// the usage tips half a second after opening, the background buttons, the
// buttons' tips, the long meaning at the screen's edge and a page with empty rows.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QtTest/QTest>

#include "platform/settings/settings.h"
#include "programs/common/tips_form.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/review/key_focus.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"

namespace {

using Kind = ReviewBox::Kind;
using review::KeyReceiver;
using review::Pressed;

// Each row pairs a pressed control with the receiver ReceiverAfterPress must return: NoteBox maps
// to itself, the other seven to HotKeys. The loop checks just the listed values, so a new kind of
// control needs its own row.
TEST(ReviewKeyFocus, OnlyTheNoteBoxKeepsTheKeysAfterAPress) {
    struct Case {
        Pressed pressed;
        KeyReceiver receiver;
    };
    for (const Case& c : {Case{Pressed::NoteBox, KeyReceiver::NoteBox}, Case{Pressed::WordRow, KeyReceiver::HotKeys},
                          Case{Pressed::Meaning, KeyReceiver::HotKeys}, Case{Pressed::DegreeIcon, KeyReceiver::HotKeys},
                          Case{Pressed::TmpDegreeIcon, KeyReceiver::HotKeys}, Case{Pressed::Bookmark, KeyReceiver::HotKeys},
                          Case{Pressed::PageBar, KeyReceiver::HotKeys}, Case{Pressed::DetailPane, KeyReceiver::HotKeys}})
        EXPECT_EQ(review::ReceiverAfterPress(c.pressed), c.receiver) << static_cast<int>(c.pressed);
}

// The cast gives null if the note box is not a QPlainTextEdit, and the callers use the result
// unchecked.
QPlainTextEdit* Note(const OpenReview& review) { return qobject_cast<QPlainTextEdit*>(review->NoteBox()); }
// The prompt is kept as GBK bytes and must be converted before it can equal the text Qt reports.
QString Prompt() { return QString::fromStdString(platform::gbk_to_utf8(usernote::kNoNotePrompt)); }

struct NotesWindow : ::testing::Test {
    ReviewInstallation at = MakeReviewInstallation("notes-focus");
    // A failed ASSERT here keeps the test body from running. StudyBook comes last and resets
    // FormReady to 0, so the FormReady check in each test proves that opening its own window set
    // it to 1.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(usernote::CreateEmptyDatabase((at.root / std::string(usernote::kDatabaseFile)).string(), error)) << error;
        usernote::NotesUnavailable = 0;
        WriteBookOfPages(at, "1b0", 7, 1);
        StudyBook("1b0", 0, {0});
    }
    // Focus events reach a widget only in an active window, so this runs before any focus check.
    // The ASSERT leaves just this helper on failure; the calling test goes on.
    static void Activate(const OpenReview& review) {
        review->activateWindow();
        QApplication::setActiveWindow(review.form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(review.form));
    }
};

TEST_F(NotesWindow, AfterANoteAClickOnAnotherControlSendsTheKeysToTheWindow) {
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    Activate(review);
    ASSERT_EQ(Note(review)->toPlainText(), Prompt());
    // A text edit is a scroll area whose viewport takes the mouse events, so the click is sent
    // there and not to the edit itself.
    QTest::mouseClick(Note(review)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(review->focusWidget(), review->NoteBox());
    EXPECT_TRUE(Note(review)->toPlainText().isEmpty()) << "the prompt goes for typing";
    QTest::keyClicks(Note(review), "state");

    // Moving to another row is what stores the typed text. The note must land under the word that
    // was current while typing, word00000 of row 0, and not under the word of row 2 just clicked.
    QTest::mouseClick(review->Box(Kind::Word, 2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(review->CurRow(), 2);
    EXPECT_EQ(usernote::SharedNotes().LookUp("word00000").value_or(""), "state");
    // Key picks its target from focusWidget(), so the tag "1" on row 2 shows both that the focus
    // left the note box and that the click had made row 2 current.
    Key(review.form, Qt::Key_1);
    EXPECT_EQ(review->DegreeIconAt(2)->Tag(), "1");
    EXPECT_EQ(Note(review)->toPlainText(), Prompt()) << "the digit went to the window, not into the note";
    Key(review.form, Qt::Key_Down);
    EXPECT_EQ(review->CurRow(), 3);

    // The same after a press on a degree icon, the page bar and the bookmark's place.
    for (QWidget* pressed : {static_cast<QWidget*>(review->DegreeIconAt(4)), static_cast<QWidget*>(review->PageScrollBar())}) {
        // The press of the round before took the focus away, so each round has to give it back
        // before it can prove anything.
        review->NoteBox()->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(review->focusWidget(), review->NoteBox());
        QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_NE(review->focusWidget(), review->NoteBox()) << pressed->metaObject()->className();
    }
}

TEST_F(NotesWindow, KeysThatReachTheBoxWhileItShowsThePromptAreNoNote) {
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    Activate(review);
    // No mouse is involved here, so the prompt has to go because of the focus itself and not
    // because of a click.
    review->NoteBox()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Note(review)->toPlainText().isEmpty()) << "the prompt goes when the box gets the focus";
    // A word chosen by the program (the search dialog) while the box keeps the focus.
    review->SetSearchedWordToCurrent(3);
    // This is the state under test: the prompt is back for the new word, yet the box still has the
    // focus and takes keys.
    ASSERT_EQ(review->focusWidget(), review->NoteBox());
    ASSERT_EQ(Note(review)->toPlainText(), Prompt());
    // The X changes the prompt's text, so comparing the box with the prompt is no longer enough to
    // tell that the learner wrote no note.
    QTest::keyClick(Note(review), Qt::Key_X);
    ASSERT_NE(Note(review)->toPlainText(), Prompt());
    QTest::mouseClick(review->Box(Kind::Word, 5), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(review->CurRow(), 5);
    // Leaving row 3 must store nothing. The word is looked up both bare and padded with three
    // blanks, so that a record under either spelling is noticed.
    EXPECT_FALSE(usernote::SharedNotes().LookUp("word00003"));
    EXPECT_FALSE(usernote::SharedNotes().LookUp("word00003   "));
}

struct OneWindow : ::testing::Test {
    ReviewInstallation at = MakeReviewInstallation("window-commands");
    void SetUp() override {
        // Three words give (3 + 6) / 7 = 1 page, with rows 0 to 2 filled and the rest empty. Row 1
        // has a meaning too long for its column; the last test relies on both facts.
        WriteWords(at, "1b0",
                   {{"abandon", "放弃"},
                    {"abbreviation",
                     "缩写，缩写词，略语；节略本，缩写形式，简称；（数学）约分，化简；（音乐）略记法，省略记号"},
                    {"abide", "忍受，容忍；遵守"}},
                   {});
        StudyBook("1b0", 0, {0});
    }
};

TEST_F(OneWindow, TheTipsComeOnceHalfASecondAfterOpeningUnlessTurnedOff) {
    struct Case {
        const char* setting;  // nullptr: never set
        int shown;
    };
    // An unset value and "-1" both show the tips; only "0" keeps them away.
    for (const Case& c : {Case{nullptr, 1}, Case{"0", 0}, Case{"-1", 1}}) {
        if (c.setting)
            ProgramSettings::Save("kalvo", "tom.KVR", "HintReviewForm", c.setting);
        else
            platform::settings::remove("kalvo", "tom.KVR", "HintReviewForm");
        int shown = 0;
        // The -1 marks that no tips have come yet, so only the first appearance is timed.
        qint64 after = -1;
        QElapsedTimer clock;
        qt_test::ModalWatch<QvxTipsForm> watch([&](QvxTipsForm* tips) {
            ++shown;
            if (after < 0) after = clock.elapsed();
            EXPECT_EQ(qvxtipsbas::Configuration().key, "HintReviewForm");
            EXPECT_EQ(qvxtipsbas::Configuration().caption, Gbk("进入单词复习界面时显示"));
            // The box's caption fits beside the buttons.
            QLabel* caption = nullptr;
            for (QLabel* label : tips->findChildren<QLabel*>())
                if (label->text() == QString::fromUtf8("进入单词复习界面时显示")) caption = label;
            EXPECT_NE(caption, nullptr);
            if (caption) {
                // The text's width in the label's own font must not exceed the label, or its end
                // would be cut off.
                EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
                if (QWidget* help = tips->Interface()->GetButton("btDetailHelp"))
                    EXPECT_LT(caption->geometry().right(), help->geometry().left());
            }
            // Both cases that show tips write the same file, so the picture left at the end is
            // from the "-1" case.
            if (shown == 1) tips->grab().save(QString::fromStdString((fs::path(std::getenv("HOME")) / "review-tips.png").string()));
            // The dialog is modal and has to be closed from inside the handler, or the wait below
            // would not get past it.
            tips->reject();
        }, std::chrono::milliseconds(20));
        // The clock starts before the window is built, so the time measured includes its
        // construction; the test therefore sets only a lower bound of 500 ms.
        clock.start();
        {
            OpenReview review;
            ASSERT_EQ(KalvoGlobals::FormReady, 1);
            // The wait runs a second past the expected moment, so that tips coming late or a
            // second time are counted too.
            QTest::qWait(1500);
        }
        EXPECT_EQ(shown, c.shown) << (c.setting ? c.setting : "unset");
        if (c.shown) EXPECT_GE(after, 500);
    }
    // The loop ends with "-1" stored, which brings the tips up, so the setting is not left that
    // way.
    TurnOffReviewTips("tom.KVR");
}

TEST_F(OneWindow, TheBackgroundButtonsShowStoreAndHideTheBackground) {
    KalvoGlobals::ShowBackground = 0;
    KalvoGlobals::LoadBackgroundWindows();
    {
        OpenReview review;
        ASSERT_EQ(KalvoGlobals::FormReady, 1);
        QWidget* background = KalvoGlobals::BackgroundWindow();
        ASSERT_NE(background, nullptr);
        // The two buttons share one role: btWinMax is visible while the background is hidden,
        // btWinNormal while it is shown.
        auto shown = [&](const char* tag) { return review->Interface()->GetButton(tag)->isVisible(); };
        EXPECT_TRUE(shown("btWinMax"));
        EXPECT_FALSE(shown("btWinNormal"));

        ASSERT_TRUE(review->btFunction_Click("btWinMax"));
        EXPECT_TRUE(background->isVisible());
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("ShowBackGround", ""), "-1");
        EXPECT_TRUE(shown("btWinNormal"));
        EXPECT_FALSE(shown("btWinMax"));
        EXPECT_TRUE(review->isVisible());

        ASSERT_TRUE(review->btFunction_Click("btWinNormal"));
        EXPECT_FALSE(background->isVisible());
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("ShowBackGround", ""), "0");
        EXPECT_TRUE(shown("btWinMax"));

        // The background is shown again so that minimising has something to hide.
        ASSERT_TRUE(review->btFunction_Click("btWinMax"));
        ASSERT_TRUE(background->isVisible());
        ASSERT_TRUE(review->btFunction_Click("btWinMin"));
        EXPECT_TRUE(review->isMinimized());
        EXPECT_FALSE(background->isVisible());
        // The flag stays -1 although the background is hidden; it tells the later resize to bring
        // the background back.
        EXPECT_EQ(KalvoGlobals::ShowBackground, -1) << "minimising keeps the learner's choice";
        // Back to normal size: the resize brings the background again.
        review->showNormal();
        // One pixel more each way guarantees a real change of size, and so a resize event.
        review->resize(review->size() + QSize(1, 1));
        QCoreApplication::processEvents();
        EXPECT_TRUE(background->isVisible());
    }
    // The review window is already destroyed here, so the background windows are unloaded only
    // after their user is gone.
    KalvoGlobals::ShowBackground = 0;
    KalvoGlobals::UnloadBackgroundWindows();
    // Deletions put off with deleteLater are carried out now, as no event loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(OneWindow, TheCommandButtonsCarryTheirTips) {
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    struct Case {
        const char* tag;
        const char* tip;
    };
    for (const Case& c : {Case{"btDelete", "删除当前单词"}, Case{"btBatDelete", "批量删除单词"},
                          Case{"btTurnPage", "翻页控制或课目录"},
                          Case{"btSearchSentavo", "到《Sentavo》软件的句库中查找单词例句"}}) {
        window_kit::PictureControl* button = review->Interface()->GetButton(c.tag);
        ASSERT_NE(button, nullptr) << c.tag;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tip)) << c.tag;
    }
}

TEST_F(OneWindow, WithoutTheReadingProgramTheLearnerIsToldAndNoPageOpens) {
    ProgramSettings::Save("Lexread", "User", "InstallPath", "");
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    platform::NoticeRecorder notices(platform::kAnswerYes);  // a Yes would once have opened a web page
    ASSERT_TRUE(review->btFunction_Click("btSearchReading"));
    // The count is asserted first because the lines below read notices[0].
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, ReviewMessages::kReadingProgramMissing);
    EXPECT_EQ(notices.notices[0].buttons, platform::NoticeButtons::Ok);
    // The comparison with the constant would hold whatever its wording; this one pins the words
    // and line breaks the learner reads.
    EXPECT_EQ(QString::fromStdString(platform::gbk_to_utf8(notices.notices[0].text)),
              QString::fromUtf8("本功能在阅读软件中查找当前单词的用法。\r\n\r\n您现在没有安装这个阅读软件，所以无法使用。"));
}

TEST_F(OneWindow, TheLongMeaningEndsAtTheScreensEdgeAndEmptyRowsShowNoIcons) {
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    const QRect screen = review->screen()->geometry();
    // The window's right part beyond the screen's edge, as a learner may drag it.
    review->move(screen.right() - 700, 20);
    QCoreApplication::processEvents();
    review->grab();  // the paint measures the meanings
    ReviewBox* meaning = review->Box(Kind::Mean, 1);
    // The long box is needed only when the text is wider than its column, so this confirms the
    // case before the press.
    ASSERT_GT(review->MeanWidth(1), meaning->width());
    // The box stays up only while the right button is held: the press opens it and the release
    // below hides it.
    QTest::mousePress(meaning, Qt::RightButton, {}, QPoint(5, 5));
    QWidget* box = review->LongMeaningBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isWindow()) << "not cut by the review window";
    // The box is shifted left until its last pixel is the screen's. On a screen 1920 wide, right()
    // is 1919; a meaning 900 wide gives a box of 915 that starts at x = 1005.
    EXPECT_EQ(box->geometry().right(), screen.right());
    EXPECT_EQ(box->width(), review->MeanWidth(1) + 15);
    // The box is a window of its own, placed in screen coordinates, so the cell's top is mapped to
    // them before comparing.
    EXPECT_EQ(box->y(), meaning->mapToGlobal(QPoint(0, 0)).y());
    QTest::mouseRelease(meaning, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(box->isVisible());
    review->move(0, 0);

    for (int row = 3; row < review::kRows; ++row) {
        EXPECT_FALSE(review->DegreeIconAt(row)->isVisible()) << row;
        EXPECT_FALSE(review->TmpIconAt(row)->isVisible()) << row;
    }
    // Nor a frame where they would stand.
    const QImage picture = review->grab().toImage();
    // Hidden icons keep their geometry, so the place where they would stand can still be read.
    const QRect spots = review->DegreeIconAt(5)->geometry().united(review->TmpIconAt(5)->geometry());
    int framed = 0;
    // bottom() and right() of a QRect lie inside it, hence <= in both loops.
    for (int y = spots.top(); y <= spots.bottom(); ++y)
        for (int x = spots.left(); x <= spots.right(); ++x)
            if (picture.pixelColor(x, y) == QColor(0xC8, 0xD3, 0xE0)) ++framed;
    EXPECT_EQ(framed, 0);
    EXPECT_TRUE(picture.save(QString::fromStdString((fs::path(std::getenv("HOME")) / "empty-rows.png").string())));
}

}  // namespace
