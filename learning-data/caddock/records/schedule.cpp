// Due days of a record and the recording of a review.
#include "learning-data/caddock/records/schedule.h"

#include <algorithm>

namespace caddock {
namespace {

constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFirstCountedYear = 1900;

// A damaged count never reaches past the seven review days.
int reviews_done(const PageTag& record) { return std::clamp<int>(record.reviews_done, 0, kReviewSlots); }

DueDays nominal_days(const PageTag& record, const ReviewIntervals& intervals) {
    DueDays nominal;
    for (int i = 0; i < kReviewSlots; ++i) nominal[i] = record.learn_day + intervals[i];
    return nominal;
}

// Days after the last review move by as much as that review missed its nominal day. Learned on day
// 100 with intervals beginning 1, 2, 4, the nominal days are 101, 102, 104; a first review on 103
// shifts the next two to 104 and 106. Entries before k keep their nominal days.
DueDays due_days(const PageTag& record, const ReviewIntervals& intervals) {
    DueDays due = nominal_days(record, intervals);
    const int k = reviews_done(record);
    if (k > 0) {
        const int shift = static_cast<int>(record.review_days[k - 1]) - due[k - 1];
        for (int i = k; i < kReviewSlots; ++i) due[i] += shift;
    }
    return due;
}

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// Fills out from index 0 with the days still to come and returns how many. Entries behind that
// count keep their old values, and a record with all reviews done gives 0.
int vcRecommendDays(const PageTag& record, const ReviewIntervals& intervals, DueDays& out) {
    if (record.learn_day == kNoDay) return 0;
    const int k = reviews_done(record);
    const DueDays due = due_days(record, intervals);
    for (int c = 0; c < kReviewSlots - k; ++c) out[c] = due[k + c];
    return kReviewSlots - k;
}

DaySerial vcReviewPageOrUnit(PageTag& record, DaySerial today, const ReviewIntervals& intervals) {
    const int k = reviews_done(record);
    if (k >= kReviewSlots) {
        // With all slots used, the oldest review drops out and today takes the last place, so the
        // array holds the latest reviews and the count stays at its limit.
        std::copy(record.review_days + 1, record.review_days + kReviewSlots, record.review_days);
        record.review_days[kReviewSlots - 1] = static_cast<std::uint16_t>(today);
        record.reviews_done = kReviewSlots;
        return today;
    }
    // An unlearned record's learn day 0xFFFF puts its first due day past 2079.
    if (today >= due_days(record, intervals)[k]) {
        record.review_days[k] = static_cast<std::uint16_t>(today);
        record.reviews_done = static_cast<std::int16_t>(k + 1);
    }
    return today;
}

int vcRecommendDaysForOrvenda(const PageTag& record, const ReviewIntervals& intervals, DueDays& out, DaySerial today) {
    if (record.learn_day == kNoDay) return 0;
    const int k = reviews_done(record);
    if (k == 0) {
        out = nominal_days(record, intervals);
        return kReviewSlots;
    }
    if (record.review_days[k - 1] != static_cast<std::uint16_t>(today)) return vcRecommendDays(record, intervals, out);
    const DueDays due = due_days(record, intervals);  // due[k-1] is the review day itself
    // Today's review stays at the head of the list, taken from review_days because due_days leaves
    // entry k-1 at its nominal day. With two of seven reviews done, out[0] is today, out[1] to
    // out[5] are due[2] to due[6], and the result is 6.
    out[0] = record.review_days[k - 1];
    for (int c = 1; c <= kReviewSlots - k; ++c) out[c] = due[k - 1 + c];
    return kReviewSlots + 1 - k;
}

int vcIsDefaultDaysInOrvenda(const PageTag& record, const ReviewIntervals& intervals, DaySerial today) {
    if (record.learn_day == kNoDay) return 0;
    const int k = reviews_done(record);
    if (k > 0 && today == nominal_days(record, intervals)[k - 1]) return 1;
    // Must stand before the next line, where an index of kReviewSlots would read past the end of
    // the array.
    if (k >= kReviewSlots) return 1;  // every further review is taken on any day
    return today >= due_days(record, intervals)[k] ? 1 : 0;
}

int vcCountDate(DaySerial day, int& year, int& month, int& day_of_month) {
    int left = day - 1;  // day 2 is the first of January 1900
    year = kFirstCountedYear;
    if (left <= 0) {     // the two days before 1900
        year = kFirstCountedYear - 1;
        month = 12;
        // Day 1 gives left 0 and so 31 December 1899, day 0 gives the 30th. Lower values stop at
        // the first of December.
        day_of_month = std::max(31 + left, 1);
        return day_of_month;
    }
    // The comparison is strict so that the last day of a year stays in it: left 365 in 1900, which
    // is no leap year, is 31 December and not day 0 of 1901.
    while (left > (is_leap(year) ? 366 : 365)) {
        left -= is_leap(year) ? 366 : 365;
        ++year;
    }
    month = 1;
    for (int m = 0; m < 12; ++m) {
        const int length = kMonthDays[m] + (m == 1 && is_leap(year) ? 1 : 0);
        // Day 61 starts with left 60. January takes 31 and February 28, which leaves 1, so the
        // date is 1 March 1900.
        if (left <= length) break;
        left -= length;
        ++month;
    }
    day_of_month = left;
    return day_of_month;
}

}  // namespace caddock
