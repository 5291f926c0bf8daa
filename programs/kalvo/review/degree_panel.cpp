/*
 * Keeps the chosen limits, runs the caller's word selection on them and turns its count into an
 * outcome, a closing rule and a line of text. Both range methods end in Filter, the one place
 * where the empty flag changes.
 */
#include "programs/kalvo/review/degree_panel.h"

#include "programs/kalvo/review/review_messages.h"

namespace review {

namespace M = ReviewMessages;

void DegreePanel::Init(const DegreeFilter& current, int words_in_range) {
    ranges_ = current;
    count_line_ = std::string(M::kCountHead) + std::to_string(words_in_range) + std::string(M::kCountAtOpeningTail);
}

DegreePanel::Outcome DegreePanel::MainRangeChosen(int min_degree, int max_degree, const SelectWordsFn& select) {
    if (busy_) return Outcome::Ignored;
    ranges_.min_degree = min_degree;
    ranges_.max_degree = max_degree;
    ranges_.min_tmp = 0;
    ranges_.max_tmp = kMaxDegree;
    return Filter(select);
}

DegreePanel::Outcome DegreePanel::TmpRangeChosen(int min_tmp, int max_tmp, const SelectWordsFn& select) {
    if (busy_) return Outcome::Ignored;
    ranges_.min_tmp = min_tmp;
    ranges_.max_tmp = max_tmp;
    return Filter(select);
}

DegreePanel::Outcome DegreePanel::Filter(const SelectWordsFn& select) {
    const int words = select(ranges_);
    // The ranges stay as chosen even when they hold no word, so Ranges() can describe an empty
    // selection until the next choice.
    if (words <= 0) {
        empty_ = true;
        count_line_ = std::string(M::kNoWordInRange);
        return Outcome::NoWords;
    }
    empty_ = false;
    count_line_ = std::string(M::kCountHead) + std::to_string(words) + std::string(M::kCountAfterFilterTail);
    return Outcome::Filtered;
}

}  // namespace review
