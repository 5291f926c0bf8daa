// The word search of the review window without its dialog: which review-list
// positions a search may walk (a group's pages in group first learning, else the
// whole list) and where each press goes on from, wrapping once at the range's
// end. What matches is the caller's: the review window asks caddock's
// vcIsWordToFindInBook about the word at a position.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace review {

struct PositionRange {
    int first = 0;
    int last = -1;  // below first: nothing to walk
};

// The positions of the list: the group's pages (first page x 7 to last page x 7
// + 6, at most the list's end) when the group's first page is 0 or more.
PositionRange SearchRangeOf(int review_word_count, int group_first_page, int group_last_page);

// The text of the box with the blanks at both ends removed.
std::string SearchText(std::string_view typed);

class WordSearch {
public:
    explicit WordSearch(PositionRange range) : range_(range), resume_(range.first) {}

    // One press: the first match from the resume position to the range's end,
    // else from the range's start; -1 when the whole range holds none (the resume
    // position then stays at the range's start).
    int Next(const std::function<bool(int position)>& matches);
    int Resume() const { return resume_; }
    const PositionRange& Range() const { return range_; }

private:
    PositionRange range_;
    int resume_;
};

}  // namespace review
