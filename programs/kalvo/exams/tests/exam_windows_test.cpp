// The test's windows on small books: the set-up's checks and mode switch, the
// test pages' paging and choosing, the results with the mistakes notebook, the
// filter and the drop onto the notebook icon. Pictures of the four windows go
// under the test's home ("exams/*.png").
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest/QTest>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "platform/settings/settings.h"
#include "programs/common/functions.h"
#include "learning-data/caddock/records/book_library.h"
#include "programs/kalvo/exams/exam_forms.h"
#include "programs/kalvo/exams/exam_messages.h"
#include "programs/kalvo/review/single_digest_form.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "window-kit/control_identity.h"

namespace {

namespace M = ExamMessages;
namespace T = KalvoTestMain;

fs::path Pictures() {
    const fs::path folder = fs::path(std::getenv("HOME")) / "exams";
    fs::create_directories(folder);
    return folder;
}

void Save(QWidget* window, const char* name) {
    // A picture that cannot be saved is recorded as a failure, but the test carries on with its
    // other checks.
    EXPECT_TRUE(window->grab().save(QString::fromStdString((Pictures() / name).string())));
}

// `count` words of the classes noun, verb, adjective in turn, with meanings.
std::vector<std::pair<std::string, std::string>> Words(int count) {
    // The classes repeat every three entries, so twelve words hold exactly four of each class,
    // just enough to fill a question's four boxes from the asked word's own class. From the
    // thirteenth word on the meanings repeat, while the words themselves still differ by number.
    static const char* const meanings[] = {"n. 苹果；果实", "v. 放弃；抛弃",   "a. 绝对的；完全的", "n. 能力；才能",
                                           "v. 吸收；吸引", "a. 抽象的",       "n. 学院；学会",     "v. 接受；认可",
                                           "a. 缺席的",     "n. 事故；意外",   "v. 完成；实现",     "a. 准确的"};
    std::vector<std::pair<std::string, std::string>> words;
    for (int i = 0; i < count; ++i) words.push_back({"word" + std::to_string(100 + i), meanings[i % 12]});
    return words;
}

// The book index of "b1" in the globals and questions 0 to count - 1.
void Questions(int count) {
    caddock::vcOpenBookIdxAndReturnNum("b1");
    // The array is sized from the count that the index reports, because the read fills an array
    // that already has its length.
    T::TestBookIndex.assign(static_cast<std::size_t>(caddock::vcOpenBookIdxAndReturnNum("b1")), 0);
    caddock::vcReadBookIndex(T::TestBookIndex);
    caddock::vcCloseBookIdx();
    T::TestBookWordCount = static_cast<std::int32_t>(T::TestBookIndex.size());
    // Word numbers follow the book's order, so question i asks for TestBookIndex[i]. The checks on
    // filtered results rely on this.
    T::TestWords.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) T::TestWords[static_cast<std::size_t>(i)] = i;
    T::QuestionCount = count;
    // The globals outlive each test, so the direction is set here rather than taken over from
    // whatever ran before.
    T::ChineseToEnglish = 0;
}

QString Label(QWidget* form, const char* name) {
    // A control that is missing or is not a label gives an empty string, so a wrong name shows up
    // as a failed comparison instead of a crash.
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(form, name, 0));
    return label ? label->text() : QString();
}

// The blocks share one book and one set of globals and run in order: the chooser first, then the
// set-up refused for too few words, then accepted for the whole book, and at last cancelled.
// TestKind is checked after each stage, since accepting keeps it at 1 and cancelling sets it to 0.
TEST(ExamWindows, SetUpChecksTheQuestionsAndSwitchesModes) {
    const ReviewInstallation at = MakeReviewInstallation("setup");
    Application();
    WriteWords(at, "b1", Words(50), {});
    StudyBook("b1", 0);
    // Never learned: the group at the strip's word, cut at the book's end: 7 words.
    platform::settings::save("orvenda7", "BdcSettings", "b1StartWordNo", " 43");
    KalvoGlobals::TestKind = 1;
    platform::NoticeRecorder notices;
    {
        TestModeForm mode;
        EXPECT_EQ(mode.Chosen(), "Selection");
        mode.btOk_click();
        EXPECT_EQ(KalvoGlobals::TestKind, 1);
        Save(&mode, "TestModeForm.png");
    }
    {
        // The recall quiz of a book never learned: the notice, and the chooser stays.
        TestModeForm mode;
        mode.show();
        mode.ChooseMode("ThinkMean");
        QString told;
        // Has to be arranged before btOk_click, which does not return while the notice is open.
        // The callback reads the notice's labels and then presses its OK by slot name, as the box
        // is known here only as a QWidget; without that press the test would hang.
        WhenModal([&](QWidget* box) {
            for (QLabel* label : box->findChildren<QLabel*>()) told += label->text();
            QMetaObject::invokeMethod(box, "btOk_click");
        });
        mode.btOk_click();
        EXPECT_TRUE(told.contains(QString::fromUtf8("本书没有学过，不能用Zumbrevalt测验。")));
        EXPECT_TRUE(mode.isVisible());
        EXPECT_EQ(KalvoGlobals::TestKind, 1);
    }
    int selector_runs = 0;
    TestMainForm form([&](int, const std::string&, const std::string&, const std::string&) { ++selector_runs; });
    ASSERT_TRUE(form.Ready());
    // Words 43 to 49 are the seven that remain of the 50-word book, and they lie in one group, so
    // the range text names the same group twice.
    EXPECT_EQ(T::QuestionCount, 7);
    EXPECT_EQ(form.LabelText("lbQtNum"), QString::fromUtf8("题目数量：7"));
    EXPECT_EQ(form.LabelText("lbRange"), QString::fromUtf8("第2组到第2组"));
    form.show();
    Save(&form, "TestMainForm.png");
    form.btBegin_Click();
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(notices.notices.empty());
    EXPECT_EQ(notices.notices.back().text, M::kTooFew);
    // A refused Begin must leave the set-up open so that the learner can change the range.
    EXPECT_TRUE(form.isVisible());

    form.ChooseRangeMode("RangeRandom");
    form.CountBox()->setCurrentIndex(7);  // "全部"
    // Switching to the whole book while the box stands at the entry for all words moves it to
    // "80". A numeric choice survives the switch in both directions, as the "150" below shows.
    form.ChooseRangeMode("WholeBook");
    EXPECT_EQ(form.CountBox()->currentText(), "80");
    EXPECT_TRUE(form.CountBox()->isVisible());
    // The degree boxes do not apply to the whole book, so they give way to the lbWholeBook label.
    EXPECT_FALSE(form.MinBox()->isVisible());
    EXPECT_TRUE(window_kit::controlByIndex(&form, "lbWholeBook", 0)->isVisible());
    Save(&form, "TestMainForm-whole-book.png");
    form.CountBox()->setCurrentIndex(5);  // "150" stays
    form.ChooseRangeMode("RangeRandom");
    EXPECT_EQ(form.CountBox()->currentText(), "150");
    form.ChooseRangeMode("WholeBook");
    // The entry for all words can still be picked by hand after the switch. Begin then takes all
    // 50 words of the book, although the range held only 7.
    form.CountBox()->setCurrentIndex(7);
    form.btBegin_Click();
    EXPECT_EQ(T::QuestionCount, 50);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(KalvoGlobals::TestKind, 1);

    TestMainForm again([](int, const std::string&, const std::string&, const std::string&) {});
    again.btCancel_click();
    // Cancelling clears the shared state that the set-up filled: the kind goes back to 0 and the
    // word list is emptied.
    EXPECT_EQ(KalvoGlobals::TestKind, 0);
    EXPECT_TRUE(T::TestWords.empty());
}

TEST(ExamWindows, TheCountReadsWholeBesideItsBox) {
    const ReviewInstallation at = MakeReviewInstallation("count");
    Application();
    WriteWords(at, "b1", Words(12), {});
    StudyBook("b1", 0);
    KalvoGlobals::TestKind = 1;
    TestMainForm form([](int, const std::string&, const std::string&, const std::string&) {});
    ASSERT_TRUE(form.Ready());
    form.show();
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(&form, "lbQtNum", 0));
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics = label->fontMetrics();
    // The x position where the digits start, measured in the label's own font so that the check
    // holds for whichever font the skin gives.
    const int head_end = label->x() + metrics.horizontalAdvance(QString::fromUtf8("题目数量："));
    // One, two and three digits, since the number's width decides whether it fits the label and
    // whether the box covers it.
    for (int count : {5, 35, 120}) {
        // The count is written straight into the global; switching the mode afterwards makes the
        // form show it.
        T::QuestionCount = count;
        form.ChooseRangeMode("RangeAll");
        const QString text = QString::fromUtf8("题目数量：") + QString::number(count);
        EXPECT_EQ(label->text(), text);
        EXPECT_FALSE(form.CountBox()->isVisible());
        EXPECT_LE(metrics.horizontalAdvance(text), label->width()) << count;
        Save(&form, ("TestMainForm-count-" + std::to_string(count) + ".png").c_str());
        // The box over the number part: the head beside it, no digit beside its right.
        form.ChooseRangeMode("RangeRandom");
        const QRect box = form.CountBox()->geometry();
        // The box must start at most 2 pixels after the caption and reach at least to the end of
        // the last digit. A box further left would hide the caption, and a narrower one would let
        // part of the old number show beside it.
        EXPECT_GE(box.left(), head_end) << count;
        EXPECT_LE(box.left(), head_end + 2) << count;
        EXPECT_GE(box.right(), label->x() + metrics.horizontalAdvance(text)) << count;
        // childAt gives the innermost visible widget at that point, which may be a part inside the
        // combo box, so a descendant of the box is accepted too.
        QWidget* top = form.childAt(box.center());
        EXPECT_TRUE(top == form.CountBox() || form.CountBox()->isAncestorOf(top)) << "the box lies over the label";
        Save(&form, ("TestMainForm-count-" + std::to_string(count) + "-random.png").c_str());
    }
    form.btCancel_click();
}

TEST(ExamWindows, TestPagesAndChoosing) {
    const ReviewInstallation at = MakeReviewInstallation("pages");
    Application();
    WriteWords(at, "b1", Words(12), {});
    StudyBook("b1", 0);
    struct Case {
        int questions, pages;
    } const cases[] = {{9, 3}, {8, 2}};
    // Nine questions at four a page leave one on a third page, while eight fill two pages exactly
    // and must not add an empty one.
    for (const Case& c : cases) {
        Questions(c.questions);
        // QPointer turns null when the form is deleted, so a form that destroys itself leaves no
        // dangling pointer here.
        QPointer<eTestForm> form = eTestForm::Load();
        ASSERT_TRUE(form);
        form->show();
        EXPECT_EQ(form->PageCount(), c.pages);
        EXPECT_EQ(Label(form, "pnTotal"), QString::fromUtf8("共  %1 题").arg(c.questions));
        if (c.questions == 9) Save(form, "eTestForm.png");
        // Pages count from 0, so pages - 1 clicks lead to the last one, where the next button must
        // be off.
        for (int page = 1; page < c.pages; ++page) {
            EXPECT_TRUE(form->NextPageEnabled());
            form->btNextPage_click();
        }
        EXPECT_FALSE(form->NextPageEnabled());
        EXPECT_EQ(form->CurPage(), c.pages - 1);
        if (c.questions == 9) {
            // The last page of nine shows question 8 in its first row. The other three rows have
            // no text, and their boxes, 4 to 15, hold -1.
            EXPECT_FALSE(form->QuestionText(0).isEmpty());
            for (int q = 1; q < 4; ++q) EXPECT_TRUE(form->QuestionText(q).isEmpty());
            for (int i = 4; i < 16; ++i) EXPECT_EQ(T::PageChoices[static_cast<std::size_t>(i)], -1);
            // A right click chooses and moves the text 96 to the left.
            QTest::mouseClick(form->Box(2), Qt::RightButton, {}, QPoint(5, 5));
            // Box 2 belongs to row 0 of page 2, which is answer 2 * 4 + 0 = 8. The right choice
            // can sit in any of the four boxes, so the expected mark is worked out from what box 2
            // holds.
            EXPECT_EQ(T::Answers[8].chosen, T::PageChoices[2]);
            EXPECT_EQ(T::Answers[8].correct, T::PageChoices[2] == T::Answers[8].asked ? 1 : 0);
            std::set<int> choices(T::PageChoices.begin(), T::PageChoices.begin() + 4);
            EXPECT_EQ(choices.size(), 4u);
            EXPECT_TRUE(choices.count(T::Answers[8].asked));
        }
        form->btCancel_click();
        // The answers are checked after the events queued by the cancel have run.
        QApplication::processEvents();
        EXPECT_TRUE(T::Answers.empty());
    }
}

TEST(ExamWindows, DoneOnTheFirstPageCountsEveryQuestionWrong) {
    const ReviewInstallation at = MakeReviewInstallation("done");
    Application();
    WriteWords(at, "b1", Words(12), {});
    StudyBook("b1", 0);
    Questions(8);
    QPointer<eTestForm> form = eTestForm::Load();
    ASSERT_TRUE(form);
    form->show();
    // The second page has not been opened, yet its four questions count as wrong too: all eight
    // are scored and all eight go to the notebook.
    form->btDone_click();
    ResultForm* results = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<ResultForm*>(window)) results = r;
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->Right(), 0);
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 8);
    EXPECT_EQ(Label(results, "lbMsg"), QString::fromUtf8("共 8 题 |  答对 0 题 |  分 数 :0"));
    results->btEnd_click();
    // Ending the results also ends the test pages behind them. Two passes over the event queue
    // come before the check, so that work queued during the first pass is run as well.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull()) << "the test pages end with their results";
    EXPECT_TRUE(T::Answers.empty());
}

TEST(ExamWindows, ResultsFilterAndDrop) {
    const ReviewInstallation at = MakeReviewInstallation("results");
    Application();
    WriteWords(at, "b1", Words(25), {});
    StudyBook("b1", 0);
    platform::NoticeRecorder notices;
    {
        Questions(25);
        // No test pages run in this block, so the state that the results read is laid out by hand:
        // the questions, the open book library and the answers.
        ASSERT_GT(caddock::vcOpenBookLib("b1"), 0);
        T::Answers = exams::NewAnswers();
        // Each question first chooses its own word, then 4, 13 and 21 are changed to the word of
        // question 0, which is wrong for them. That leaves 25 - 3 = 22 right.
        for (auto& answer : T::Answers) exams::Choose(answer, answer.asked);
        for (int wrong : {4, 13, 21}) exams::Choose(T::Answers[static_cast<std::size_t>(wrong)], T::Answers[0].asked);
        ResultForm results;
        results.show();
        EXPECT_EQ(results.Right(), 22);
        // Ten rows a page make three pages of 25 answers, the last with five rows. The page bar
        // counts from 0, so its maximum is 2.
        EXPECT_EQ(results.PageCount(), 3);
        EXPECT_EQ(results.PageBar()->maximum(), 2);
        // The mistakes are in the notebook before the filter is used.
        EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 3);
        results.OnlyWrongAnswers();
        EXPECT_EQ(results.PageCount(), 1);
        for (int row = 0; row < 10; ++row) EXPECT_EQ(results.RowDraggable(row), row < 3) << row;
        // The filter rewrites T::Answers itself, so question 21 is now in place 2 and place 3 is
        // empty. Rows without an answer must not be draggable, as they have no word to drop.
        EXPECT_EQ(T::Answers[2].asked, T::TestBookIndex[21]);
        EXPECT_EQ(T::Answers[3].asked, -1);
        Save(&results, "ResultForm-wrong-only.png");

        // The drop of row 1's word opens the save-one-word dialog with its texts.
        std::string word, meaning;
        caddock::vcGetEnglishWordFromBook(T::Answers[1].asked, word);
        caddock::vcGetExplainFromBook(T::Answers[1].asked, meaning);
        bool opened = false;
        // Arranged before the drop is sent, because the dialog opens and closes inside that call.
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<SingleDigestForm*>(modal);
            // A fatal assertion in here leaves only the callback, so the opened flag is what tells
            // the test that the dialog was reached and checked.
            ASSERT_NE(dialog, nullptr);
            auto* shown = qobject_cast<QLabel*>(window_kit::controlByIndex(dialog, "lbWord", 0));
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->text().contains(QString::fromStdString(comFunctions::CutAtNul(word))));
            Save(dialog, "SingleDigestForm-dropped.png");
            opened = true;
            dialog->close();
        });
        QMimeData mime;
        // The payload is the row number as text. Row 1 is read after the filter, so it stands for
        // Answers[1], the word of question 13.
        mime.setData("application/x-kalvo-result-row", "1");
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Qt sends a drop after an accepted drag enter, so the notebook icon is tested with the
        // same sequence.
        QApplication::sendEvent(results.Notebook(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QApplication::sendEvent(results.Notebook(), &drop);
        EXPECT_TRUE(opened);
    }
    {
        Questions(10);
        // The second round starts from fresh questions and answers, as the first one left the
        // filtered list in the globals.
        ASSERT_GT(caddock::vcOpenBookLib("b1"), 0);
        T::Answers = exams::NewAnswers();
        for (int i = 0; i < 10; ++i) exams::Choose(T::Answers[static_cast<std::size_t>(i)], T::Answers[static_cast<std::size_t>(i)].asked);
        ResultForm results;
        results.show();
        EXPECT_EQ(results.Summary(), QString::fromUtf8("共 10 题 |  答对 10 题 |  分 数 :100"));
        // Ten answers fill one page exactly, so there is nothing to scroll to.
        EXPECT_EQ(results.PageBar()->maximum(), 0);
        Save(&results, "ResultForm.png");
        results.OnlyWrongAnswers();
        // With nothing to filter, the learner gets a notice.
        ASSERT_FALSE(notices.notices.empty());
        EXPECT_EQ(notices.notices.back().text, M::kNoWrongAnswers);
    }
}

}  // namespace
