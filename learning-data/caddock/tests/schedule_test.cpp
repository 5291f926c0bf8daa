// The review schedule: due days, recording reviews, and the day numbers.
#include "learning-data/caddock/records/schedule.h"

#include <vector>

#include <gtest/gtest.h>

#include "learning-data/fixtures/book_fixture.h"
#include "platform/clock/clock.h"

namespace caddock {
namespace {

// Keeps only the first n days, because the slots of the array after the returned count hold no
// result.
std::vector<int> recommended(const PageTag& page, const ReviewIntervals& intervals = kDefaultReviewIntervals) {
    DueDays out{};
    int n = vcRecommendDays(page, intervals, out);
    return std::vector<int>(out.begin(), out.begin() + n);
}

// The learner reviews on each day in turn; after each call the next due days.
struct ReviewStep {
    // One row of a running example: the page carries over from row to row, so the rows depend on
    // their order.
    DaySerial today;
    int reviews_after;
    std::vector<int> due_after;
};

// The default intervals give 0, 1, 4, 9, 29, 59 and 99 days after the learn day. Lateness is the
// last review's distance from its nominal day and is added to the days still to come; it does not
// build up. The review on 1006 is 2 late against 1004, so the next is 1009 + 2 = 1011, not 1013.
TEST(Schedule, WorkedExampleWithALateReview) {
    PageTag page = fixtures::learned_page(1000);
    EXPECT_EQ(recommended(page), (std::vector<int>{1000, 1001, 1004, 1009, 1029, 1059, 1099}));
    const ReviewStep steps[] = {
        {1000, 1, {1001, 1004, 1009, 1029, 1059, 1099}},
        {1003, 2, {1006, 1011, 1031, 1061, 1101}},  // two days late: the rest moves by 2
        {1005, 2, {1006, 1011, 1031, 1061, 1101}},  // before its due day: nothing recorded
        {1006, 3, {1011, 1031, 1061, 1101}},        // lateness against nominal 1004: again 2
    };
    for (const ReviewStep& step : steps) {
        SCOPED_TRACE(step.today);
        // The call returns the day it was given even when it records nothing, as on 1005, so only
        // reviews_done tells whether the review counted.
        EXPECT_EQ(vcReviewPageOrUnit(page, step.today, kDefaultReviewIntervals), step.today);
        EXPECT_EQ(page.reviews_done, step.reviews_after);
        EXPECT_EQ(recommended(page), step.due_after);
    }
    EXPECT_EQ(page.review_days[0], 1000);
    EXPECT_EQ(page.review_days[1], 1003);
    EXPECT_EQ(page.review_days[2], 1006);
}

TEST(Schedule, LearnersOwnIntervals) {
    const ReviewIntervals own = {0, 2, 5, 10, 20, 40, 80};
    PageTag page = fixtures::learned_page(500);
    EXPECT_EQ(recommended(page, own), (std::vector<int>{500, 502, 505, 510, 520, 540, 580}));
    // The first review was nominally due on 500, so 501 is one day late and 502 becomes 503. That
    // is why 502 is too early in the next call.
    vcReviewPageOrUnit(page, 501, own);  // one day late for review 1
    EXPECT_EQ(recommended(page, own), (std::vector<int>{503, 506, 511, 521, 541, 581}));
    vcReviewPageOrUnit(page, 502, own);  // early: nothing
    EXPECT_EQ(page.reviews_done, 1);
}

// With all seven slots used there are no due days and no check for being early. Each further
// review drops the oldest day and goes in at the end: 1200 pushes out 1000, then 1150 pushes out
// 1001, and the count stays at 7.
TEST(Schedule, AfterSevenReviewsTheDaysRotate) {
    PageTag page = fixtures::learned_page(1000, {1000, 1001, 1004, 1009, 1029, 1059, 1099});
    EXPECT_TRUE(recommended(page).empty());
    vcReviewPageOrUnit(page, 1200, kDefaultReviewIntervals);
    vcReviewPageOrUnit(page, 1150, kDefaultReviewIntervals);  // any day, even an earlier one
    EXPECT_EQ(page.reviews_done, 7);
    const std::uint16_t expected[] = {1004, 1009, 1029, 1059, 1099, 1200, 1150};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(page.review_days[i], expected[i]) << i;
}

TEST(Schedule, UnlearnedRecordHasNoDueDays) {
    PageTag page;  // learn day 0xFFFF
    DueDays out;
    // A marker value that shows the array is not written when the count is 0, so callers must go
    // by the count and not by the contents.
    out.fill(-7);
    EXPECT_EQ(vcRecommendDays(page, kDefaultReviewIntervals, out), 0);
    EXPECT_EQ(out[0], -7);  // untouched
    vcReviewPageOrUnit(page, 50000, kDefaultReviewIntervals);
    EXPECT_EQ(page.reviews_done, 0);
    EXPECT_EQ(vcGetPageOrUnitLearnDate(page), -1);
}

TEST(Schedule, DamagedReviewCountIsClampedToTheSevenDays) {
    PageTag too_many = fixtures::learned_page(1000, {1000, 1001, 1004, 1009, 1029, 1059, 1099});
    // A count read from a damaged file must not be used as an index as it stands. 300 is treated
    // as 7, so the new day lands in the last slot and the field after the days keeps its 0.
    too_many.reviews_done = 300;
    EXPECT_TRUE(recommended(too_many).empty());
    vcReviewPageOrUnit(too_many, 1300, kDefaultReviewIntervals);
    EXPECT_EQ(too_many.reviews_done, 7);
    EXPECT_EQ(too_many.review_days[6], 1300);
    EXPECT_EQ(too_many.spare, 0);  // nothing written past the days

    PageTag negative = fixtures::learned_page(1000);
    // Below zero is treated as no reviews: all seven days are due again, and the next review makes
    // the count 1, not -3.
    negative.reviews_done = -4;
    EXPECT_EQ(recommended(negative).size(), 7u);
    vcReviewPageOrUnit(negative, 1000, kDefaultReviewIntervals);
    EXPECT_EQ(negative.reviews_done, 1);
}

TEST(Schedule, StripVariantCountsTodaysReview) {
    PageTag page = fixtures::learned_page(1000, {1000, 1003});
    DueDays out{};
    // The page's second review was done on 1003. Asked on that same day, the strip still gets 1003
    // in front of the five remaining days; asked on 1004, it gets only the five.
    EXPECT_EQ(vcRecommendDaysForOrvenda(page, kDefaultReviewIntervals, out, 1003), 6);
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 6), (std::vector<int>{1003, 1006, 1011, 1031, 1061, 1101}));
    EXPECT_EQ(vcRecommendDaysForOrvenda(page, kDefaultReviewIntervals, out, 1004), 5);
    // A day counts if it is the nominal day of the last review done, 1001, or the shifted day of
    // the next one, 1004 + 2 = 1006. 1005 is neither.
    EXPECT_EQ(vcIsDefaultDaysInOrvenda(page, kDefaultReviewIntervals, 1001), 1);  // nominal day of review 2
    EXPECT_EQ(vcIsDefaultDaysInOrvenda(page, kDefaultReviewIntervals, 1005), 0);
    EXPECT_EQ(vcIsDefaultDaysInOrvenda(page, kDefaultReviewIntervals, 1006), 1);
    EXPECT_EQ(vcIsDefaultDaysInOrvenda(PageTag{}, kDefaultReviewIntervals, 1006), 0);
}

// Day 2 is 1 January 1900, and 60 and 61 are 28 February and 1 March, so 1900 has no leap day here
// while 2000 has one. 65534 is the last number below 0xFFFF, which marks an unlearned page.
TEST(Schedule, DayNumbers) {
    EXPECT_EQ(platform::day_serial(2004, 3, 7), 38053);
    struct Case {
        DaySerial day;
        int year, month, day_of_month;
    } cases[] = {{38053, 2004, 3, 7}, {38240, 2004, 9, 10}, {2, 1900, 1, 1},    {366, 1900, 12, 31},
                 {367, 1901, 1, 1},   {60, 1900, 2, 28},    {61, 1900, 3, 1},   {65534, 2079, 6, 3},
                 {36585, 2000, 2, 29}};
    for (const Case& c : cases) {
        int y = 0, m = 0, d = 0;
        // The day of the month comes back both as the result and through the last argument; year
        // and month only through theirs.
        EXPECT_EQ(vcCountDate(c.day, y, m, d), c.day_of_month) << c.day;
        EXPECT_EQ(y, c.year) << c.day;
        EXPECT_EQ(m, c.month) << c.day;
        EXPECT_EQ(platform::day_serial(c.year, c.month, c.day_of_month), c.day) << c.day;
    }
}

}  // namespace
}  // namespace caddock
