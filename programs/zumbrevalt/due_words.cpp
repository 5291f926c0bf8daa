/*
 * Turns a choice of pages or units into the shuffled list of words the quiz asks, held in the
 * shared `QuizState`. `ReadChoice` runs the selector, expands the chosen numbers into words and
 * hands them to `TakeWords`, which filters, shuffles and keeps a copy in `RangeList`. Later degree
 * changes filter that copy instead of running the selector again. The word count must be set
 * before `SetRangeText`, which builds its text from it.
 */
#include "programs/zumbrevalt/due_words.h"

#include <algorithm>

#include "common/files/int_array_file.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/unit_file.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "programs/common/functions.h"
#include "programs/common/selector/selector_main.h"
#include "programs/zumbrevalt/messages.h"
#include "programs/zumbrevalt/quiz_state.h"

namespace {

constexpr std::string_view kUnitFileEnding = ".dir";
constexpr std::string_view kSelectionFileEnding = ".sel";

std::string UnitFile() { return Quiz().CurBook + std::string(kUnitFileEnding); }

// Word tags follow a header in the array, hence the offset. A word beyond the end of the tags
// counts as degree 0, so it stays in a range that starts at 0.
int DegreeOf(std::int32_t word) {
    const QuizState& q = Quiz();
    const std::size_t at = caddock::WordTagLayout::kHeaderWords + static_cast<std::size_t>(word);
    return at < q.WordTags.size() ? caddock::vcGetPriority(q.WordTags[at]) : 0;
}

// The words first .. first + count - 1 that the book has.
void AppendWords(std::int64_t first, std::int64_t count, std::vector<std::int32_t>& words) {
    // Cuts the run at the book's end: with 100 words, page 14 starts at 98 and would end before
    // 105, but only 98 and 99 are added. A negative count adds nothing.
    const std::int64_t end = std::min<std::int64_t>(first + std::max<std::int64_t>(count, 0), Quiz().BookWordCount);
    for (std::int64_t w = std::max<std::int64_t>(first, 0); w < end; ++w) words.push_back(static_cast<std::int32_t>(w));
}

}  // namespace

bool DueWordsCore::HasUnits() { return platform::is_regular_file(UnitFile()); }

bool DueWordsCore::BookLearned() {
    return HasUnits() ? caddock::vcIfBookLearnedByUnit(UnitFile()) == 1 : caddock::vcIfBookLearned(Quiz().CurBook) == 1;
}

std::vector<std::int32_t> DueWordsCore::RunSelection(const std::string& mode) {
    const QuizState& q = Quiz();
    const std::string selection_file = q.CurBook + std::string(kSelectionFileEnding);
    SelectorMain::SelectorRequest request;
    request.book = q.CurBook;
    request.settings_section = q.UserFolder;
    request.today = platform::today_serial();
    request.learned_only = 1;
    request.mode = mode;
    request.result_file = selection_file;
    request.host.clear();  // the choice alone: no review is recorded
    SelectorMain::RunSelector(request);
    std::vector<std::int32_t> chosen(static_cast<std::size_t>(brambix::vcGetIntArrayFileElements(selection_file)));
    if (!chosen.empty()) {
        const int read = brambix::vcReadIntArrayFromFile(selection_file, chosen, static_cast<int>(chosen.size()));
        // Shrinks to what was really read; leftover zeros would otherwise pass for page or unit 0.
        chosen.resize(static_cast<std::size_t>(std::max(read, 0)));
    }
    // Removed even when nothing was chosen, so that this result cannot be taken for that of a
    // later run.
    comFunctions::DeleteFileForced(selection_file);
    return chosen;
}

// `mode` must be of the same kind, unit or page, as `HasUnits` reports, because that decides how
// the numbers are read. An empty choice returns before any list is touched. The chosen numbers are
// cleared after use, since `RangeList` then holds their words.
bool DueWordsCore::ReadChoice(const std::string& mode) {
    const bool units = HasUnits();
    std::vector<std::int32_t> chosen = RunSelection(mode);
    if (chosen.empty()) return false;
    (units ? ChosenUnits : ChosenPages) = std::move(chosen);
    if (units) {
        ReadAllStudyWordsByUnit(kLowestDegree, kHighestDegree);
        ChosenUnits.clear();
    } else {
        ReadAllStudyWordsBydate(kLowestDegree, kHighestDegree);
        ChosenPages.clear();
    }
    return true;
}

int DueWordsCore::DefaultContentByDate() {
    QuizState& q = Quiz();
    if (!BookLearned()) {
        q.DueWords.clear();
        q.DueWordCount = 0;
        SetRangeText();
        total_text_ = ZbMessages::kBookNotLearned;
        return 0;
    }
    SetDegreeRange(kLowestDegree, kHighestDegree);
    ReadChoice(HasUnits() ? "UnitAuto" : "NormalAuto");
    SetRangeText();
    return q.DueWordCount;
}

void DueWordsCore::ManualDateForBook() {
    // The range is reset only after a choice succeeds, to match the full range with which
    // `ReadChoice` has just filtered.
    if (!ReadChoice(HasUnits() ? "UnitManual" : "NormalManual")) return;  // nothing chosen: nothing changes
    SetDegreeRange(kLowestDegree, kHighestDegree);
    SetRangeText();
}

// Both bounds are inclusive. `RangeList` receives the filtered words, so a narrower range here
// would also limit what `ChangeDegreeRange` can bring back; `ReadChoice` therefore passes the full
// one.
int DueWordsCore::TakeWords(const std::vector<std::int32_t>& words, int min_degree, int max_degree) {
    QuizState& q = Quiz();
    q.DueWords.clear();
    for (const std::int32_t w : words) {
        const int degree = DegreeOf(w);
        if (min_degree <= degree && degree <= max_degree) q.DueWords.push_back(w);
    }
    q.DueWordCount = static_cast<std::int32_t>(q.DueWords.size());
    comFunctions::ShuffleIndexes(q.DueWords, q.DueWordCount);
    // Copied after the shuffle, so that later degree changes keep this same order.
    RangeList = q.DueWords;
    return q.DueWordCount;
}

int DueWordsCore::ReadAllStudyWordsBydate(int min_degree, int max_degree) {
    std::vector<std::int32_t> words;
    // Pages count from 0: page 3 gives words 21 to 27. The product is taken in 64 bits so a large
    // page number cannot overflow.
    for (const std::int32_t page : ChosenPages)
        if (page >= 0) AppendWords(std::int64_t{page} * kWordsPerPage, kWordsPerPage, words);
    return TakeWords(words, min_degree, max_degree);
}

int DueWordsCore::ReadAllStudyWordsByUnit(int min_degree, int max_degree) {
    std::vector<caddock::UnitRecord> units;
    caddock::vcReadAllBookUnits(UnitFile(), units);
    std::vector<std::int32_t> words;
    // A unit reaching past the book (a record of another edition) ends at its last word.
    for (const std::int32_t unit : ChosenUnits) {
        // Unit numbers are positions in the file's records, from 0; one without a record is
        // skipped.
        if (unit < 0 || static_cast<std::size_t>(unit) >= units.size()) continue;
        const caddock::UnitRecord& record = units[static_cast<std::size_t>(unit)];
        AppendWords(record.first_word, record.word_count, words);
    }
    return TakeWords(words, min_degree, max_degree);
}

// Filters into a separate list, so an empty result leaves the current words in place. `RangeList`
// itself is not narrowed: with degrees 4, 1, 3, the range 3 to 5 keeps the first and third, and
// going back to 0 to 5 restores all three.
int DueWordsCore::ChangeDegreeRange(int min_degree, int max_degree) {
    QuizState& q = Quiz();
    std::vector<std::int32_t> kept;
    for (const std::int32_t w : RangeList) {
        const int degree = DegreeOf(w);
        if (min_degree <= degree && degree <= max_degree) kept.push_back(w);
    }
    if (kept.empty()) return 0;
    q.DueWords = std::move(kept);
    q.DueWordCount = static_cast<std::int32_t>(q.DueWords.size());
    SetRangeText();
    return q.DueWordCount;
}

// A reversed range such as 4 to 2 is refused before any filtering. `DegreeMin` and `DegreeMax`
// change only once the words are taken, so after a refusal they still hold the range in force.
std::string DueWordsCore::RangeChosen(int min_degree, int max_degree) {
    if (!BookLearned()) return {};
    if (max_degree < min_degree) return std::string(ZbMessages::kRangeUpward);
    if (ChangeDegreeRange(min_degree, max_degree) == 0) return std::string(ZbMessages::kNoWordsInRange);
    SetDegreeRange(min_degree, max_degree);
    return {};
}

void DueWordsCore::SetDegreeRange(int min_degree, int max_degree) {
    DegreeMin = min_degree;
    DegreeMax = max_degree;
}

void DueWordsCore::SetRangeText() {
    total_text_ = std::string(ZbMessages::kTotalHead) + std::to_string(Quiz().DueWordCount) +
                  std::string(ZbMessages::kTotalTail);
}
