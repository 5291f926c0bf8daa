// The unit selector's core.
#include "programs/common/selector/unit_selection.h"

#include <algorithm>

#include "common/files/int_array_file.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/files/files.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/settings.h"

namespace SelectorMain {

namespace {

std::string LibraryPath(std::string_view book) { return "..\\bdclib\\" + std::string(book) + ".lib"; }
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
    const int last = std::min<long long>(static_cast<long long>(unit.first_word) + unit.word_count - 1,
                                         std::min<long long>(word_count, static_cast<long long>(index.size())) - 1);
    for (long long word = std::max(unit.first_word, 0); word <= last; ++word) {
        std::string text;
        caddock::vcGetEnglishWordFromBook(index[static_cast<std::size_t>(word)], text);
        words.push_back(comFunctions::CutAtNul(text));
    }
    return words;
}

UnitSelection::UnitSelection(const SelectorRequest& request, const caddock::ReviewIntervals& intervals)
    : request_(request), intervals_(intervals) {
    const LearnerSettings settings{request_.settings_section};
    units_separately_ = comNumbers::ReadAsNumber(settings.Get(kUnitsSeparatelyKey, kUnitsSeparatelyDefault)) != 0;
}

UnitSelection::~UnitSelection() {
    if (library_open_) caddock::vcCloseBookLib();
}

bool UnitSelection::Load(bool with_previews) {
    using platform::NoticeIcon;
    word_count_ = caddock::vcOpenBookIdxAndReturnNum(request_.book);
    if (word_count_ < 0) {
        word_count_ = 0;
        ShowSelectorNotice(SelectorMessages::kIndexOpenError, NoticeIcon::Warning);
        return false;
    }
    const int read = with_previews ? caddock::vcReadBookIndex(index_) : caddock::kResultOk;
    caddock::vcCloseBookIdx();
    if (read != caddock::kResultOk) {
        index_.clear();
        ShowSelectorNotice(SelectorMessages::kIndexReadError, NoticeIcon::Warning);
        return false;
    }
    library_open_ = with_previews && caddock::vcOpenBookLib(request_.book) >= 0;
    if (with_previews ? !library_open_ : !platform::is_regular_file(LibraryPath(request_.book))) {
        ShowSelectorNotice(SelectorMessages::kLibraryOpenError, NoticeIcon::None);
        return false;
    }
    // No unit file, or one that cannot be read: no rows, and nothing is written back.
    const std::string unit_file = UnitFilePath(request_.book);
    if (platform::is_regular_file(unit_file)) unit_file_read_ = caddock::vcReadAllBookUnits(unit_file, units_) >= 0;
    if (!unit_file_read_) units_.clear();
    BuildRows();
    return true;
}

void UnitSelection::BuildRows() {
    rows_.clear();
    for (std::size_t unit = 0; unit < units_.size(); ++unit) {
        ReviewStatus status = ReviewStatusOf(units_[unit].head, intervals_, request_.today);
        if (status.state == ReviewState::NotLearned && request_.learned_only != 0) continue;
        rows_.push_back(UnitRow{static_cast<int>(unit), status});
    }
}

UnitRowTexts UnitSelection::TextsOf(const UnitRow& row) const {
    UnitRowTexts texts;
    const caddock::UnitRecord& unit = units_[static_cast<std::size_t>(row.unit)];
    static_cast<ReviewColumns&>(texts) = ReviewColumnsOf(unit.head, row.status, SelectorMessages::kAllDoneUnits);
    texts.number = std::to_string(row.unit + 1);
    texts.title = TitleOf(unit);
    return texts;
}

ConfirmOutcome UnitSelection::Recommend() {
    const bool some_just_reviewed = TickDueRows();
    if (TickedCount() > 0) return ConfirmTicked();
    TellNothingDue(request_, some_just_reviewed);
    return ConfirmOutcome::NothingTicked;
}

ConfirmOutcome UnitSelection::ReviewAll() {
    std::vector<std::int32_t> units;
    for (std::size_t unit = 0; unit < units_.size(); ++unit)
        if (caddock::vcGetPageOrUnitLearnDate(units_[unit].head) >= 0) units.push_back(static_cast<std::int32_t>(unit));
    return Confirm(std::move(units));
}

ConfirmOutcome UnitSelection::ConfirmTicked() {
    std::vector<std::int32_t> units;
    for (const UnitRow& row : rows_)
        if (row.ticked) units.push_back(row.unit);
    if (units.empty()) {
        ShowSelectorNotice(SelectorMessages::kNoUnitTicked, platform::NoticeIcon::None);
        return ConfirmOutcome::NothingTicked;
    }
    return Confirm(std::move(units));
}

ConfirmOutcome UnitSelection::Confirm(std::vector<std::int32_t> units) {
    // A unit not yet due (or never learned) keeps its record although it is chosen.
    for (std::int32_t unit : units)
        caddock::vcReviewPageOrUnit(units_[static_cast<std::size_t>(unit)].head, request_.today, intervals_);
    chosen_ = std::move(units);
    file_written_ = brambix::vcWriteIntArrayToFile(request_.result_file, chosen_, static_cast<int>(chosen_.size())) == 0;
    // The reviews are kept only with the choice that holds them.
    if (file_written_) WriteUnitFile();
    // The learner's choice of one unit at a time outlives the run for every host.
    const LearnerSettings settings{request_.settings_section};
    settings.Save(kUnitsSeparatelyKey, units_separately_ ? "-1" : "0");
    return file_written_ ? ConfirmOutcome::Chosen : ConfirmOutcome::FileFailed;
}

void UnitSelection::WriteUnitFile() {
    if (!request_.WritesRecords() || !unit_file_read_) return;
    const int written =
        caddock::vcWriteAllBookUnits(UnitFilePath(request_.book), static_cast<int>(units_.size()), units_);
    if (written != caddock::kResultOk)
        ShowSelectorNotice(SelectorMessages::kUnitRecordsWriteError, platform::NoticeIcon::Error);
}

bool UnitSelection::RestoreTicked() {
    if (TickedCount() == 0) {
        ShowSelectorNotice(SelectorMessages::kNoUnitTickedToRestore, platform::NoticeIcon::None);
        return false;
    }
    for (const UnitRow& row : rows_) {
        if (!row.ticked) continue;
        caddock::PageTag& head = units_[static_cast<std::size_t>(row.unit)].head;
        std::fill(std::begin(head.review_days), std::end(head.review_days), 0);
        head.learn_day = caddock::kNoDay;
        head.reviews_done = 0;
    }
    std::erase_if(rows_, [](const UnitRow& row) { return row.ticked; });
    WriteUnitFile();
    return true;
}

UnitPreview UnitSelection::PreviewOf(int unit) const {
    UnitPreview preview;
    preview.unit = unit;
    if (unit < 0 || unit >= static_cast<int>(units_.size())) return preview;
    const caddock::UnitRecord& record = units_[static_cast<std::size_t>(unit)];
    if (library_open_) preview.words = UnitWords(record, index_, word_count_);
    preview.days = ReviewDayLines(record.head, intervals_, request_.today);
    return preview;
}

}  // namespace SelectorMain
