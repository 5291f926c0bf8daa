// The page selector window offscreen over the small installation: ticks by the
// learner and by the batch buttons, the highlight of overdue pages, the
// confirm, the restore question, the preview labels; and a picture of it.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QTreeWidget>

#include "platform/notify/recorder.h"
#include "platform/text/gbk.h"
#include "programs/common/selector/select_date_form.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/tests/selector_fixture.h"
#include "programs/common/selector/tests/selector_window_fixture.h"

namespace {

using namespace selector_test;
namespace Messages = SelectorMessages;
// Drives the real form through its click handlers and list items, then checks the labels, the
// notices and the selection file it leaves behind. Each test calls Open with crafted page records,
// which writes them to disk, loads a PageSelection from them and builds the form over that
// selection. Ticks made on list items must reach the selection, since the marked count and the
// written file are checked against them. Modal questions are answered by a NoticeRecorder that has
// to exist before the click.
class SelectDateWindow : public ::testing::Test {
protected:
    Installation installation{"window"};
    std::unique_ptr<SelectorMain::PageSelection> selection;
    // Declared after the selection it is built over, so it is destroyed first; the installation's
    // folders go last.
    std::unique_ptr<SelectorMain::SelectDateForm> form;

    void Open(std::vector<caddock::PageTag> pages, const char* host = "kalvo") {
        installation.WritePages(pages);
        SelectorMain::SelectorRequest request = Request("NormalManual", host);
        // Lists never-learned pages too; the -1 that Request sets would leave them out, and row
        // numbers would no longer match page numbers.
        request.learned_only = 0;
        selection = std::make_unique<SelectorMain::PageSelection>(request, caddock::kDefaultReviewIntervals);
        ASSERT_TRUE(selection->Load());
        form = std::make_unique<SelectorMain::SelectDateForm>(*selection);
        form->show();
    }
    QTreeWidgetItem* Row(int i) { return form->List()->topLevelItem(i); }
};

TEST_F(SelectDateWindow, ListsThePagesWithTheirStatus) {
    // With a first interval of 0 days, a page learned today is due today, and one learned three
    // days ago without a review is overdue.
    Open({fixtures::learned_page(T), fixtures::learned_page(T - 3), fixtures::learned_page(T, {T}), Unlearned()});
    ASSERT_EQ(form->List()->topLevelItemCount(), 4);
    EXPECT_EQ(Row(0)->text(4), Utf(Messages::kDue));
    EXPECT_EQ(Row(1)->text(4), Utf(Messages::kOverdue));
    EXPECT_EQ(Row(2)->text(4), Utf(Messages::kJustReviewed));
    EXPECT_EQ(Row(3)->text(1), Utf(Messages::kNeverLearned));
    // The caption writes the day as month-day-year, unlike the year.month.day of the preview
    // labels.
    EXPECT_EQ(form->windowTitle(), Utf(std::string(Messages::kCaptionPrefix)) + "03-15-2023");
    EXPECT_EQ(LabelText(form.get(), "pnSelectedPages"), Utf("\xB9\xB2\xB1\xEA\xBC\xC7\xC1\xCB 0 \xD2\xB3"));
    // The first row is previewed at load.
    EXPECT_EQ(LabelText(form.get(), "lbPreviewWord", 0), "word00000");
    EXPECT_EQ(LabelText(form.get(), "lbForgetDay", 0), "1. 2023.03.15");
}

TEST_F(SelectDateWindow, TicksHighlightsAndConfirm) {
    Open({fixtures::learned_page(T), fixtures::learned_page(T - 3), fixtures::learned_page(T, {T}), Unlearned()});
    Row(3)->setCheckState(0, Qt::Checked);  // the learner ticks the new page
    EXPECT_EQ(form->MarkedCount(), 1);
    EXPECT_TRUE(LabelText(form.get(), "pnSelectedPages").contains(" 1 "));

    form->btSelTodayAdd_Click();  // highlight the overdue pages
    EXPECT_FALSE(Row(0)->isSelected());
    EXPECT_TRUE(Row(1)->isSelected());
    form->btBatMark_Click();
    form->btBatMark_Click();  // a ticked row is not counted twice
    // Two pages: row 3 ticked by hand and row 1 ticked by the batch button.
    EXPECT_EQ(form->MarkedCount(), 2);
    EXPECT_EQ(Row(1)->checkState(0), Qt::Checked);
    EXPECT_TRUE(LabelText(form.get(), "pnSelectedPages").contains(" 2 "));

    form->btOk_click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The file holds page numbers counted from 0 in page order, not in the order of ticking: row 3
    // was ticked first.
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{1, 3}));
}

TEST_F(SelectDateWindow, ConfirmWithoutTicksStaysOpen) {
    Open({fixtures::learned_page(T)});
    // Catches the notice, so its text can be checked.
    platform::NoticeRecorder recorder;
    form->btOk_click();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, Messages::kNothingMarked);
    EXPECT_FALSE(installation.HasResult());
}

TEST_F(SelectDateWindow, RestoreAsksFirstAndRemovesTheRows) {
    Open({fixtures::learned_page(T - 1), fixtures::learned_page(T - 2)});
    Row(0)->setCheckState(0, Qt::Checked);
    {
        // Answers the restore question with no. The inner scope ends this recorder before the one
        // that answers yes is set up.
        platform::NoticeRecorder says_no(platform::kAnswerNo);
        form->btRestore_Click();
        EXPECT_EQ(says_no.notices.size(), 1u);
        EXPECT_EQ(form->List()->topLevelItemCount(), 2);
    }
    platform::NoticeRecorder says_yes(platform::kAnswerYes);
    form->btRestore_Click();
    ASSERT_EQ(form->List()->topLevelItemCount(), 1);
    // The first column counts pages from 1, so the page at index 1 still shows "2" after moving up
    // to row 0.
    EXPECT_EQ(Row(0)->text(0), "2");
    EXPECT_TRUE(LabelText(form.get(), "pnSelectedPages").contains(" 0 "));
    // Restoring takes the row out of the list but leaves the record in place with its learn day
    // cleared. Row numbers shift, record numbers don't.
    EXPECT_EQ(selection->Records()[0].learn_day, caddock::kNoDay);
}

TEST_F(SelectDateWindow, ThePreviewFollowsTheCurrentRowThroughTicksAndRestores) {
    enum class Do { Tick, MakeCurrent, Restore };
    struct Step {
        Do action;
        // Counted in the list as it stands at that step; Restore ignores it and acts on the ticked
        // rows.
        int row;           // for Tick and MakeCurrent
        int previewed;     // page shown afterwards, 1-based
        const char* word;  // its first word
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // A page holds seven words, so page 3 starts at word00014. In the second case pages 3 and 4
    // are both restored while page 3 is current; no row is left below, so the preview falls back
    // to page 2 and word00007. In the third, page 4 moves from row 3 to row 2 and stays previewed.
    const std::vector<Case> cases = {
        {"a tick moves nothing", {{Do::Tick, 2, 1, "word00000"}, {Do::MakeCurrent, 3, 4, "word00021"}, {Do::Tick, 1, 4, "word00021"}}},
        {"the current page restored: the row taking its place",
         {{Do::MakeCurrent, 2, 3, "word00014"}, {Do::Tick, 2, 3, "word00014"}, {Do::Tick, 3, 3, "word00014"},
          {Do::Restore, 0, 2, "word00007"}}},
        {"another page restored: the current one stays",
         {{Do::MakeCurrent, 3, 4, "word00021"}, {Do::Tick, 0, 4, "word00021"}, {Do::Restore, 0, 4, "word00021"}}},
    };
    for (const Case& c : cases) {
        Open({fixtures::learned_page(T - 1), fixtures::learned_page(T - 2), fixtures::learned_page(T - 3),
              fixtures::learned_page(T - 4)});
        for (const Step& step : c.steps) {
            switch (step.action) {
                // Sets the check box without touching the current item, which is why the previewed
                // page must stay the same.
                case Do::Tick: Row(step.row)->setCheckState(0, Qt::Checked); break;
                case Do::MakeCurrent: form->List()->setCurrentItem(Row(step.row)); break;
                case Do::Restore: {
                    platform::NoticeRecorder says_yes(platform::kAnswerYes);
                    form->btRestore_Click();
                    break;
                }
            }
            // The page number in this heading and the first word below are checked together, so a
            // heading updated without its words would show up.
            EXPECT_EQ(LabelText(form.get(), "lbThisDayWord"),
                      Utf("\xB5\xDA ") + QString::number(step.previewed) + Utf(" \xD2\xB3\xB5\xA5\xB4\xCA\xA3\xBA"))
                << c.name;
            EXPECT_EQ(LabelText(form.get(), "lbPreviewWord", 0), step.word) << c.name;
            // A learned page shows its first-learning day; a restored one is never previewed.
            EXPECT_FALSE(LabelText(form.get(), "lbForgetDay", 0).isEmpty()) << c.name;
        }
        // The form must go before its selection: the next Open replaces the selection first, and a
        // form left from this case would then stand over a destroyed object.
        form.reset();
        selection.reset();
    }
}

TEST_F(SelectDateWindow, ACancelChoosesNothing) {
    Open({fixtures::learned_page(T)});
    // Ticked before the cancel, so that there is a choice to throw away.
    Row(0)->setCheckState(0, Qt::Checked);
    form->btCancel_click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(installation.HasResult());
}

// A picture for a person to look at: a book of real words in the default skin.
TEST_F(SelectDateWindow, PictureForAPerson) {
    const char* words[][2] = {
        {"abandon", "v. 放弃"},     {"ability", "n. 能力"},      {"aboard", "ad. 在船上"},  {"absence", "n. 缺席"},
        {"absolute", "a. 绝对的"},  {"absorb", "v. 吸收"},       {"abstract", "a. 抽象的"}, {"abundant", "a. 丰富的"},
        {"academic", "a. 学术的"},  {"accent", "n. 口音"},       {"accept", "v. 接受"},     {"access", "n. 接近"},
        {"accident", "n. 事故"},    {"accompany", "v. 陪伴"},    {"accomplish", "v. 完成"}, {"account", "n. 账户"},
        {"accurate", "a. 准确的"},  {"accuse", "v. 指控"},       {"achieve", "v. 实现"},    {"acid", "n. 酸"},
    };
    // Twenty words make three pages of 7, 7 and 6, matching the three page records given to Open
    // below.
    std::vector<fixtures::BookWord> book;
    for (const auto& word : words) {
        fixtures::BookWord entry;
        entry.word = word[0];
        // The literals in this source are UTF-8, while the book gets its explanations in GBK.
        entry.explanation = platform::utf8_to_gbk(word[1]);
        book.push_back(entry);
    }
    // Replaces the numbered words that the installation wrote under the same book name, so it has
    // to come before Open loads the book.
    ASSERT_TRUE(fixtures::write_book((installation.root / "bdclib").string(), kBook, book));
    DefaultSkin skin;
    // One page of each kind for the picture: due today (learned yesterday, next interval 1 day),
    // overdue, and reviewed today.
    Open({fixtures::learned_page(T - 1, {T - 1}), fixtures::learned_page(T - 5), fixtures::learned_page(T, {T})});
    Row(1)->setCheckState(0, Qt::Checked);
    form->btSelToday_Click();
    const char* home = std::getenv("HOME");
    // Checked before use, because the picture's path is built from it.
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(form->grab().save(QString::fromUtf8(home) + "/select_date_form.png"));
    // The form is a fixture member and would outlive the local skin; closing it here ends it while
    // the skin still exists.
    form.reset();
}

}  // namespace
