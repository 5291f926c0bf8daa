// The forgetting-curve schedule of a page or unit record, as plain arithmetic.
// With learn day L, reviews done k (clamped to 0..7) and the seven intervals:
//   nominal[i] = L + interval[i];
//   shift      = k == 0 ? 0 : day[k-1] - nominal[k-1]   (lateness of the last review);
//   due[i]     = nominal[i] + shift for i = k..6.
// Only the most recent review's lateness moves the rest, measured against its
// nominal day, so lateness never adds up.
#pragma once

#include <array>
#include <cstdint>

#include "learning-data/caddock/api.h"
#include "learning-data/caddock/records/page_records.h"

namespace caddock {

using ReviewIntervals = std::array<std::int32_t, kReviewSlots>;
using DueDays = std::array<std::int32_t, kReviewSlots>;

inline constexpr ReviewIntervals kDefaultReviewIntervals = {0, 1, 4, 9, 29, 59, 99};

// The reviews still to come (0 for an unlearned record, out untouched then) and
// their due days in out[0..n-1].
CADDOCK_API int vcRecommendDays(const PageTag& record, const ReviewIntervals& intervals, DueDays& out);
// Records a review done today when one is due (after seven reviews every call
// moves the days along and puts today last); returns today.
CADDOCK_API DaySerial vcReviewPageOrUnit(PageTag& record, DaySerial today, const ReviewIntervals& intervals);
// The strip's variant: a review done today counts as still to come.
CADDOCK_API int vcRecommendDaysForOrvenda(const PageTag& record, const ReviewIntervals& intervals, DueDays& out,
                                          DaySerial today);
CADDOCK_API int vcIsDefaultDaysInOrvenda(const PageTag& record, const ReviewIntervals& intervals, DaySerial today);
// The calendar date of a day number; returns the day of the month.
CADDOCK_API int vcCountDate(DaySerial day, int& year, int& month, int& day_of_month);

}  // namespace caddock
