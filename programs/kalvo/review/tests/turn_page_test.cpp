// Page turning: the jumps by page state and bookmark over page records, the
// typed page numbers and their messages, the options by mode as tables, and the
// panel over a group's first learning (its word list, a double-clicked word).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QtTest/QTest>

#include "programs/kalvo/review/page_turning.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "programs/kalvo/review/turn_page_form.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace {

namespace M = ReviewMessages;
using caddock::PageValues;
using review::TurnOption;

// Stands in for a book that has only page records. Scope describes a first learning of it with
// cur_page as the current page. Both page counts equal the number of records, and the word count
// takes every page as full, so twelve pages give 84 words. The group limits keep their defaults; a
// test that needs a group sets them on the returned scope.
struct Book {
    std::vector<caddock::PageTag> pages;
    review::TurnScope Scope(int cur_page) const {
        review::TurnScope scope;
        scope.page_first_learning = true;
        scope.cur_page = cur_page;
        scope.pages = pages;
        scope.page_count = static_cast<int>(pages.size());
        scope.review_page_count = scope.page_count;
        scope.review_word_count = scope.page_count * 7;
        return scope;
    }
};

// Pages count from 0 here. Pages 3, 9 and 11 are learned, 3 with the "now" status, and 2 and 7 are
// bookmarked. The others keep the default tag, which the jump table takes as new: going back from
// 10 passes the learned page 9 and stops at 8. Moving a mark changes the expected targets below.
Book TwelvePages() {
    Book book;
    book.pages.resize(12);
    book.pages[9].status = PageValues::kStatusLearned;
    book.pages[3].status = PageValues::kStatusLearnedNow;
    book.pages[11].status = PageValues::kStatusLearned;
    book.pages[2].mark = PageValues::kMarkBookmarked;
    book.pages[7].mark = PageValues::kMarkBookmarked;
    return book;
}

TEST(PageTurning, JumpsByStateAndBookmark) {
    const Book book = TwelvePages();
    struct Case {
        const char* what;
        TurnOption option;
        int from, to;
    };
    // The current page is never its own target: from the learned page 9 the previous learned page
    // is 3. A jump does not wrap round the book either, so -1 stands for "nothing in that
    // direction".
    const Case cases[] = {
        {"previous learned: the nearer of 'earlier' and 'in this window'", TurnOption::PrevLearned, 10, 9},
        {"a second press goes on to the page learned in this window", TurnOption::PrevLearned, 9, 3},
        {"none before the first learned page", TurnOption::PrevLearned, 3, -1},
        {"next learned", TurnOption::NextLearned, 3, 9},
        {"next learned from the last learned page", TurnOption::NextLearned, 11, -1},
        {"previous new skips learned pages", TurnOption::PrevNew, 10, 8},
        {"next new", TurnOption::NextNew, 9, 10},
        {"no new page after the last one", TurnOption::NextNew, 11, -1},
        {"next bookmark", TurnOption::NextBookmark, 2, 7},
        {"next bookmark from the last bookmarked page", TurnOption::NextBookmark, 7, -1},
        {"previous bookmark", TurnOption::PrevBookmark, 11, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(review::StateJumpTarget(c.option, book.Scope(c.from)), c.to) << c.what;
    // In a group (pages 3 to 6) a bookmark outside it is no target.
    review::TurnScope group = book.Scope(4);
    // Both limits belong to the group. The bookmarks at 2 and 7 lie one page outside on either
    // side, so a limit that is off by one would turn one of the -1 answers below into a page.
    group.group_first_page = 3;
    group.group_last_page = 6;
    EXPECT_EQ(review::StateJumpTarget(TurnOption::NextBookmark, group), -1);
    EXPECT_EQ(review::StateJumpTarget(TurnOption::PrevBookmark, group), -1);
}

TEST(PageTurning, TypedPageNumbersAndTheirMessages) {
    const Book book = TwelvePages();
    review::TurnScope group = book.Scope(2);
    // Limits 2 and 4 count from 0. The learner types and reads these pages as 3 to 5, which is why
    // the group's message below is built with "3" and "5".
    group.group_first_page = 2;
    group.group_last_page = 4;
    struct Case {
        const char* what;
        bool in_group;
        const char* typed;
        int page;
        std::string message;
    };
    const std::string outside = std::string(M::kPageNoOutsideHead) + " 12";
    const std::string in_group = std::string(M::kPageNoAtLeast) + "3" + std::string(M::kPageNoAtMost) + "5";
    // The expected pages count from 0, and the halves show that one is taken off before rounding:
    // 2.5 becomes 1.5 and 3.5 becomes 2.5, and both round to 2. Rounding first would give 1 and 3.
    // For 0.4 the same sum would round to -1, yet the first page is expected, while a typed 0 is
    // refused.
    const Case cases[] = {
        {"page 1", false, "1", 0, ""},
        {"the last page", false, "12", 11, ""},
        {"a fraction rounds half to even", false, "2.5", 2, ""},
        {"and down to the even page", false, "3.5", 2, ""},
        {"just above 0 is the first page", false, "0.4", 0, ""},
        {"0", false, "0", -1, outside},
        {"past the end", false, "13", -1, outside},
        {"no number", false, "abc", -1, std::string(M::kPageNoNotNumber)},
        {"empty", false, "", -1, std::string(M::kPageNoNotNumber)},
        {"a group of pages 3 to 5 accepts 3", true, "3", 2, ""},
        {"and 5", true, "5", 4, ""},
        {"and refuses 2", true, "2", -1, in_group},
        {"and 6", true, "6", -1, in_group},
    };
    for (const Case& c : cases) {
        const review::PageNoAnswer answer = review::PageNoTarget(c.typed, c.in_group ? group : book.Scope(2));
        // An accepted number has an empty message and a refused one has page -1, so each row
        // checks both halves of the answer.
        EXPECT_EQ(answer.page, c.page) << c.what;
        EXPECT_EQ(answer.message, c.message) << c.what;
    }
}

TEST(PageTurning, TheOptionsOfEachMode) {
    // One scope is changed step by step, so each expectation builds on the fields set before it. A
    // new scope has no group, and the first learning then offers all eight options.
    review::TurnScope scope;
    scope.page_first_learning = true;
    EXPECT_EQ(review::OptionsFor(scope).shown.size(), 8u);
    EXPECT_EQ(review::OptionsFor(scope).selected, TurnOption::NextBookmark);
    scope.group_first_page = 1;
    scope.group_last_page = 3;
    EXPECT_EQ(review::OptionsFor(scope).shown, (std::vector<TurnOption>{TurnOption::PrevBookmark, TurnOption::NextBookmark,
                                                                         TurnOption::PageNo, TurnOption::Word}));
    EXPECT_EQ(review::OptionsFor(scope).selected, TurnOption::Word);
    // The group limits are still set at this point. Losing the bookmark options shows that a
    // review gets the short list whatever the group fields hold.
    scope.page_first_learning = false;  // reviews, notebooks, books with units
    EXPECT_EQ(review::OptionsFor(scope).shown, (std::vector<TurnOption>{TurnOption::PageNo, TurnOption::Word}));
}

TEST(TurnPageForm, AGroupsWordListAPageNumberAndADoubleClickedWord) {
    ReviewInstallation at = MakeReviewInstallation("turn-group");
    WriteBookOfPages(at, "1b0", 49, 7);
    StudyBook("1b0", -1);
    // The group limits count from 0 and are set before the window opens. With seven words a page,
    // pages 2 to 4 hold words 14 to 34, the 21 words expected in the panel's list.
    KalvoGlobals::GroupFirstPage = 2;
    KalvoGlobals::GroupLastPage = 4;
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    TurnPageForm panel(*review.form);
    panel.show();
    EXPECT_FALSE(panel.OptionShown(TurnOption::PrevLearned));
    EXPECT_TRUE(panel.OptionShown(TurnOption::NextBookmark));
    EXPECT_EQ(panel.SelectedOption(), TurnOption::Word);
    EXPECT_TRUE(panel.WordList()->isEnabled());
    EXPECT_FALSE(panel.PageNoBox()->isEnabled());
    // Pages 3 to 5 as the learner counts them: 21 words, the last one of page 5 last.
    ASSERT_EQ(panel.WordList()->count(), 21);
    EXPECT_EQ(panel.WordList()->item(0)->text(), "word00014");
    EXPECT_EQ(panel.WordList()->item(20)->text(), "word00034");
    EXPECT_EQ(panel.WordList()->currentRow(), 0) << "the review window's current word";

    // A double-clicked word becomes current on its page; the panel stays.
    QListWidgetItem* item = panel.WordList()->item(16);
    // visualItemRect gives a place inside the viewport, so the row has to be scrolled into view
    // first or the clicks would miss it. Handling the pending events lets the list settle before
    // the rectangle is asked for.
    panel.WordList()->scrollToItem(item);
    QCoreApplication::processEvents();
    QTest::mouseClick(panel.WordList()->viewport(), Qt::LeftButton, {}, panel.WordList()->visualItemRect(item).center());
    ASSERT_EQ(panel.WordList()->currentRow(), 16);
    QTest::mouseDClick(panel.WordList()->viewport(), Qt::LeftButton, {}, panel.WordList()->visualItemRect(item).center());
    // Row 16 of a list that starts at word 14 is word 30. With seven words a page, 30 is page 4
    // (28 to 34), row 2.
    EXPECT_EQ(review->Session().CurPage(), 4);
    EXPECT_EQ(review->CurRow(), 2);
    EXPECT_EQ(review->CurWordText(), "word00030");
    EXPECT_TRUE(panel.isVisible());

    // The page number: 3 to 5 accepted, 2 refused with its message and an emptied box.
    panel.SelectOption(TurnOption::PageNo);
    // Choosing an option swaps which input is enabled: the number box was off and the list on
    // while the word option was selected.
    EXPECT_TRUE(panel.PageNoBox()->isEnabled());
    EXPECT_FALSE(panel.WordList()->isEnabled());
    // The recorder lives to the end of the test, so the last count of 1 also shows that the
    // accepted page number gave no message.
    platform::NoticeRecorder notices;
    panel.PageNoBox()->setText("2");
    panel.btOk_click();
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, std::string(M::kPageNoAtLeast) + "3" + std::string(M::kPageNoAtMost) + "5");
    EXPECT_TRUE(panel.PageNoBox()->text().isEmpty());
    EXPECT_EQ(review->Session().CurPage(), 4);
    panel.PageNoBox()->setText("3");
    // Return in the number box does the same as OK. The typed 3 is page 2 when counted from 0.
    QTest::keyClick(panel.PageNoBox(), Qt::Key_Return);
    EXPECT_EQ(review->Session().CurPage(), 2);
    EXPECT_EQ(notices.notices.size(), 1u);
}

// A review offers two of the eight options: they stand at the top, the word list
// right under them, and the dialog is as much shorter as the hidden rows took.
TEST(TurnPageForm, InAReviewTheHiddenOptionsLeaveNoBand) {
    ReviewInstallation at = MakeReviewInstallation("turn-review");
    WriteBookOfPages(at, "1b0", 21, 3);
    StudyBook("1b0", 0, {0, 1, 2});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    TurnPageForm panel(*review.form);
    panel.show();
    ASSERT_TRUE(panel.OptionShown(TurnOption::PageNo));
    ASSERT_FALSE(panel.OptionShown(TurnOption::NextBookmark));
    const window_kit::WindowTable& table = window_kit::kTurnPageFormTable;
    // Each option row is 26 high and six are hidden, so the dialog loses 156 and the word list
    // moves up from 280 to 124.
    const int step = 26, hidden = 6;
    EXPECT_EQ(panel.height(), table.height - hidden * step);
    // The label keeps index 6, its place among all the options, even though it now stands in the
    // first visible row.
    QWidget* first_label = window_kit::controlByIndex(&panel, "lbOpTurnPage", 6);
    ASSERT_NE(first_label, nullptr);
    EXPECT_EQ(first_label->y(), 68) << "the page-number option takes the first row";
    EXPECT_EQ(panel.PageNoBox()->y(), first_label->y());
    EXPECT_EQ(panel.WordList()->y(), 280 - hidden * step);
    QWidget* ok = panel.Interface()->GetButton("btOk");
    ASSERT_NE(ok, nullptr);
    // The button has to move up with the list: if it kept its old place it would fall outside the
    // shortened dialog, and if it moved too far it would cover the list.
    EXPECT_LE(ok->geometry().bottom(), panel.height());
    EXPECT_GT(ok->y(), panel.WordList()->geometry().bottom());
    EXPECT_TRUE(panel.grab().save(QString::fromStdString((fs::path(std::getenv("HOME")) / "turn-page-review.png").string())));
}

TEST(TurnPageForm, BookmarksOfAFirstLearning) {
    ReviewInstallation at = MakeReviewInstallation("turn-bookmarks");
    fixtures::LearnerBook records;
    records.tags = Degrees(35);
    // Five page records match 35 words at seven a page. Only pages 1 and 3 carry a bookmark, so
    // two presses of OK reach them in turn and a third finds nothing.
    records.pages.resize(5);
    records.pages[1].mark = PageValues::kMarkBookmarked;
    records.pages[3].mark = PageValues::kMarkBookmarked;
    WriteBook(at, "1b0", 35, records);
    StudyBook("1b0", -1);
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    ASSERT_EQ(review->Session().CurPage(), 0);
    TurnPageForm panel(*review.form);
    for (std::size_t i = 0; i < review::kTurnOptionTags.size(); ++i)
        EXPECT_TRUE(panel.OptionShown(static_cast<TurnOption>(i))) << i;
    EXPECT_EQ(panel.SelectedOption(), TurnOption::NextBookmark);
    // The selected option survives a jump, so pressing OK again searches on from the page just
    // reached: 0 to 1, then 1 to 3.
    panel.btOk_click();
    EXPECT_EQ(review->Session().CurPage(), 1);
    panel.btOk_click();
    EXPECT_EQ(review->Session().CurPage(), 3);
    panel.btOk_click();  // the last bookmark: nothing happens
    EXPECT_EQ(review->Session().CurPage(), 3);
    // Page 1 typed on the first page shows that page again.
    panel.SelectOption(TurnOption::PageNo);
    panel.PageNoBox()->setText("1");
    panel.btOk_click();
    EXPECT_EQ(review->Session().CurPage(), 0);
}

}  // namespace
