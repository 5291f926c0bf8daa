// Marking words of a notebook for deletion in a batch, without the dialog:
// every word of the review list (the words of the current degree range), or
// the words of a number of pages from the current page on. The answer's page
// count is checked against the pages left; the marks themselves are the
// session's and reach the notebook only when the review is saved.
#pragma once

#include <string_view>

namespace review {

class ReviewSession;

enum class DeleteChoice { Cancelled = 0, All = 1, Pages = 2 };

struct DeleteScope {
    int cur_page = 0;
    int cur_page_first_pos = 0;
    int review_page_count = 0;
    int review_word_count = 0;
};
DeleteScope DeleteScopeOf(const ReviewSession& session);

// Pages from the current page to the end of the review list: the largest count.
int PagesLeft(const DeleteScope& scope);

struct DeleteAnswer {
    bool accepted = false;  // false: "页数应为从 1 到 <largest>" and the dialog stays open
    DeleteChoice choice = DeleteChoice::Cancelled;
    int pages = 0;  // the count read from the box (also when refused)
    int largest = 0;
};
// `typed` is the page-count box's text; it counts only for the pages choice.
DeleteAnswer AnswerDelete(const DeleteScope& scope, bool all, std::string_view typed);

struct DeleteMarking {
    int first = 0;      // review-list position of the first marked word
    int count = 0;      // marked positions
    int next_page = 0;  // the page shown afterwards
};
// What an accepted answer marks, and where the window goes; `scroll_maximum`
// is the page scroll bar's largest value.
DeleteMarking MarkingOf(const DeleteScope& scope, const DeleteAnswer& answer, int scroll_maximum);

// Marks the words of those positions in the session.
void MarkPositions(ReviewSession& session, const DeleteMarking& marking);

}  // namespace review
