// The rows of a selector window, pages or units alike: each with its review
// status, a tick and a highlight, changed by row position.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "programs/common/selector/review_status.h"

namespace SelectorMain {

template <typename Row>
class SelectionRows {
public:
    const std::vector<Row>& Rows() const { return rows_; }

    void SetTicked(std::size_t row, bool ticked) {
        if (row < rows_.size()) rows_[row].ticked = ticked;
    }
    int TickedCount() const {
        return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.ticked; }));
    }
    // Highlights exactly the rows in `state`.
    void HighlightState(ReviewState state) {
        for (Row& row : rows_) row.highlighted = row.status.state == state;
    }
    void SetHighlighted(std::size_t row, bool highlighted) {
        if (row < rows_.size()) rows_[row].highlighted = highlighted;
    }
    void TickHighlighted(bool ticked) {
        for (Row& row : rows_)
            if (row.highlighted) row.ticked = ticked;
    }
    // Ticks exactly the due and overdue rows; true when some row was reviewed today already.
    bool TickDueRows() {
        bool some_just_reviewed = false;
        for (Row& row : rows_) {
            row.ticked = IsToReview(row.status.state);
            some_just_reviewed = some_just_reviewed || row.status.state == ReviewState::JustReviewed;
        }
        return some_just_reviewed;
    }

protected:
    std::vector<Row> rows_;
};

}  // namespace SelectorMain
