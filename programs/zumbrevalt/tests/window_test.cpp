// The set-up window and the quiz window as the learner drives them: the record
// list, a completed quiz that comes back to a fresh list, the keys during the
// pause, the window manager's close as the stop, the short AutoTest window;
// and both windows on the demo installation, saved in the test's home
// ("setup_window.png" with both parts, "setup_window_autotest.png", "quiz_window.png").
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "demo/installation.h"
#include "platform/notify/recorder.h"
#include "programs/zumbrevalt/auto_test_form.h"
#include "programs/zumbrevalt/think_form.h"
#include "programs/zumbrevalt/tests/fixture.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/tables/skin_tables.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"

namespace {

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// Fills the global quiz state from which the set-up window works, so it has to run before the form
// is constructed. An empty book makes the form's load fail, as AnUnreadableBookEndsTheProgram
// uses; AutoTest runs without a book title.
void Prepare(QuizModes mode, const char* book) {
    Quiz().QuizMode = mode;
    Quiz().CurBook = book;
    Quiz().CurBookTitle = mode == QuizModes::AutoTest ? "" : Gbk("三级词汇");
}

// One record with two missed words is followed through a whole quiz: the first word is missed, the
// second known, then round 2 asks the first again. Only that word was missed, so the record of 1
// March gives way to one of 2 March that counts 1 word.
TEST(SetupWindow, ACompletedQuizComesBackToAFreshList) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("window-flow");
    WriteRecord("3b1", "三级词汇", 1, 9, 0, {0, 1});
    Prepare(QuizModes::TaskFile, "3b1");
    platform::NoticeRecorder recorder(platform::kAnswerYes);
    AutoTestForm form;
    ASSERT_TRUE(form.Loaded());
    form.show();
    ASSERT_EQ(form.RecordList()->topLevelItemCount(), 1);
    EXPECT_EQ(form.RecordList()->topLevelItem(0)->text(0), "2026.03.01");
    EXPECT_EQ(form.RecordList()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(form.LabelText("lbTotalWrong"), Screen(std::string(ZbMessages::kTotalHead) + "2" + std::string(ZbMessages::kTotalTail)));
    // The tick decides whether the record's words count for part 1: without it the 2 words drop to
    // 0, and ticking again must bring back exactly 2 rather than add to an old total.
    form.RecordList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(form.Core().Part1WordCount, 0);
    form.RecordList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(form.Core().Part1WordCount, 2);

    form.btStartTest_click();
    ThinkForm* quiz = form.QuizWindow();
    ASSERT_NE(quiz, nullptr);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(quiz->windowTitle(), "Zumbrevalt");
    // First word missed; D and F during its pause change nothing.
    QTest::keyClick(quiz, Qt::Key_F);
    ASSERT_TRUE(quiz->WaitTimer().isActive());
    EXPECT_FALSE(quiz->Interface()->GetButton("btKnow")->isEnabled());
    EXPECT_FALSE(quiz->Interface()->GetButton("btDonKnow")->isEnabled());
    const std::string first = quiz->Core().CurWord();
    QTest::keyClick(quiz, Qt::Key_D);
    // E would normally bring the stop question. The empty recorder shows that none was asked
    // during the pause.
    QTest::keyClick(quiz, Qt::Key_E);
    EXPECT_EQ(quiz->Core().CurWord(), first);
    EXPECT_TRUE(recorder.notices.empty());
    // The test ends the pause itself instead of waiting for it. The timer is stopped first, since
    // otherwise it could fire later and run timerWait_Timer a second time for the same answer.
    quiz->WaitTimer().stop();
    quiz->timerWait_Timer();
    // The second word: its meaning, then known at once.
    QTest::keyClick(quiz, Qt::Key_S);
    EXPECT_TRUE(quiz->Core().MeaningShown());
    QTest::keyClick(quiz, Qt::Key_D);
    EXPECT_FALSE(quiz->WaitTimer().isActive());
    // Round 2: the first word again, known.
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(quiz->Core().CurWord(), first);
    // The last answer is followed by its pause, so the quiz closes from timerWait_Timer rather
    // than from the key.
    QTest::keyClick(quiz, Qt::Key_D);
    quiz->WaitTimer().stop();
    quiz->timerWait_Timer();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.notices.back().text, ZbMessages::kQuizOverRecorded);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(form.RecordList()->topLevelItemCount(), 1) << "the re-tested record went, the new one came";
    EXPECT_EQ(form.RecordList()->topLevelItem(0)->text(0), "2026.03.02");
    EXPECT_EQ(form.RecordList()->topLevelItem(0)->text(2), Screen("1" + std::string(ZbMessages::kWordsMissed)));
}

// close() goes through ThinkForm::closeEvent, which asks the same stop question as the button and
// ignores the event on No; close() then returns false and the quiz goes on.
TEST(SetupWindow, TheWindowManagersCloseIsTheStop) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("window-close");
    WriteRecord("3b1", "三级词汇", 1, 9, 0, {0, 1});
    Prepare(QuizModes::TaskFile, "3b1");
    AutoTestForm form;
    ASSERT_TRUE(form.Loaded());
    form.show();
    form.btStartTest_click();
    ThinkForm* quiz = form.QuizWindow();
    ASSERT_NE(quiz, nullptr);
    QTest::keyClick(quiz, Qt::Key_F);
    quiz->WaitTimer().stop();
    quiz->timerWait_Timer();
    {
        // The inner scope ends this recorder before the Yes recorder below is made, so each one
        // counts only the notices of its own close.
        platform::NoticeRecorder no(platform::kAnswerNo);
        EXPECT_FALSE(quiz->close());
        ASSERT_EQ(no.notices.size(), 1u);
        EXPECT_EQ(no.notices[0].text, ZbMessages::kStopQuestion);
    }
    platform::NoticeRecorder yes(platform::kAnswerYes);
    EXPECT_TRUE(quiz->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(yes.notices.size(), 1u) << "no closing message after a stop";
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(RecordFiles(made).size(), 1u) << "the record stays, nothing new";
    // A quiz window that goes with the program, without an unload, records nothing either.
    {
        // The form is destroyed at the closing brace with its quiz still open. The quiz never gets
        // a close event, so ThinkForm's destructor abandons it instead of finishing it, and the
        // miss made here must leave no file.
        AutoTestForm ending;
        ending.btStartTest_click();
        ASSERT_NE(ending.QuizWindow(), nullptr);
        QTest::keyClick(ending.QuizWindow(), Qt::Key_F);
        ending.QuizWindow()->WaitTimer().stop();
        ending.QuizWindow()->timerWait_Timer();
    }
    EXPECT_EQ(RecordFiles(made).size(), 1u);
}

// One due record with a single word lets one known answer finish the quiz. Nothing was missed, so
// the old record goes and no new one is written, and the set-up window unloads instead of coming
// back with a fresh list as it does in TaskFile mode.
TEST(SetupWindow, AutoTestShowsPartOneOnlyAndEndsAfterItsQuiz) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("window-auto");
    WriteRecord("3b1", "三级词汇", 1, 9, 0, {2});
    Prepare(QuizModes::AutoTest, "3b1");
    platform::NoticeRecorder recorder;
    AutoTestForm form;
    ASSERT_TRUE(form.Loaded());
    bool ended = false;
    QObject::connect(&form, &AutoTestForm::Unloaded, [&ended] { ended = true; });
    form.show();
    EXPECT_EQ(form.height(), window_kit::kAutoTestHeight);
    // The launcher's picture, and the Part1 box shown and ticked inside the short window.
    auto* launcher = form.findChild<window_kit::PictureControl*>(QStringLiteral("imgHalcyrn"));
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->isVisible());
    QWidget* part1 = window_kit::controlByIndex(&form, "ImgCheckbox", 0);
    ASSERT_NE(part1, nullptr);
    EXPECT_TRUE(part1->isVisible());
    // The lower edge must lie above kAutoTestLineTop; isVisible() alone would also hold for a
    // control that the short window cuts off.
    EXPECT_LT(part1->geometry().bottom(), window_kit::kAutoTestLineTop);
    EXPECT_TRUE(form.Checkboxes()->IsSelected("Part1"));
    EXPECT_EQ(form.RecordList()->objectName(), "lsvTestRecForAuto");
    EXPECT_EQ(form.LabelText("lbPart1"), Screen(ZbMessages::kPart1Auto));
    EXPECT_FALSE(form.Interface()->GetButton("btSelectDate")->isVisible());
    EXPECT_LT(form.Interface()->GetButton("btStartTest")->geometry().bottom(), form.height());
    form.btStartTest_click();
    ASSERT_NE(form.QuizWindow(), nullptr);
    QTest::keyClick(form.QuizWindow(), Qt::Key_D);
    form.QuizWindow()->WaitTimer().stop();
    form.QuizWindow()->timerWait_Timer();
    // Checked without processEvents, so the unload has to reach the form within the timer call
    // itself, through close, Unload and the hand-back.
    EXPECT_TRUE(ended);
    EXPECT_TRUE(RecordFiles(made).empty()) << "the only due record was re-tested and all known";

    // A stopped quiz ends the program too, and the due record stays.
    WriteRecord("3b1", "三级词汇", 1, 9, 0, {2});
    AutoTestForm again;
    bool again_ended = false;
    QObject::connect(&again, &AutoTestForm::Unloaded, [&again_ended] { again_ended = true; });
    again.show();
    again.btStartTest_click();
    ASSERT_NE(again.QuizWindow(), nullptr);
    platform::NoticeRecorder yes(platform::kAnswerYes);
    QTest::keyClick(again.QuizWindow(), Qt::Key_E);
    EXPECT_TRUE(again_ended);
    EXPECT_EQ(RecordFiles(made).size(), 1u);
}

// The message comes while the form is being constructed, so the recorder has to exist first.
// Loaded() is the check to make before a form is shown.
TEST(SetupWindow, AnUnreadableBookEndsTheProgram) {
    Application();
    MakeQuizInstallation("window-nobook");
    Prepare(QuizModes::TaskFile, "");
    platform::NoticeRecorder recorder;
    AutoTestForm form;
    EXPECT_FALSE(form.Loaded());
    ASSERT_FALSE(recorder.notices.empty());
    EXPECT_EQ(recorder.notices.back().text, ZbMessages::kDataUnreadable);
}

// Builds a demo installation with 40 fixture words, gives the learner due pages and two records,
// and drives both windows for pictures. It needs a skin folder from the environment and is skipped
// without one.
TEST(SetupWindow, PicturesOnTheDemoInstallation) {
    Application();
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    if (!skin) GTEST_SKIP() << "KALVO_DEFAULT_SKIN_DIR is not set";
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "installations" / "demo";
    demo::BuildOptions options;
    options.target = root.string();
    options.fixture_words = 40;
    options.skin = skin;
    if (const char* fonts = std::getenv("KALVO_FONTS_DIR")) options.fonts = fonts;
    demo::BuildSummary summary;
    std::string error;
    ASSERT_TRUE(demo::build_installation(options, summary, error)) << error;
    // KALVO_HOME, the skin root, the working folder, the fixed clock and the quiz state all belong
    // to the process, so they are set before the first form is built; the skin root and the font
    // are given back at the end.
    setenv("KALVO_HOME", root.c_str(), 1);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    const int font = QFontDatabase::addApplicationFont(QString::fromStdString((root / "font" / "qvxlunprn.ttf").string()));
    fs::create_directories(root / "ann.kvr");
    for (const auto& entry : fs::directory_iterator(root / "ann.kvr"))
        if (entry.path().extension() == ".tes") fs::remove(entry.path());  // an earlier run's
    fs::current_path(root / "ann.kvr");
    cmKalvoCommon::SetUserFolder("ann.kvr");
    comInterface::SetCaptionTexts(ZbMessages::kNormalCaption, ZbMessages::kDialogCaption);
    platform::set_fixed_now(At(2, 15, 59));
    Quiz() = QuizState{};
    Quiz().LearnerName = "ann";
    Quiz().UserFolder = "ann.kvr";
    Quiz().AudioReady = 1;
    Quiz().SpeechReady = true;
    {
        // Two pages of the book due today, for part 2.
        const int T = DayOf(2);
        fixtures::LearnerBook records;
        // The book file is taken as four bytes a word, so its size gives the word count. The tags
        // then cycle through six values by w % 6: word 5 gets 5, word 6 gets 0 again.
        const auto words = static_cast<int>(fs::file_size(root / "bdclib" / "1b0") / 4);
        for (int w = 0; w < words; ++w) records.tags.push_back(static_cast<caddock::WordTag>(w % 6));
        records.pages = {fixtures::learned_page(T), fixtures::learned_page(T, {T}), fixtures::learned_page(T - 3)};
        ASSERT_TRUE(fixtures::write_learner_book((root / "ann.kvr").string(), "1b0", records));
    }
    WriteRecord("1b0", "四级词汇", 1, 9, 5, {0, 3, 5});
    WriteRecord("1b0", "四级词汇", 2, 8, 30, {7, 9});
    platform::NoticeRecorder recorder;
    // TaskFile comes first and opens a quiz that is left unfinished when its form is destroyed, so
    // it records nothing and AutoTest finds the same two records.
    for (const QuizModes mode : {QuizModes::TaskFile, QuizModes::AutoTest}) {
        Quiz().QuizMode = mode;
        Quiz().CurBook = "1b0";
        Quiz().CurBookTitle = mode == QuizModes::AutoTest ? "" : Gbk("四级词汇");
        AutoTestForm form;
        ASSERT_TRUE(form.Loaded());
        form.show();
        if (mode == QuizModes::TaskFile) {
            form.RecordList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            EXPECT_EQ(form.LabelText("lbTotal"), QString::fromUtf8("共 14 词"));
        }
        QCoreApplication::processEvents();
        const char* name = mode == QuizModes::AutoTest ? "setup_window_autotest.png" : "setup_window.png";
        EXPECT_TRUE(form.grab().toImage().save(QString::fromStdString((home / name).string())));
        if (mode == QuizModes::AutoTest) continue;
        form.btStartTest_click();
        ThinkForm* quiz = form.QuizWindow();
        ASSERT_NE(quiz, nullptr);
        QTest::keyClick(quiz, Qt::Key_F);  // the meaning in dark red, during its pause
        QCoreApplication::processEvents();
        EXPECT_TRUE(quiz->grab().toImage().save(QString::fromStdString((home / "quiz_window.png").string())));
        quiz->WaitTimer().stop();
        quiz->timerWait_Timer();
        QTest::keyClick(quiz, Qt::Key_S);
        QCoreApplication::processEvents();
        EXPECT_TRUE(quiz->grab().toImage().save(QString::fromStdString((home / "quiz_window_meaning.png").string())));
        // A meaning of two lines shows whole above the buttons.
        auto* meaning = qobject_cast<QLabel*>(window_kit::controlByIndex(quiz, "lbMean", 0));
        ASSERT_NE(meaning, nullptr);
        // Set on the label directly, past the quiz, so the layout is tested with a long text
        // whatever the book holds.
        meaning->setText(QString::fromUtf8("adv. 进入, 朝里, 在里面, 在屋里; prep. 在…里, 在…中, 在…期间, 以…方式, 穿着, 用…语言; "
                                           "adj. 在里面的, 时髦的"));
        QCoreApplication::processEvents();
        // A height above one line spacing proves that the text wraps; the next two checks then
        // prove that the wrapped text fits the label and that the label ends above the answer
        // buttons.
        EXPECT_GT(meaning->heightForWidth(meaning->width()), QFontMetrics(meaning->font()).lineSpacing()) << "two lines";
        EXPECT_LE(meaning->heightForWidth(meaning->width()), meaning->height()) << "the second line is cut";
        EXPECT_LE(meaning->geometry().bottom(), quiz->Interface()->GetButton("btKnow")->y());
        EXPECT_TRUE(quiz->grab().toImage().save(QString::fromStdString((home / "quiz_window_two_lines.png").string())));
    }
    if (font >= 0) QFontDatabase::removeApplicationFont(font);
    window_kit::SetSkinRoot("");
}

}  // namespace
