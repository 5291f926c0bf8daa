/*
 * Works out which review words a batch delete covers and marks them in the session.
 * DeleteScopeOf() copies the session's page and word counts, AnswerDelete() checks the request
 * against them, and MarkingOf() turns an accepted answer into a run of positions for
 * MarkPositions(). The steps between work on plain values and leave the session untouched.
 */
#include "programs/kalvo/review/batch_delete.h"

#include <algorithm>

#include "programs/common/numbers.h"
#include "programs/kalvo/review/review_session.h"

namespace review {

DeleteScope DeleteScopeOf(const ReviewSession& session) {
    return {session.CurPage(), session.CurPageFirstPos(), session.ReviewPageCount(), session.ReviewWordCount()};
}

// The current page counts as well: at page 2 of 5 the result is 3.
int PagesLeft(const DeleteScope& scope) { return scope.review_page_count - scope.cur_page; }

DeleteAnswer AnswerDelete(const DeleteScope& scope, bool all, std::string_view typed) {
    DeleteAnswer answer;
    answer.largest = PagesLeft(scope);
    if (all) {
        answer.accepted = true;
        answer.choice = DeleteChoice::All;
        return answer;
    }
    answer.pages = comNumbers::ReadAsNumber(typed);
    if (answer.pages < 1 || answer.pages > answer.largest) return answer;
    answer.accepted = true;
    answer.choice = DeleteChoice::Pages;
    return answer;
}

DeleteMarking MarkingOf(const DeleteScope& scope, const DeleteAnswer& answer, int scroll_maximum) {
    DeleteMarking marking;
    marking.next_page = scope.cur_page;
    if (!answer.accepted) return marking;
    if (answer.choice == DeleteChoice::All) {
        marking.count = scope.review_word_count;
        return marking;
    }
    marking.first = scope.cur_page_first_pos;
    const int to_end = std::max(scope.review_word_count - scope.cur_page_first_pos, 0);
    // The last page may be short, so reaching it takes everything to the end: from position 20 of
    // 47 words that is 27.
    marking.count = answer.pages == PagesLeft(scope) ? to_end : std::min(answer.pages * kRows, to_end);
    marking.next_page = std::min(scope.cur_page + answer.pages, scroll_maximum);
    return marking;
}

void MarkPositions(ReviewSession& session, const DeleteMarking& marking) {
    const std::vector<int>& list = session.ReviewWords();
    const int last = std::min(marking.first + marking.count, static_cast<int>(list.size()));
    for (int position = std::max(marking.first, 0); position < last; ++position)
        session.MarkForDeletion(list[static_cast<std::size_t>(position)]);
}

}  // namespace review
