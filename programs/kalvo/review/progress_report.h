// The numbers of the progress report: the words of the book or notebook, those
// on learned pages, and how many carry each degree 0 to 5, from the degrees as
// marked so far in the open review window (saved or not). The window holds the
// page records only in first learning; in a review the learned pages come from
// the book's page file and, for a book with units, the learned units' words.
#pragma once

#include <array>

#include "programs/kalvo/review/review_session.h"

namespace review {

struct ProgressCounts {
    int total = 0;
    int learned = 0;
    std::array<int, kMaxDegree + 1> degrees{};
};

ProgressCounts CountProgress(const ReviewSession& session);

}  // namespace review
