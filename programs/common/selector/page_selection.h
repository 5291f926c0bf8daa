// The page selector's plain core, with no widget: the rows of a book's pages
// (first-learning day, reviews done, next day, today's status), their ticks and
// highlights, the automatic choice, the review of all learned pages, the confirm
// that records one review on each chosen page, writes the selection file and,
// for host "kalvo", then the page records, the restore of ticked pages to never
// learned, and the preview of one page's words and review days. The automatic
// and review-all modes run on it alone; the manual window shows it.
//
// Reads the book's index "..\bdclib\<book>" and library (kept open for the
// previews while the object lives) and the learner's "<book>.pag" in the
// current folder; writes the selection file and "<book>.pag" (host "kalvo").
// Every file error is shown once through the notifier and leaves no rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/schedule.h"
#include "platform/notify/notify.h"
#include "programs/common/api.h"
#include "programs/common/selector/review_status.h"
#include "programs/common/selector/selection_rows.h"
#include "programs/common/selector/selector_request.h"

namespace SelectorMain {

struct PageRow {
    int page = 0;  // 0-based; shown 1-based
    ReviewStatus status;
    bool ticked = false;
    bool highlighted = false;
};

// The review columns of a row (GBK): first-learning day, reviews done, next
// day, status; a record never learned shows "没学过" and nothing more.
struct ReviewColumns {
    std::string first_day, reviews, next_day, status;
};
// `all_done` is the next day's text once the seven reviews are done.
KALVO_MODULES_API ReviewColumns ReviewColumnsOf(const caddock::PageTag& record, const ReviewStatus& status,
                                                std::string_view all_done);

// The five columns of a row (GBK): page number and the review columns.
struct PageRowTexts : ReviewColumns {
    std::string page;
};

// The preview of one page: its words (up to seven) and its seven review-day lines.
struct PagePreview {
    int page = 0;
    std::vector<std::string> words;
    struct DayLine {
        std::string text;  // "1. 2004.03.07"
        bool done = false; // a review done (dark green), else one to come (dark red)
    };
    std::vector<DayLine> days;
};

// The seven review-day lines of a page or unit head: the done days first, the days to come after them.
KALVO_MODULES_API std::vector<PagePreview::DayLine> ReviewDayLines(const caddock::PageTag& head,
                                                                   const caddock::ReviewIntervals& intervals,
                                                                   caddock::DaySerial today);

// The automatic choice found nothing: tells a host that records reviews why
// (reviewed today already, or nothing due).
KALVO_MODULES_API void TellNothingDue(const SelectorRequest& request, bool some_just_reviewed);

enum class ConfirmOutcome {
    NothingTicked,  // nothing written; the learner is told to tick pages
    FileFailed,     // the selection file could not be written: no records written either
    Chosen,         // the selection file written (and the records, for host "kalvo")
};

class KALVO_MODULES_API PageSelection : public SelectionRows<PageRow> {
public:
    PageSelection(const SelectorRequest& request, const caddock::ReviewIntervals& intervals);
    ~PageSelection();
    PageSelection(const PageSelection&) = delete;
    PageSelection& operator=(const PageSelection&) = delete;

    // Reads the index, opens the library and reads the page records; false after
    // the message of the first failure (the rows stay empty). Without previews
    // (the automatic and review-all modes) the index is only opened and the
    // library only looked for: their words serve the previews alone.
    bool Load(bool with_previews = true);
    bool Loaded() const { return loaded_; }

    PageRowTexts TextsOf(const PageRow& row) const;
    const std::vector<caddock::PageTag>& Records() const { return records_; }
    const SelectorRequest& Request() const { return request_; }
    int PageCount() const { return page_count_; }

    // The pages the automatic choice takes: those due or overdue, in page order.
    std::vector<std::int32_t> RecommendedPages() const;
    // The automatic choice: ticks the due and overdue rows and confirms them;
    // with none, tells host "kalvo" why (reviewed today already, or nothing due).
    ConfirmOutcome Recommend();
    // Records a review on every learned page and confirms them all (an empty
    // selection file when none is learned).
    ConfirmOutcome ReviewAll();
    // Records a review on each ticked page and confirms them.
    ConfirmOutcome ConfirmTicked();

    // Makes the ticked pages never learned (mark kept), removes their rows and,
    // for host "kalvo", writes the records at once. False when nothing was ticked.
    bool RestoreTicked();

    PagePreview PreviewOf(int page) const;
    // The preview follows the list's current row (the highlighted one the learner
    // last clicked or moved to), never a row only ticked. After a restore the
    // current page keeps its row; a removed one hands the place to the row that
    // took its position (the last row at the end), none once the list is empty.
    void SetCurrentRow(std::optional<std::size_t> row);
    std::optional<std::size_t> CurrentRow() const { return current_row_; }
    std::optional<int> PreviewPage() const;

    const std::vector<std::int32_t>& Chosen() const { return chosen_; }
    bool FileWritten() const { return file_written_; }

private:
    void BuildRows();
    ConfirmOutcome Confirm(std::vector<std::int32_t> pages);
    bool WriteRecords();

    SelectorRequest request_;
    caddock::ReviewIntervals intervals_;
    bool loaded_ = false;
    bool library_open_ = false;
    std::vector<std::int32_t> index_;
    std::vector<caddock::PageTag> records_;  // page count + 1 (the final record)
    int page_count_ = 0;
    std::vector<std::int32_t> chosen_;
    bool file_written_ = false;
    std::optional<std::size_t> current_row_;
};

// Shows a notice under the program's caption.
KALVO_MODULES_API void ShowSelectorNotice(std::string_view text, platform::NoticeIcon icon);

}  // namespace SelectorMain
