// The degree range panel of the review window without its window: the four
// limits it shows, its busy flag (set while the panel itself changes the
// lists, so their change events filter nothing), its empty flag (the ranges
// last chosen hold no word: the panel must not close), and its count line.
// A new main range puts the temporary range back to 0-5 before filtering.
#pragma once

#include <functional>
#include <string>

#include "programs/kalvo/review/review_session.h"

namespace review {

class DegreePanel {
public:
    // SelectWords of the review session: the words in the ranges, 0 or -1 for none.
    using SelectWordsFn = std::function<int(const DegreeFilter&)>;

    // The review window's current ranges and its word count; the count line
    // then reads "共有<n>个词在范围内".
    void Init(const DegreeFilter& current, int words_in_range);

    enum class Outcome { Ignored, Filtered, NoWords };
    // A list's new selection; ignored while the busy flag is set.
    Outcome MainRangeChosen(int min_degree, int max_degree, const SelectWordsFn& select);
    Outcome TmpRangeChosen(int min_tmp, int max_tmp, const SelectWordsFn& select);

    const DegreeFilter& Ranges() const { return ranges_; }
    const std::string& CountLine() const { return count_line_; }  // GBK
    bool Empty() const { return empty_; }
    bool CanClose() const { return !empty_; }

    // While the panel sets its lists' selections itself.
    bool Busy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }

private:
    Outcome Filter(const SelectWordsFn& select);

    DegreeFilter ranges_;
    std::string count_line_;
    bool empty_ = false;
    bool busy_ = false;
};

}  // namespace review
