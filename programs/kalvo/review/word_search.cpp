/*
 * Works out which list positions a search may visit and walks them one match per call, going on
 * after the last hit and wrapping at most once.
 */
#include "programs/kalvo/review/word_search.h"

#include <algorithm>

#include "learning-data/caddock/records/page_records.h"

namespace review {

PositionRange SearchRangeOf(int review_word_count, int group_first_page, int group_last_page) {
    constexpr int kRows = caddock::kWordsPerPage;
    if (group_first_page < 0) return {0, review_word_count - 1};
    // With 7 rows a page, pages 2 to 3 give 14 to 27, cut to 19 in a list of 20 words.
    return {group_first_page * kRows, std::min(group_last_page * kRows + kRows - 1, review_word_count - 1)};
}

std::string SearchText(std::string_view typed) {
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

int WordSearch::Next(const std::function<bool(int position)>& matches) {
    for (;;) {
        // A match on the last position leaves resume_ past the end, so the next call starts over.
        if (resume_ > range_.last) resume_ = range_.first;
        const int pass_start = resume_;
        for (int position = pass_start; position <= range_.last; ++position) {
            if (!matches(position)) continue;
            resume_ = position + 1;
            return position;
        }
        if (pass_start == range_.first) return -1;  // the whole range was searched
        resume_ = range_.first;
    }
}

}  // namespace review
