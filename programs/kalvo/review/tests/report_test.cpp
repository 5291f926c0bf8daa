// The progress report: its counts over the whole book as marked so far, the
// learned words of a short last page, and the dialog the status line opens.
#include <gtest/gtest.h>

#include <numeric>

#include <QtTest/QTest>

#include "programs/kalvo/review/progress_report.h"
#include "programs/kalvo/review/report_form.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "window-kit/control_identity.h"

namespace {

// Seventeen words fill two pages of 7 and leave 3 on the last. The first eight degrees are given
// and the other nine words start at 0.
TEST(ProgressReport, CountsCoverTheWholeBookAndAShortLastPageCountsItsOwnWords) {
    ReviewInstallation at = MakeReviewInstallation("report");
    fixtures::LearnerBook records;
    records.tags = Degrees(17, {5, 5, 2, 0, 1, 4, 4, 3});
    records.pages.resize(3);
    records.pages[2] = fixtures::learned_page(kToday - 10);  // the last page, 3 words
    WriteBook(at, "1b0", 17, records);
    StudyBook("1b0", -1);
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    review->Session().SetWordDegree(3, 2);  // marked in the window, not saved yet: word 3 → 2

    // The counts are taken from the open session, so a degree changed in the window shows up
    // before anything is saved.
    const review::ProgressCounts counts = review::CountProgress(review->Session());
    EXPECT_EQ(counts.total, 17);
    EXPECT_EQ(counts.learned, 3 + 7) << "the last page's 3 words, and page 0 stamped by the mark";
    // The fixture starts with ten words at 0: word 3 and the nine not listed. Moving word 3 to 2
    // leaves nine at 0 and makes two at 2.
    EXPECT_EQ(counts.degrees, (std::array<int, 6>{9, 1, 2, 1, 2, 2}));
    EXPECT_EQ(std::accumulate(counts.degrees.begin(), counts.degrees.end(), 0), counts.total);

    // The status line opens it with those numbers.
    QString total, learned, degree0;
    // The handler is set up before the click, because the dialog runs during the click. It copies
    // the texts out before OK closes the form.
    WhenModal([&](QWidget* modal) {
        auto* report = qobject_cast<ReportForm*>(modal);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->objectName(), "TurnPagesssForm");
        total = report->ValueText("lbTotal");
        learned = report->ValueText("lbLearned");
        degree0 = report->ValueText("lbDegree", 0);
        report->btOk_click();
    });
    QWidget* status = window_kit::controlByIndex(review.form, "lbMsg", 0);
    ASSERT_NE(status, nullptr);
    QTest::mouseClick(status, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(total, "17");
    EXPECT_EQ(learned, "10");
    EXPECT_EQ(degree0, "9");
}

// 24 words make three full pages and a last one of 3, so counting 7 for each learned page would
// give the wrong total.
TEST(ProgressReport, OnlyALastPageOfThreeWordsLearned) {
    ReviewInstallation at = MakeReviewInstallation("report-last");
    fixtures::LearnerBook records;
    records.tags = Degrees(24);
    records.pages.resize(4);
    records.pages[3] = fixtures::learned_page(kToday - 3);
    WriteBook(at, "1b0", 24, records);
    StudyBook("1b0", -1);
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    EXPECT_EQ(review::CountProgress(review->Session()).learned, 3);
}

// Only page 0 is chosen for the review, yet page 2 is learned too. The count is 7 + 3 because it
// covers the book's pages, not the chosen ones.
TEST(ProgressReport, AReviewCountsTheLearnedPagesOfThePageFileAndWritesNothing) {
    ReviewInstallation at = MakeReviewInstallation("report-review");
    fixtures::LearnerBook records;
    records.tags = Degrees(17);
    records.pages.resize(3);
    records.pages[0] = records.pages[2] = fixtures::learned_page(kToday - 4, {kToday - 3});
    WriteBook(at, "1b0", 17, records);
    StudyBook("1b0", 0, {0});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    // The snapshot is taken with the window already open, so the comparison covers the counting
    // alone.
    const auto before = Files(at.learner);
    EXPECT_EQ(review::CountProgress(review->Session()).learned, 7 + 3);
    EXPECT_EQ(Files(at.learner), before);
}

}  // namespace
