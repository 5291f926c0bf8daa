#include "programs/kalvo/review/progress_report.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "learning-data/caddock/records/page_records.h"
#include "platform/paths/paths.h"

namespace review {

namespace {

int LearnedWords(const ReviewSession& session) {
    if (session.PageCount() > 0) return session.GetTotalLearnedWords();
    if (session.HasUnits()) {
        long long words = 0;
        for (const caddock::UnitRecord& unit : session.Units())
            if (caddock::vcGetPageOrUnitLearnDate(unit.head) != -1) words += std::max(unit.word_count, 0);
        return static_cast<int>(std::min<long long>(words, session.WordCount()));
    }
    if (session.Setup().notebook) return 0;  // notebooks are not learned by pages
    // A review: the page file as the selector left it, read and closed again
    // (never made: opening a missing one would write a new one).
    std::error_code ignored;
    if (!std::filesystem::exists(platform::resolve_path(session.Setup().book + ".pag"), ignored)) return 0;
    const int pages = caddock::vcGetBookPageNumAndOpenPageFile(session.Setup().book);
    if (pages < 0) return 0;
    std::vector<caddock::PageTag> records;
    if (caddock::vcReadPageTagThenCloseIt(records) < 0) return 0;
    return ReviewSession::LearnedWordsOf(records, pages, session.WordCount());
}

}  // namespace

ProgressCounts CountProgress(const ReviewSession& session) {
    ProgressCounts counts;
    counts.total = session.WordCount();
    counts.learned = LearnedWords(session);
    for (int word = 0; word < session.WordCount(); ++word)
        ++counts.degrees[static_cast<std::size_t>(std::clamp(session.DegreeOfWord(word), 0, kMaxDegree))];
    return counts;
}

}  // namespace review
