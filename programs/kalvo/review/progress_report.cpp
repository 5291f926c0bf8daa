#include "programs/kalvo/review/progress_report.h"

#include <algorithm>

namespace review {

ProgressCounts CountProgress(const ReviewSession& session) {
    ProgressCounts counts;
    counts.total = session.WordCount();
    counts.learned = session.GetTotalLearnedWords();
    for (int word = 0; word < session.WordCount(); ++word)
        ++counts.degrees[static_cast<std::size_t>(std::clamp(session.DegreeOfWord(word), 0, kMaxDegree))];
    return counts;
}

}  // namespace review
