// The review window's batch save: "btBatDigest" asks for the pages in the
// digest's own words, then the save-into-notebook dialog takes the words from
// the current page on.
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/kalvo/books/transfer_forms.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/control_identity.h"
#include "window-kit/radio_group.h"

namespace {

TEST(BatchSave, TheChosenPagesGoIntoTheChosenNotebook) {
    ReviewInstallation at = MakeReviewInstallation("batch-save");
    // 21 words on 3 pages make 7 a page. They are numbered from 0, so the second page starts with
    // word00007.
    WriteBookOfPages(at, "1b0", 21, 3);
    StudyBook("1b0", 0, {0, 1, 2});
    caddock::vcCreateNoteBook(20);
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    // Leaves the first page, so that saving from the current page differs from saving the whole
    // list.
    Key(review.form, Qt::Key_PageDown);
    ASSERT_EQ(review->Session().CurPage(), 1);
    bool saved = false;
    QString caption, prompt, all;
    // Prepared before the click, because btFunction_Click stays inside the dialogs' own loops
    // until they close.
    WhenModal([&](QWidget* modal) {
        auto* range = qobject_cast<RangeForm*>(modal);
        ASSERT_NE(range, nullptr);
        caption = range->windowTitle();
        if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(range, "Label1", 0))) prompt = label->text();
        for (QLabel* label : range->findChildren<QLabel*>())
            if (label->text().startsWith(QString::fromUtf8("摘录当前页"))) all = label->text();
        // The save dialog opens only after the range dialog has closed, so its answer is prepared
        // from within the first.
        qt_test::WhenModal<SaveToNoteForm>([&](SaveToNoteForm* save) {
            save->NotebookList()->setCurrentItem(save->NotebookList()->topLevelItem(4));
            save->Modes().SelectButton("Overwrite");
            save->btOk_click();
            saved = true;
        }, 50);
        // Five pages would be 35 words, but only two pages are left; the range must end with the
        // list, at 21 - 7 = 14 words.
        range->TotalBox()->setText("5");
        range->btOk_click();
    });
    ASSERT_TRUE(review->btFunction_Click("btBatDigest"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(caption, QString::fromUtf8("要摘录多少页？"));
    EXPECT_EQ(prompt, QString::fromUtf8("请输入要摘录的页数:"));
    EXPECT_EQ(all, QString::fromUtf8("摘录当前页及后面所有页"));
    // From the second page to the end of the list: 14 words.
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note4"), 14);
    // These two words sit on either side of the page boundary: the first of page two is in, the
    // last of page one is not.
    EXPECT_EQ(caddock::vcIfWordInNotebook(4, "word00007"), 1);
    EXPECT_EQ(caddock::vcIfWordInNotebook(4, "word00006"), 0);
}

}  // namespace
