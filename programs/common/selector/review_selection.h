// The core both review selectors share, pages or units alike, with no widget:
// the rows of a book's records (today's status, a tick, a highlight, the
// current row), the load of the book's index and library, and the one
// automatic choice, review of all learned records, confirm and restore. A row
// kind (PageKind in page_selection.h, UnitKind in unit_selection.h) gives what
// differs as data: its row and record types, its messages, and the learner's
// file it reads and, for host "kalvo", writes back.
//
// Confirm records one review on each chosen record (caddock's schedule rule:
// one not yet due stays as it is), writes the selection file and, only when
// that file was written, the learner's records; restore makes the ticked
// records never learned, removes their rows and writes the records at once.
// Records are written only for host "kalvo" and only when this load read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/schedule.h"
#include "platform/notify/notify.h"
#include "programs/common/api.h"
#include "programs/common/selector/review_status.h"
#include "programs/common/selector/selector_request.h"

namespace SelectorMain {

enum class ConfirmOutcome {
    NothingTicked,  // nothing written; the learner is told to tick rows
    FileFailed,     // the selection file could not be written: no records written either
    Chosen,         // the selection file written (and the records, for host "kalvo")
};

// The review columns of a row (GBK): first-learning day, reviews done, next
// day, status; a record never learned shows "没学过" and nothing more.
struct ReviewColumns {
    std::string first_day, reviews, next_day, status;
};
// `all_done` is the next day's text once the seven reviews are done.
KALVO_MODULES_API ReviewColumns ReviewColumnsOf(const caddock::PageTag& record, const ReviewStatus& status,
                                                std::string_view all_done);

// One line of a preview's review days.
struct ReviewDayLine {
    std::string text;   // "1. 2004.03.07"
    bool done = false;  // a review done (dark green), else one to come (dark red)
};
// The seven review-day lines of a page or unit head: the done days first, the days to come after them.
KALVO_MODULES_API std::vector<ReviewDayLine> ReviewDayLines(const caddock::PageTag& head,
                                                            const caddock::ReviewIntervals& intervals,
                                                            caddock::DaySerial today);

// The automatic choice found nothing: tells a host that records reviews why
// (reviewed today already, or nothing due).
KALVO_MODULES_API void TellNothingDue(const SelectorRequest& request, bool some_just_reviewed);

// Shows a notice under the program's caption.
KALVO_MODULES_API void ShowSelectorNotice(std::string_view text, platform::NoticeIcon icon);

// The messages of a row kind (GBK).
struct RowKindTexts {
    std::string_view nothing_ticked;             // a confirm without a ticked row
    std::string_view nothing_ticked_to_restore;  // a restore without a ticked row
    std::string_view records_read_error;         // records that cannot be read; "": they give no rows, silently
    std::string_view records_write_error;        // records that cannot be written back
};

// What a selector window asks of its selection, whatever the row kind.
class KALVO_MODULES_API SelectionList {
public:
    virtual ~SelectionList() = default;

    virtual const SelectorRequest& Request() const = 0;
    virtual std::size_t RowCount() const = 0;
    virtual bool RowTicked(std::size_t row) const = 0;
    virtual bool RowHighlighted(std::size_t row) const = 0;
    // The texts of a row's list columns (GBK), the row's number first.
    virtual std::vector<std::string> RowColumns(std::size_t row) const = 0;

    virtual void SetTicked(std::size_t row, bool ticked) = 0;
    virtual int TickedCount() const = 0;
    // Highlights exactly the rows in `state`.
    virtual void HighlightState(ReviewState state) = 0;
    virtual void SetHighlighted(std::size_t row, bool highlighted) = 0;
    virtual void TickHighlighted(bool ticked) = 0;

    // The automatic choice: ticks the due and overdue rows (and only those) and
    // confirms them; with none, tells host "kalvo" why, and writes nothing.
    virtual ConfirmOutcome Recommend() = 0;
    // Records a review on every learned record and confirms them all (an empty
    // selection file when none is learned).
    virtual ConfirmOutcome ReviewAll() = 0;
    // Records a review on each ticked row's record and confirms them.
    virtual ConfirmOutcome ConfirmTicked() = 0;
    // Makes the ticked records never learned, removes their rows and, for host
    // "kalvo", writes the records at once. False when nothing was ticked.
    virtual bool RestoreTicked() = 0;
};

// The one selector routine over a row kind. `Kind` gives:
//   Row, Record                 the row and the record types
//   kItem                       the row's member holding its record number (0-based)
//   Head(record)                the record's review head
//   kTexts                      its RowKindTexts
//   kRestoreMarksNew            a restore also sets the head's status to new
//   Read(book, records)         reads the learner's records: how many of them get rows, -1 when they
//                               cannot be read
//   Write(book, records)        writes them back whole; false on failure
// A Kind is exported from the library: the core built over a hidden type would be hidden too.
template <typename Kind>
class KALVO_MODULES_API ReviewSelection : public SelectionList {
public:
    using Row = typename Kind::Row;
    using Record = typename Kind::Record;

    ReviewSelection(const SelectorRequest& request, const caddock::ReviewIntervals& intervals);
    ~ReviewSelection() override;
    ReviewSelection(const ReviewSelection&) = delete;
    ReviewSelection& operator=(const ReviewSelection&) = delete;

    // Reads the index, opens the library and reads the records; false after
    // the message of the first failure (the rows stay empty). Without previews
    // (the automatic and review-all modes) the index is only opened and the
    // library only looked for: their words serve the previews alone.
    bool Load(bool with_previews = true);
    // This load read the learner's records (only such records are written back).
    bool RecordsRead() const { return records_read_; }

    const SelectorRequest& Request() const override { return request_; }
    const std::vector<Row>& Rows() const { return rows_; }
    std::size_t RowCount() const override { return rows_.size(); }
    bool RowTicked(std::size_t row) const override { return row < rows_.size() && rows_[row].ticked; }
    bool RowHighlighted(std::size_t row) const override { return row < rows_.size() && rows_[row].highlighted; }

    void SetTicked(std::size_t row, bool ticked) override;
    int TickedCount() const override;
    void HighlightState(ReviewState state) override;
    void SetHighlighted(std::size_t row, bool highlighted) override;
    void TickHighlighted(bool ticked) override;

    ConfirmOutcome Recommend() override;
    ConfirmOutcome ReviewAll() override;
    ConfirmOutcome ConfirmTicked() override;
    bool RestoreTicked() override;

    // The list's current row (the highlighted one the learner last clicked or
    // moved to), never a row only ticked. After a restore the current record
    // keeps its row; a removed one hands the place to the row that took its
    // position (the last row at the end), none once the list is empty.
    void SetCurrentRow(std::optional<std::size_t> row);
    std::optional<std::size_t> CurrentRow() const { return current_row_; }
    // The record number of the current row.
    std::optional<int> CurrentItem() const;

    const std::vector<std::int32_t>& Chosen() const { return chosen_; }
    bool FileWritten() const { return file_written_; }

protected:
    // What a confirm keeps beside the records, whether or not the selection file was written.
    virtual void KeepLearnerChoices() {}

    SelectorRequest request_;
    caddock::ReviewIntervals intervals_;
    bool library_open_ = false;
    std::vector<std::int32_t> index_;  // the book's index, read for the previews
    int word_count_ = 0;
    std::vector<Record> records_;
    int record_count_ = 0;  // the records that have rows (a page file's final record has none)
    std::vector<Row> rows_;

private:
    void BuildRows();
    ConfirmOutcome Confirm(std::vector<std::int32_t> items);
    void WriteRecords();

    bool records_read_ = false;
    std::vector<std::int32_t> chosen_;
    bool file_written_ = false;
    std::optional<std::size_t> current_row_;
};

}  // namespace SelectorMain
