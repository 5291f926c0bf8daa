/*
 * Fills the caller's globals with a shuffled list of word numbers and keeps the panel's texts in
 * step with it. Open first loads the tags and the index, because each later filter by degree reads
 * them. A default or manual choice then runs the selector hook, reads the numbers it left in the
 * selection file, and passes the matching words through Collect. Collect filters them by degree,
 * shuffles them and keeps a copy in saved_. A later change of degrees works from that copy alone,
 * without another selector run. The hooks may be empty, so each is tested before it is called.
 */
#include "programs/kalvo/exams/word_range.h"

#include <algorithm>
#include <span>

#include "common/files/int_array_file.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/unit_file.h"
#include "learning-data/caddock/records/word_tags.h"
#include "programs/common/book_tags_and_index.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/common/settings.h"
#include "programs/kalvo/exams/exam_messages.h"

namespace exams {

namespace M = ExamMessages;

namespace {

constexpr int kHeaderWords = caddock::WordTagLayout::kHeaderWords;
// Page p covers words 7p to 7p + 6, so page 3 is words 21 to 27.
constexpr int kWordsPerPage = 7;

std::string Decimal(int value) { return std::to_string(value); }

}  // namespace

// The globals are raw pointers that are used without a null check, so what they point to must
// exist and outlive this object.
WordRange::WordRange(RangeUser user, RangeGlobals globals, RangeBook book, RangeHooks hooks)
    : user_(user), g_(globals), book_(std::move(book)), hooks_(std::move(hooks)) {}

int WordRange::WordsPerGroupSetting(RangeUser user, const std::string& book) {
    const std::string key = user == RangeUser::Test ? std::string("GroupPageNum") : book + "GroupPageNum";
    return comNumbers::ReadAsNumber(cmKalvoCommon::GetUserSetting(key, "5")) * kWordsPerPage;
}

void WordRange::Notify(std::string_view message) const {
    if (hooks_.notify) hooks_.notify(std::string(message));
}

// This looks at the disk on each call, so a method that needs one consistent answer keeps it in a
// local.
bool WordRange::is_unit_book() const { return comFunctions::FileExists(UnitFile()); }

// Only a result of exactly 1 counts as learned; any other value is treated as not learned.
bool WordRange::BookLearned() const {
    return is_unit_book() ? caddock::vcIfBookLearnedByUnit(UnitFile()) == 1 : caddock::vcIfBookLearned(book_.id) == 1;
}

// This must succeed before any collecting, since Degree reads tags_ and Collect bounds its words
// by the count set here. On failure it returns -1 and leaves the word count as it was.
int WordRange::ReadBookWordIdxAndTag() {
    std::int32_t tag_words = 0;
    if (LoadBookTagsAndIndex(book_.id, tag_words, tags_, *g_.book_index) != 0) return -1;
    // The index decides how many words the book has; words past a short tag file
    // have zero tags, and tags past the index are never read.
    *g_.book_word_count = static_cast<std::int32_t>(g_.book_index->size());
    tags_.resize(static_cast<std::size_t>(kHeaderWords) + g_.book_index->size(), 0);
    return 0;
}

// There is no bounds check here: the word must lie within the book. Collect checks that before it
// asks, and ChangeDegreeRange passes only words that Collect has let through.
int WordRange::Degree(int word) const {
    return caddock::vcGetPriority(tags_[static_cast<std::size_t>(kHeaderWords + word)]);
}

// The candidates argument is a function that calls back once for each word it offers. Words
// outside the book or the degree range are dropped, but duplicates are not: a page listed twice
// gives its words twice.
template <typename Candidates>
int WordRange::Collect(int low, int high, Candidates&& candidates) {
    std::vector<std::int32_t>& list = *g_.words;
    // The list starts with 101 zeros and grows by 200, so it is usually longer than its content.
    // Readers must go by *g_.count, not by its size.
    list.assign(101, 0);
    int count = 0;
    const int book_words = *g_.book_word_count;
    candidates([&](int word) {
        if (word < 0 || word >= book_words) return;
        const int degree = Degree(word);
        if (degree < low || degree > high) return;
        if (count >= static_cast<int>(list.size())) list.resize(list.size() + 200, 0);
        list[static_cast<std::size_t>(count++)] = word;
    });
    comFunctions::ShuffleIndexes(std::span<std::int32_t>(list), count);
    *g_.count = count;
    // The copy is taken after the shuffle, so narrowing the degrees later keeps the same shuffled
    // order.
    saved_.assign(list.begin(), list.begin() + count);
    return count;
}

int WordRange::ReadAllStudyWordsBydate(int low, int high) {
    return Collect(low, high, [&](auto take) {
        for (const int page : pages_)
            for (int word = page * kWordsPerPage; word < page * kWordsPerPage + kWordsPerPage; ++word) take(word);
    });
}

// If the file holds no units, records stays empty and each chosen unit is skipped, which gives a
// count of 0.
int WordRange::ReadAllStudyWordsByUnit(int low, int high) {
    std::vector<caddock::UnitRecord> records;
    if (caddock::vcGetTotalUnitsInFile(UnitFile()) > 0) caddock::vcReadAllBookUnits(UnitFile(), records);
    return Collect(low, high, [&](auto take) {
        for (const int unit : units_) {
            if (unit < 0 || unit >= static_cast<int>(records.size())) continue;
            const caddock::UnitRecord& record = records[static_cast<std::size_t>(unit)];
            const int first = std::max(record.first_word, 0);
            // The sum is made in long long so that a large record cannot overflow int, then cut to
            // the book's length. It uses the raw first word: a first word of -3 with 5 words gives
            // words 0 and 1.
            const int last = std::min<long long>(static_cast<long long>(record.first_word) + record.word_count,
                                                 *g_.book_word_count);
            for (int word = first; word < last; ++word) take(word);
        }
    });
}

// Both ends are inclusive, so the initial pair 0 and -1 yields no words.
int WordRange::ReadAllStudyWordsBygroup(int low, int high) {
    return Collect(low, high, [&](auto take) {
        for (int word = group_first_; word <= group_last_; ++word) take(word);
    });
}

// Filters saved_ rather than the list in use, so a range can be widened again: with degrees 1, 3
// and 5 saved, 3 to 5 leaves two words and 0 to 5 brings back all three. When nothing matches it
// returns 0 with list and count untouched, which lets DegreeBoxesChanged keep the old range.
int WordRange::ChangeDegreeRange(int low, int high) {
    std::vector<std::int32_t>& list = *g_.words;
    std::vector<std::int32_t> kept;
    for (const int word : saved_)
        if (const int degree = Degree(word); degree >= low && degree <= high) kept.push_back(word);
    if (kept.empty()) return 0;
    if (list.size() < kept.size()) list.resize(kept.size(), 0);
    std::copy(kept.begin(), kept.end(), list.begin());
    *g_.count = static_cast<std::int32_t>(kept.size());
    SetRangeText();
    return *g_.count;
}

// Only records and shows the range; the words change when the caller collects again.
void WordRange::SetDegreeRange(int low, int high) {
    low_ = low;
    high_ = high;
    if (hooks_.show_degrees) hooks_.show_degrees(low, high);
}

void WordRange::DegreeBoxesChanged(int min_shown, int max_shown) {
    if (max_shown < min_shown) {
        // low_ and high_ still hold the last accepted range, so this puts the boxes back to it.
        SetDegreeRange(low_, high_);
        Notify(M::kDegreeOrder);
        return;
    }
    if (ChangeDegreeRange(min_shown, max_shown) != 0) {
        low_ = min_shown;
        high_ = max_shown;
        return;
    }
    SetDegreeRange(low_, high_);
    Notify(M::kNoWordsInDegrees);
}

std::vector<std::int32_t> WordRange::TakeSelection() const {
    const std::string file = SelectionFile();
    const int n = brambix::vcGetIntArrayFileElements(file);
    if (n < 1) return {};
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(n), 0);
    const int read = brambix::vcReadIntArrayFromFile(file, numbers, n);
    // Fewer numbers may be read than announced, and a negative result must not reach the
    // conversion to size_t, where it would become a huge size.
    numbers.resize(static_cast<std::size_t>(std::max(read, 0)));
    comFunctions::DeleteFileForced(file);
    return numbers;
}

void WordRange::btSelectDate_Click() {
    if (book_.is_notebook) {
        Notify(M::kNotebookByDate);
        return;
    }
    if (!BookLearned()) {
        Notify(is_unit_book() && user_ == RangeUser::Games ? M::kGamesUnitNotLearned : M::kTestNotLearned);
        return;
    }
    ManualDateForBook(true);
}

void WordRange::btSelectUnit_click() { ManualDateForBook(false); }

void WordRange::ManualDateForBook(bool learned_only) {
    const bool units = is_unit_book();
    // The hook has to finish writing the selection file before it returns, because the file is
    // read straight afterwards.
    if (hooks_.run_selector) hooks_.run_selector(learned_only ? 1 : 0, units ? "UnitManual" : "NormalManual", SelectionFile(), "");
    std::vector<std::int32_t> chosen = TakeSelection();
    // Without a choice the previous range, list and texts all stay in force.
    if (chosen.empty()) return;
    if (units) {
        units_ = std::move(chosen);
        kind_ = learned_only ? kByDates : kFreeUnits;
    } else {
        pages_ = std::move(chosen);
        kind_ = kByDates;
    }
    const auto collect = [&](int low, int high) {
        return units ? ReadAllStudyWordsByUnit(low, high) : ReadAllStudyWordsBydate(low, high);
    };
    // The test keeps its current degrees and widens to 0 to 5 only if they leave no words; the
    // games start from 0 to 5 each time.
    if (user_ == RangeUser::Test) {
        if (collect(low_, high_) == 0) {
            SetDegreeRange(0, 5);
            collect(0, 5);
        }
    } else {
        SetDegreeRange(0, 5);
        collect(0, 5);
    }
    SetRangeText();
    units_.clear();
}

void WordRange::btSelectGroup_Click() {
    if (is_unit_book()) {
        Notify(M::kGroupForUnitBook);
        return;
    }
    ManualGroupForBook();
}

void WordRange::ManualGroupForBook() {
    if (hooks_.run_selector) hooks_.run_selector(0, "Group", SelectionFile(), "");
    const std::vector<std::int32_t> pages = TakeSelection();
    // The selector gives a first and a last page; with fewer than two numbers the old range stays.
    if (pages.size() < 2) return;
    group_first_ = pages[0] * kWordsPerPage;
    // The last page counts in full, up to the end of the book: pages 2 and 4 give words 14 to 34.
    group_last_ = std::min(pages[1] * kWordsPerPage + kWordsPerPage - 1, *g_.book_word_count - 1);
    kind_ = kGroup;
    SetDegreeRange(0, 5);
    ReadAllStudyWordsBygroup(0, 5);
    SetRangeText();
}

// The returned count steers Open: 0 sends it on to its fallback, which also refreshes the texts.
int WordRange::DefaultContentByDate() {
    const bool units = is_unit_book();
    if (!BookLearned()) {
        g_.words->clear();
        *g_.count = 0;
        SetRangeText();
        return 0;
    }
    SetDegreeRange(0, 5);
    if (hooks_.run_selector) hooks_.run_selector(1, units ? "UnitAuto" : "NormalAuto", SelectionFile(), "");
    std::vector<std::int32_t> chosen = TakeSelection();
    if (chosen.empty()) {
        *g_.count = 0;
        return 0;
    }
    kind_ = kByDates;
    int count = 0;
    if (units) {
        units_ = std::move(chosen);
        count = ReadAllStudyWordsByUnit(0, 5);
    } else {
        pages_ = std::move(chosen);
        count = ReadAllStudyWordsBydate(0, 5);
    }
    SetRangeText();
    units_.clear();
    return count;
}

// The strip writes the word it stands at in each book; older stores kept it
// under the strip's earlier application name.
static int StripStartWord(const std::string& book) {
    const std::string key = book + "StartWordNo";
    std::string value = ProgramSettings::Get("orvenda7", "BdcSettings", key, "");
    if (value.empty()) value = ProgramSettings::Get("orvenda2003", "BdcSettings", key, "0");
    return comNumbers::ReadAsNumber(value);
}

int WordRange::DefaultContentByGroup() {
    kind_ = kGroup;
    SetDegreeRange(0, 5);
    int start = StripStartWord(book_.id);
    int last = start + *g_.words_per_group - 1;
    const int book_last = *g_.book_word_count - 1;
    if (start > book_last || start < 0) start = 0;
    // A last group may be short: with 60 words, a start of 40 and 35 words per group, the end
    // moves from 74 to 59.
    if (last > book_last) last = book_last;
    group_first_ = start;
    group_last_ = last;
    ReadAllStudyWordsBygroup(0, 5);
    SetRangeText();
    return 0;
}

void WordRange::SetRangeText() {
    texts_.cur_book = book_.title;
    switch (kind_) {
    case kByDates: texts_.range = std::string(user_ == RangeUser::Test ? M::kTestDueRange : M::kGamesDueRange); break;
    case kFreeUnits: texts_.range = std::string(M::kFreeUnits); break;
    case kGroup: {
        // At least 1, so that the divisions below cannot divide by zero. Groups are shown from 1:
        // with 35 words per group, words 35 to 69 are group 2.
        const int per_group = std::max(*g_.words_per_group, 1);
        texts_.range = std::string(M::kGroupFrom) + Decimal(group_first_ / per_group + 1) + std::string(M::kGroupTo) +
                       Decimal(group_last_ / per_group + 1) + std::string(M::kGroupEnd);
        break;
    }
    }
    texts_.total = std::string(M::kTotalHead) + Decimal(*g_.count) + std::string(M::kTotalTail);
    texts_.question_count = user_ == RangeUser::Test ? std::string(M::kQuestionCount) + Decimal(*g_.count) : "";
    if (hooks_.show_texts) hooks_.show_texts(texts_);
}

bool WordRange::Open() {
    SetDegreeRange(0, 5);
    if (book_.is_notebook) {
        caddock::vcSetReviewNoteBookFlag(1);
        if (ReadBookWordIdxAndTag() != 0) {
            Notify(M::kDataUnreadable);
            return false;
        }
        DefaultContentByGroup();
        return true;
    }
    if (ReadBookWordIdxAndTag() != 0) {
        Notify(M::kDataUnreadable);
        return false;
    }
    if (DefaultContentByDate() != 0) return true;
    // Groups are not offered for a unit book, so with nothing due it opens on an empty range.
    // Other books fall through to the group range.
    if (is_unit_book()) {
        *g_.count = 0;
        texts_.cur_book = book_.title;
        texts_.range = std::string(M::kNoRange);
        texts_.total = std::string(M::kTotalHead) + "0" + std::string(M::kTotalTail);
        texts_.question_count = user_ == RangeUser::Test ? std::string(M::kQuestionCount) + "0" : "";
        if (hooks_.show_texts) hooks_.show_texts(texts_);
        return true;
    }
    DefaultContentByGroup();
    return true;
}

}  // namespace exams
