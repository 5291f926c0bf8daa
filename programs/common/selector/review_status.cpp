// Today's status of a page or unit record.
#include "programs/common/selector/review_status.h"

#include "programs/common/selector/selector_messages.h"

namespace SelectorMain {

// Turns a record's remaining review days into one state by comparing the first of them with today.
// Two early exits come first: a record without a learning day keeps the defaults, and one with no
// days left becomes AllDone with next_day still -1.
ReviewStatus ReviewStatusOf(const caddock::PageTag& record, const caddock::ReviewIntervals& intervals,
                            caddock::DaySerial today) {
    ReviewStatus status;
    if (caddock::vcGetPageOrUnitLearnDate(record) < 0) return status;
    status.remaining = caddock::vcRecommendDays(record, intervals, status.days);
    if (status.remaining <= 0) {
        status.remaining = 0;
        status.state = ReviewState::AllDone;
        return status;
    }
    status.next_day = status.days[0];
    if (status.next_day == today) {
        status.state = ReviewState::Due;
    } else if (status.next_day < today) {
        status.state = ReviewState::Overdue;
    } else {
        // With seven slots and four remaining, done is 3 and review_days[2] is the latest review;
        // the done >= 1 test prevents reading index -1.
        const int done = caddock::kReviewSlots - status.remaining;
        const bool reviewed_today = done >= 1 && record.review_days[done - 1] == today;
        status.state = reviewed_today ? ReviewState::JustReviewed : ReviewState::None;
    }
    return status;
}

// NotLearned, None and AllDone share the empty text.
std::string_view StatusText(ReviewState state) {
    switch (state) {
        case ReviewState::Due: return SelectorMessages::kDue;
        case ReviewState::Overdue: return SelectorMessages::kOverdue;
        case ReviewState::JustReviewed: return SelectorMessages::kJustReviewed;
        default: return {};
    }
}

}  // namespace SelectorMain
