// The review window's words as a drill or the browse sees them: range offset i
// is list position first + i of the review list, with its book record, its
// word tag (where the degree lives) and its word, meaning and pronunciation.
#pragma once

#include <cstdint>

#include "programs/kalvo/practice/drill_frame.h"

namespace review {
class ReviewSession;
}

namespace practice {

class SessionRange {
public:
    SessionRange(review::ReviewSession& session, int first) : session_(session), first_(first) {}
    std::int32_t Record(int offset) const;
    DrillWord Word(int offset) const;
    int Degree(int offset) const;
    void SetDegree(int offset, int degree);

private:
    int WordNumber(int offset) const;
    std::uint32_t& Tag(int offset) const;
    review::ReviewSession& session_;
    int first_;
};

}  // namespace practice
