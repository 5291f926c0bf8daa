/*
 * Works out the target pages of the page-turning panel from the TurnScope passed in, keeping no
 * state between calls. Pages count from 0 in here but from 1 in what the learner types and reads,
 * and a target of -1 means that no jump takes place. In group first learning a bookmark hit or a
 * typed number must lie inside the group, and the lines of the word list count from the group's
 * first page.
 */
#include "programs/kalvo/review/page_turning.h"

#include <algorithm>

#include "programs/common/numbers.h"
#include "programs/kalvo/review/review_messages.h"

namespace review {

namespace {

namespace M = ReviewMessages;
using caddock::PageValues;
constexpr int kRows = caddock::kWordsPerPage;
constexpr int kMarkBookmarked = PageValues::kMarkBookmarked;

// The nearer of two candidates, -1 for none.
int Nearer(int a, int b, bool forward) {
    // A lone candidate wins, and two misses give -1. Going forward, 9 and 7 give 7; going back, 1
    // and 3 give 3.
    if (a < 0) return b;
    if (b < 0) return a;
    return forward ? std::min(a, b) : std::max(a, b);
}

}  // namespace

TurnOptions OptionsFor(const TurnScope& scope) {
    using O = TurnOption;
    // The four jumps by learned or new state are not checked against a group in StateJumpTarget,
    // so they are offered only where there is no group.
    if (scope.page_first_learning && scope.group_first_page < 0)
        return {{O::PrevLearned, O::NextLearned, O::PrevNew, O::NextNew, O::PrevBookmark, O::NextBookmark, O::PageNo,
                 O::Word},
                O::NextBookmark};
    if (scope.InGroup()) return {{O::PrevBookmark, O::NextBookmark, O::PageNo, O::Word}, O::Word};
    return {{O::PageNo, O::Word}, O::Word};
}

PositionRange WordListRange(const TurnScope& scope) {
    // InGroup() also requires first learning, so a group page set without it is passed on as -1.
    return SearchRangeOf(scope.review_word_count, scope.InGroup() ? scope.group_first_page : -1,
                         scope.group_last_page);
}

int StateJumpTarget(TurnOption option, const TurnScope& scope) {
    const int page = scope.cur_page;
    const auto last = [&](int kind) { return caddock::vcGetLastPage(kind, page, scope.pages); };
    const auto next = [&](int kind) { return caddock::vcGetNextPage(kind, page, scope.page_count, scope.pages); };
    switch (option) {
        case TurnOption::PrevLearned:
            // Two different states count as learned; each is searched for separately and the
            // nearer hit is taken.
            return Nearer(last(PageValues::kStatusLearnedNow), last(PageValues::kStatusLearned), false);
        case TurnOption::NextLearned:
            return Nearer(next(PageValues::kStatusLearnedNow), next(PageValues::kStatusLearned), true);
        case TurnOption::PrevNew: return last(PageValues::kStatusNew);
        case TurnOption::NextNew: return next(PageValues::kStatusNew);
        case TurnOption::PrevBookmark:
        case TurnOption::NextBookmark: {
            const int target = option == TurnOption::PrevBookmark ? last(kMarkBookmarked) : next(kMarkBookmarked);
            // The search runs over the book's page records, not the group's, so a bookmark beyond
            // either end of the group is dropped here.
            if (target >= 0 && scope.InGroup() &&
                (target < scope.group_first_page || target > scope.group_last_page))
                return -1;
            return target;
        }
        case TurnOption::PageNo:
        case TurnOption::Word: return -1;
    }
    return -1;
}

PageNoAnswer PageNoTarget(std::string_view typed, const TurnScope& scope) {
    PageNoAnswer answer;
    if (!comNumbers::IsNumber(typed)) {
        answer.message = std::string(M::kPageNoNotNumber);
        return answer;
    }
    const double number = comNumbers::LeadingNumber(typed);
    if (scope.InGroup()) {
        // The bounds are stored from 0 and compared from 1: a group of pages 5 to 9 accepts 6 to
        // 10 as typed.
        if (number < scope.group_first_page + 1 || number > scope.group_last_page + 1) {
            answer.message = std::string(M::kPageNoAtLeast) + std::to_string(scope.group_first_page + 1) +
                             std::string(M::kPageNoAtMost) + std::to_string(scope.group_last_page + 1);
            answer.empty_box = true;
            return answer;
        }
    } else if (number <= 0 || number > scope.review_page_count) {
        answer.message = std::string(M::kPageNoOutsideHead) + " " + std::to_string(scope.review_page_count);
        answer.empty_box = true;
        return answer;
    }
    // A fraction just above 0 would round to page -1: it means the first page.
    answer.page = std::max(comNumbers::RoundHalfToEven(number - 1), 0);
    return answer;
}

int WordLineTarget(int line, const TurnScope& scope) {
    if (line < 0) return -1;
    return line / kRows + (scope.InGroup() ? scope.group_first_page : 0);
}

}  // namespace review
