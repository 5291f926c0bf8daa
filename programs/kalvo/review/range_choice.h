// How many pages a command of the review window covers, counted from the
// current page, without the dialog: what the dialog starts with, and what an
// answer yields (the page count and the review-list words those pages hold).
#pragma once

#include <string>
#include <string_view>

namespace review {

struct RangeScope {
    int cur_page = 0;
    int cur_page_first_pos = 0;  // review-list position of the current page's first word
    int review_page_count = 0;
    int review_word_count = 0;
    int group_first_page = -1;  // >= 0 in group first learning
    int group_last_page = -1;
};

// Pages from the current page to the last one of the group or of the review list.
int AvailablePages(const RangeScope& scope);
// Whether the current page holds words of the review list. A filter or a unit
// that left the list empty keeps the old page count and the old rows drawn, so
// no command may offer pages then.
bool RangeHasWords(const RangeScope& scope);

struct RangeStart {
    int available = 0;
    bool all_ticked = false;  // "All" ticked and the count box disabled and empty
    std::string remembered;   // the remembered count, at most the available pages
};
// `remembered` is the learner's "ReviewRange" setting.
RangeStart StartRange(const RangeScope& scope, std::string_view remembered);

struct RangeAnswer {
    bool accepted = false;  // false: "页数不合理，请重新输入!" and the dialog stays open
    int pages = 0;
    int words = 0;          // pages x 7, never past the end of the review list
    bool remember = false;  // the count was typed: it becomes "ReviewRange"
};
RangeAnswer AnswerRange(const RangeScope& scope, bool all_ticked, std::string_view typed);

}  // namespace review
