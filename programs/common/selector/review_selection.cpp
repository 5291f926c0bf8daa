// The review selectors' one core, built for both row kinds.
#include "programs/common/selector/review_selection.h"

#include <algorithm>

#include "common/files/int_array_file.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/files/files.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/selector/page_selection.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/unit_selection.h"

namespace SelectorMain {

namespace {

// The book's word library, as caddock opens it for a book.
std::string LibraryPath(std::string_view book) { return "..\\bdclib\\" + std::string(book) + ".lib"; }

// Dotted date of a stored day, or "" for none.
std::string Dotted(caddock::DaySerial day) { return day < 0 ? std::string() : comFunctions::FormatDateDotted(day); }

}  // namespace

void ShowSelectorNotice(std::string_view text, platform::NoticeIcon icon) {
    platform::notify(comInterface::NormalCaption(), std::string(text), icon);
}

// Takes the state already worked out in `status` and formats it; the record itself is read for its
// first-learning day alone. A record never learned returns early, so its other three columns stay
// empty.
ReviewColumns ReviewColumnsOf(const caddock::PageTag& record, const ReviewStatus& status, std::string_view all_done) {
    ReviewColumns columns;
    if (status.state == ReviewState::NotLearned) {
        columns.first_day = SelectorMessages::kNeverLearned;
        return columns;
    }
    columns.first_day = Dotted(caddock::vcGetPageOrUnitLearnDate(record));
    // Reviews done are the slots not remaining: with seven slots and four remaining the column
    // shows "3".
    columns.reviews = std::to_string(caddock::kReviewSlots - status.remaining);
    columns.next_day = status.state == ReviewState::AllDone ? std::string(all_done) : Dotted(status.next_day);
    columns.status = StatusText(status.state);
    return columns;
}

std::vector<ReviewDayLine> ReviewDayLines(const caddock::PageTag& head, const caddock::ReviewIntervals& intervals,
                                          caddock::DaySerial today) {
    std::vector<ReviewDayLine> days;
    if (caddock::vcGetPageOrUnitLearnDate(head) < 0) return days;
    const ReviewStatus status = ReviewStatusOf(head, intervals, today);
    const int done = caddock::kReviewSlots - status.remaining;
    for (int j = 0; j < done; ++j) days.push_back({std::to_string(j + 1) + ". " + Dotted(head.review_days[j]), true});
    for (int j = 0; j < status.remaining; ++j)
        days.push_back({std::to_string(done + j + 1) + ". " + Dotted(status.days[static_cast<std::size_t>(j)]), false});
    return days;
}

// Stays silent for a request that writes no records. The request's own show_message takes the text
// when it is set; the message box is the fallback.
void TellNothingDue(const SelectorRequest& request, bool some_just_reviewed) {
    if (!request.WritesRecords()) return;
    const std::string_view text = some_just_reviewed ? SelectorMessages::kAlreadyReviewed : SelectorMessages::kNothingDue;
    if (request.show_message) {
        request.show_message(text);
    } else {
        comInterface::ShowMessageBox(text, 1);
    }
}

template <typename Kind>
ReviewSelection<Kind>::ReviewSelection(const SelectorRequest& request, const caddock::ReviewIntervals& intervals)
    : request_(request), intervals_(intervals) {}

template <typename Kind>
ReviewSelection<Kind>::~ReviewSelection() {
    // Only a load with previews opens the library, so there is nothing to close after a load that
    // merely looked for the file or failed to open it.
    if (library_open_) caddock::vcCloseBookLib();
}

// Goes through index, library and records in that order, and a failing stage shows its notice and
// ends the load. Rows are built last, from what the records stage left.
template <typename Kind>
bool ReviewSelection<Kind>::Load(bool with_previews) {
    using platform::NoticeIcon;
    word_count_ = caddock::vcOpenBookIdxAndReturnNum(request_.book);
    if (word_count_ < 0) {
        // The negative result is an error code, so it must not stay behind as a word count.
        word_count_ = 0;
        ShowSelectorNotice(SelectorMessages::kIndexOpenError, NoticeIcon::Warning);
        return false;
    }
    // The index's entries serve the previews alone; without them its word count is enough.
    const int read = with_previews ? caddock::vcReadBookIndex(index_) : caddock::kResultOk;
    // Closed before the read result is looked at, so that the failing path leaves no index open
    // either.
    caddock::vcCloseBookIdx();
    if (read != caddock::kResultOk) {
        index_.clear();
        ShowSelectorNotice(SelectorMessages::kIndexReadError, NoticeIcon::Warning);
        return false;
    }
    library_open_ = with_previews && caddock::vcOpenBookLib(request_.book) >= 0;
    // With previews the library must have opened; without them it is enough that its file exists.
    if (with_previews ? !library_open_ : !platform::is_regular_file(LibraryPath(request_.book))) {
        ShowSelectorNotice(SelectorMessages::kLibraryOpenError, NoticeIcon::None);
        return false;
    }
    record_count_ = Kind::Read(request_.book, records_);
    // This flag outlives the load: WriteRecords checks it, so a list left empty by a failed read
    // cannot replace the learner's file.
    records_read_ = record_count_ >= 0;
    if (!records_read_) {
        records_.clear();
        record_count_ = 0;
        // A kind with no text for this error goes on with zero records: the load succeeds and the
        // list is empty.
        if (!Kind::kTexts.records_read_error.empty()) {
            ShowSelectorNotice(Kind::kTexts.records_read_error, NoticeIcon::Warning);
            return false;
        }
    }
    BuildRows();
    return true;
}

// Row positions and record numbers can differ, so each row keeps its record number. With
// learned_only set and record 1 of records 0, 1 and 2 never learned, rows 0 and 1 hold records 0
// and 2. The first row becomes current.
template <typename Kind>
void ReviewSelection<Kind>::BuildRows() {
    rows_.clear();
    rows_.reserve(static_cast<std::size_t>(record_count_));
    for (int item = 0; item < record_count_; ++item) {
        ReviewStatus status =
            ReviewStatusOf(Kind::Head(records_[static_cast<std::size_t>(item)]), intervals_, request_.today);
        if (status.state == ReviewState::NotLearned && request_.learned_only != 0) continue;
        Row row;
        row.*Kind::kItem = item;
        row.status = status;
        rows_.push_back(row);
    }
    current_row_ = rows_.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

// A row number past the end is ignored.
template <typename Kind>
void ReviewSelection<Kind>::SetTicked(std::size_t row, bool ticked) {
    if (row < rows_.size()) rows_[row].ticked = ticked;
}

template <typename Kind>
int ReviewSelection<Kind>::TickedCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.ticked; }));
}

// Assigns the flag on all rows, so an earlier highlight in another state is cleared.
template <typename Kind>
void ReviewSelection<Kind>::HighlightState(ReviewState state) {
    for (Row& row : rows_) row.highlighted = row.status.state == state;
}

template <typename Kind>
void ReviewSelection<Kind>::SetHighlighted(std::size_t row, bool highlighted) {
    if (row < rows_.size()) rows_[row].highlighted = highlighted;
}

// Rows without a highlight keep the tick they had.
template <typename Kind>
void ReviewSelection<Kind>::TickHighlighted(bool ticked) {
    for (Row& row : rows_)
        if (row.highlighted) row.ticked = ticked;
}

// Replaces whatever the learner had ticked, then takes the same path as a confirm by hand.
template <typename Kind>
ConfirmOutcome ReviewSelection<Kind>::Recommend() {
    // Ticks exactly the due and overdue rows, noting a row reviewed today already.
    bool some_just_reviewed = false;
    for (Row& row : rows_) {
        row.ticked = IsToReview(row.status.state);
        some_just_reviewed = some_just_reviewed || row.status.state == ReviewState::JustReviewed;
    }
    if (TickedCount() > 0) return ConfirmTicked();
    TellNothingDue(request_, some_just_reviewed);
    return ConfirmOutcome::NothingTicked;
}

// Goes through the records, not the rows, so neither ticks nor the learned_only filter matter. An
// empty result is still passed to Confirm, unlike in ConfirmTicked, and so writes an empty
// selection file.
template <typename Kind>
ConfirmOutcome ReviewSelection<Kind>::ReviewAll() {
    std::vector<std::int32_t> items;
    for (int item = 0; item < record_count_; ++item)
        if (caddock::vcGetPageOrUnitLearnDate(Kind::Head(records_[static_cast<std::size_t>(item)])) >= 0)
            items.push_back(item);
    return Confirm(std::move(items));
}

template <typename Kind>
ConfirmOutcome ReviewSelection<Kind>::ConfirmTicked() {
    std::vector<std::int32_t> items;
    // The numbers collected are record numbers, not row positions, because Confirm uses them to
    // index records_.
    for (const Row& row : rows_)
        if (row.ticked) items.push_back(row.*Kind::kItem);
    if (items.empty()) {
        ShowSelectorNotice(Kind::kTexts.nothing_ticked, platform::NoticeIcon::None);
        return ConfirmOutcome::NothingTicked;
    }
    return Confirm(std::move(items));
}

// The common end of both confirm paths. The reviews are first recorded in memory, then the
// selection file is written, and the records reach the disk last. `items` must hold valid indexes
// into records_.
template <typename Kind>
ConfirmOutcome ReviewSelection<Kind>::Confirm(std::vector<std::int32_t> items) {
    // A record not yet due (or never learned) stays as it is although it is chosen.
    for (std::int32_t item : items)
        caddock::vcReviewPageOrUnit(Kind::Head(records_[static_cast<std::size_t>(item)]), request_.today, intervals_);
    chosen_ = std::move(items);
    // The writer returns 0 on success.
    file_written_ = brambix::vcWriteIntArrayToFile(request_.result_file, chosen_, static_cast<int>(chosen_.size())) == 0;
    // The reviews are kept only with the choice that holds them: a caller that
    // finds no selection file reviews nothing, so its records stay due.
    if (file_written_) WriteRecords();
    KeepLearnerChoices();
    // The outcome depends on the selection file alone; a failed write of the records shows its
    // notice in WriteRecords and still gives Chosen.
    return file_written_ ? ConfirmOutcome::Chosen : ConfirmOutcome::FileFailed;
}

// Hands over the whole of records_, including records beyond record_count_ that have no row, so
// these are kept in the file.
template <typename Kind>
void ReviewSelection<Kind>::WriteRecords() {
    if (!request_.WritesRecords() || !records_read_) return;
    if (!Kind::Write(request_.book, records_))
        ShowSelectorNotice(Kind::kTexts.records_write_error, platform::NoticeIcon::Error);
}

// Works in three steps: reset the ticked records, remove their rows while keeping the current row
// sensible, then write the records. The row's kItem must be read before the erase, since it is the
// only link to the record.
template <typename Kind>
bool ReviewSelection<Kind>::RestoreTicked() {
    if (TickedCount() == 0) {
        ShowSelectorNotice(Kind::kTexts.nothing_ticked_to_restore, platform::NoticeIcon::None);
        return false;
    }
    for (const Row& row : rows_) {
        if (!row.ticked) continue;
        caddock::PageTag& head = Kind::Head(records_[static_cast<std::size_t>(row.*Kind::kItem)]);
        std::fill(std::begin(head.review_days), std::end(head.review_days), 0);
        head.learn_day = caddock::kNoDay;
        if (Kind::kRestoreMarksNew) head.status = caddock::PageValues::kStatusNew;
        head.reviews_done = 0;
    }
    // Remembered by record number because the erase shifts positions. With records 0, 2 and 5 in
    // the rows and the last one current, removing the first row moves the current row from 2 to 1,
    // still on record 5.
    std::optional<int> current_item = CurrentItem();
    if (current_row_ && rows_[*current_row_].ticked) current_item.reset();  // its row goes
    std::erase_if(rows_, [](const Row& row) { return row.ticked; });
    // Tested first because rows_.size() - 1 below would wrap around on an empty list.
    if (rows_.empty()) {
        current_row_.reset();
    } else if (current_item) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].*Kind::kItem == *current_item) current_row_ = i;
    } else if (current_row_) {
        // The old position now belongs to the next row kept, or lies past the end: if row 2 of
        // three was current and removed alone, min(2, 1) gives row 1.
        current_row_ = std::min(*current_row_, rows_.size() - 1);
    }
    WriteRecords();
    return true;
}

// A position outside the list clears the current row instead of being clamped.
template <typename Kind>
void ReviewSelection<Kind>::SetCurrentRow(std::optional<std::size_t> row) {
    current_row_ = row && *row < rows_.size() ? row : std::nullopt;
}

// Translates the list position into a record number, the form that stays valid when rows are
// removed.
template <typename Kind>
std::optional<int> ReviewSelection<Kind>::CurrentItem() const {
    if (!current_row_ || *current_row_ >= rows_.size()) return std::nullopt;
    return rows_[*current_row_].*Kind::kItem;
}

// The member definitions are in this source file, so a further row kind needs its own
// instantiation here or its users will not link.
template class ReviewSelection<PageKind>;
template class ReviewSelection<UnitKind>;

}  // namespace SelectorMain
