// The page-turning panel of the review window without its window: which jumps
// a mode offers and which is selected at load, the positions the word list
// holds, the target page of each jump over the page records (caddock's
// vcGetLastPage and vcGetNextPage), and the answer to a typed page number with
// its message. Page records hold states and bookmarks only in first learning.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/records/page_records.h"
#include "programs/kalvo/review/word_search.h"

namespace review {

enum class TurnOption { PrevLearned, NextLearned, PrevNew, NextNew, PrevBookmark, NextBookmark, PageNo, Word };
inline constexpr std::array<const char*, 8> kTurnOptionTags = {
    "TP_PREVLEARNED", "TP_NEXTLEARNED", "TP_PREVNEW", "TP_NEXTNEW",
    "TP_PREVBOOKMARK", "TP_NEXTBOOKMARK", "TP_PAGENO", "TP_WORD"};

// Where the review window stands.
struct TurnScope {
    bool page_first_learning = false;  // first learning of a book without units, not a notebook
    int group_first_page = -1;         // >= 0 in group first learning
    int group_last_page = -1;
    int cur_page = 0;
    int review_word_count = 0;
    int review_page_count = 0;
    std::span<const caddock::PageTag> pages;  // the book's page records (first learning)
    int page_count = 0;
    bool InGroup() const { return page_first_learning && group_first_page >= 0; }
};

struct TurnOptions {
    std::vector<TurnOption> shown;
    TurnOption selected = TurnOption::Word;
};
TurnOptions OptionsFor(const TurnScope& scope);

// The review-list positions of the word list, line k being position first + k.
PositionRange WordListRange(const TurnScope& scope);

// The page a jump by state or bookmark goes to; -1: nothing happens.
int StateJumpTarget(TurnOption option, const TurnScope& scope);

struct PageNoAnswer {
    int page = -1;        // the target; -1 with a message
    std::string message;  // GBK; empty when accepted
    bool empty_box = false;  // the box is emptied (out of range), else its text is selected
};
// The trimmed text of the page-number box (GBK).
PageNoAnswer PageNoTarget(std::string_view typed, const TurnScope& scope);

// The page of line `line` of the word list.
int WordLineTarget(int line, const TurnScope& scope);

}  // namespace review
