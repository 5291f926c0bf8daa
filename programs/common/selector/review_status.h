// Today's review status of one page or unit record, the one reading of the
// schedule that every list of pages and units shows: from the remaining review
// days caddock computes (vcRecommendDays), the next day D and the state:
// due when D is today, overdue when D lies before today, just reviewed when D
// lies after today and the last review done was today, none otherwise; a
// record with its seven reviews done has no next day.
#pragma once

#include <string_view>

#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/schedule.h"
#include "programs/common/api.h"

namespace SelectorMain {

enum class ReviewState { NotLearned, None, Due, Overdue, JustReviewed, AllDone };

struct ReviewStatus {
    ReviewState state = ReviewState::NotLearned;
    caddock::DaySerial next_day = -1;  // -1 when there is none (not learned, all done)
    int remaining = 0;                 // reviews still to come
    caddock::DueDays days{};           // their days, the next first (remaining entries)
};

KALVO_MODULES_API ReviewStatus ReviewStatusOf(const caddock::PageTag& record, const caddock::ReviewIntervals& intervals,
                                              caddock::DaySerial today);

// The status column's text: "该复习", "该补习", "刚复习的", else empty (GBK).
KALVO_MODULES_API std::string_view StatusText(ReviewState state);
// Due and overdue records are the ones the automatic choice takes.
inline bool IsToReview(ReviewState state) { return state == ReviewState::Due || state == ReviewState::Overdue; }

}  // namespace SelectorMain
