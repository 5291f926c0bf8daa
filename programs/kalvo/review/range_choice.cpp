/*
 * Turns the review window's position into a count of pages and words for RangeForm. StartRange
 * gives the state the dialog opens with and AnswerRange judges what comes back; both take their
 * limit from AvailablePages, so the number shown is also the highest number accepted.
 */
#include "programs/kalvo/review/range_choice.h"

#include <algorithm>
#include <cctype>

#include "programs/common/numbers.h"
#include "programs/kalvo/review/review_session.h"

namespace review {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool GroupLearning(const RangeScope& scope) { return scope.group_first_page >= 0; }

}  // namespace

int AvailablePages(const RangeScope& scope) {
    // The group's last page is included, hence the + 1: from page 4 a group ending at page 6
    // leaves 3 pages, while a list of 10 pages leaves 6.
    return GroupLearning(scope) ? scope.group_last_page - scope.cur_page + 1 : scope.review_page_count - scope.cur_page;
}

bool RangeHasWords(const RangeScope& scope) {
    return scope.cur_page_first_pos >= 0 && scope.cur_page_first_pos < scope.review_word_count;
}

RangeStart StartRange(const RangeScope& scope, std::string_view remembered) {
    RangeStart start;
    start.available = AvailablePages(scope);
    start.remembered = std::string(Trim(remembered));
    // A remembered 4 with only 2 pages left becomes 2.
    if (comNumbers::ReadAsNumber(start.remembered) > start.available) start.remembered = std::to_string(start.available);
    start.all_ticked = GroupLearning(scope) ? start.available <= 3
                                            : scope.review_page_count - scope.cur_page + 1 <= 3;
    return start;
}

RangeAnswer AnswerRange(const RangeScope& scope, bool all_ticked, std::string_view typed) {
    RangeAnswer answer;
    const int available = AvailablePages(scope);
    const int pages = all_ticked ? available : comNumbers::ReadAsNumber(typed);
    if (pages < 1 || pages > available) return answer;
    answer.accepted = true;
    answer.pages = pages;
    // The last page may be partly filled: 3 pages of 7 rows from position 14 of a 30-word list
    // hold 16 words, not 21.
    answer.words = std::clamp(scope.review_word_count - scope.cur_page_first_pos, 0, pages * kRows);
    answer.remember = !all_ticked;
    return answer;
}

}  // namespace review
