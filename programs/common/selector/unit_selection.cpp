// The unit selector's core.
#include "programs/common/selector/unit_selection.h"

#include <algorithm>

#include "learning-data/caddock/records/book_library.h"
#include "platform/files/files.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/common/settings.h"

namespace SelectorMain {

namespace {

// The path is relative, so it is looked up in the current folder, where the learner's files lie:
// book "abc" gives "abc.dir".
std::string UnitFilePath(std::string_view book) { return std::string(book) + ".dir"; }

std::string TitleOf(const caddock::UnitRecord& unit) {
    std::string title;
    caddock::vcGetUnitTitle(unit, title);
    return comFunctions::CutAtNul(title);
}

}  // namespace

std::vector<std::string> UnitWords(const caddock::UnitRecord& unit, const std::vector<std::int32_t>& index,
                                   int word_count) {
    std::vector<std::string> words;
    // The sum is formed in long long so that a large first word plus count cannot overflow an int.
    // The unit's own last word is then cut by the book's word count and by the index size,
    // whichever is smaller: first word 10, count 5, both limits 12 gives min(14, 11) = 11, so
    // words 10 and 11 are read.
    const int last = std::min<long long>(static_cast<long long>(unit.first_word) + unit.word_count - 1,
                                         std::min<long long>(word_count, static_cast<long long>(index.size())) - 1);
    // A negative first word starts at 0 without lengthening the unit: first word -2 with count 5
    // ends at 2 and gives three words. An empty index makes the last word -1, and the loop does
    // not run.
    for (long long word = std::max(unit.first_word, 0); word <= last; ++word) {
        std::string text;
        caddock::vcGetEnglishWordFromBook(index[static_cast<std::size_t>(word)], text);
        words.push_back(comFunctions::CutAtNul(text));
    }
    return words;
}

int UnitKind::Read(std::string_view book, std::vector<Record>& records) {
    const std::string unit_file = UnitFilePath(book);
    // The file test comes first, so the reader is not called for a missing file. An existing file
    // without units gives 0, which callers can tell from the -1 of a failure.
    if (!platform::is_regular_file(unit_file) || caddock::vcReadAllBookUnits(unit_file, records) < 0) return -1;
    return static_cast<int>(records.size());
}

bool UnitKind::Write(std::string_view book, const std::vector<Record>& records) {
    return caddock::vcWriteAllBookUnits(UnitFilePath(book), static_cast<int>(records.size()), records) ==
           caddock::kResultOk;
}

UnitSelection::UnitSelection(const SelectorRequest& request, const caddock::ReviewIntervals& intervals)
    : ReviewSelection(request, intervals) {
    const LearnerSettings settings{request_.settings_section};
    // Any number but 0 counts as chosen, so the "-1" written by KeepLearnerChoices reads back as
    // true.
    units_separately_ = comNumbers::ReadAsNumber(settings.Get(kUnitsSeparatelyKey, kUnitsSeparatelyDefault)) != 0;
}

void UnitSelection::KeepLearnerChoices() {
    const LearnerSettings settings{request_.settings_section};
    settings.Save(kUnitsSeparatelyKey, units_separately_ ? "-1" : "0");
}

// The row's unit is used as an index without a test, so the row must belong to the records now
// loaded.
UnitRowTexts UnitSelection::TextsOf(const UnitRow& row) const {
    UnitRowTexts texts;
    const caddock::UnitRecord& unit = records_[static_cast<std::size_t>(row.unit)];
    // Only the ReviewColumns part is assigned here; number and title belong to the derived struct
    // and are filled in afterwards.
    static_cast<ReviewColumns&>(texts) = ReviewColumnsOf(unit.head, row.status, SelectorMessages::kAllDoneUnits);
    texts.number = std::to_string(row.unit + 1);
    texts.title = TitleOf(unit);
    return texts;
}

std::vector<std::string> UnitSelection::RowColumns(std::size_t row) const {
    // A local copy, so its strings can be moved out. Their order below is the order of the columns
    // on the screen.
    UnitRowTexts texts = TextsOf(rows_[row]);
    return {std::move(texts.number), std::move(texts.first_day), std::move(texts.reviews),
            std::move(texts.next_day), std::move(texts.status),    std::move(texts.title)};
}

UnitPreview UnitSelection::PreviewOf(int unit) const {
    UnitPreview preview;
    preview.unit = unit;
    // A unit outside the records gives a preview with its number and two empty lists, not an
    // error.
    if (unit < 0 || unit >= static_cast<int>(records_.size())) return preview;
    const caddock::UnitRecord& record = records_[static_cast<std::size_t>(unit)];
    // Words need the open library, whereas the review days come from the record alone and are
    // filled in without it.
    if (library_open_) preview.words = UnitWords(record, index_, word_count_);
    preview.days = ReviewDayLines(record.head, intervals_, request_.today);
    return preview;
}

}  // namespace SelectorMain
