// The page selector's core, with no widget: the rows of a book's pages
// (page number, first-learning day, reviews done, next day, today's status)
// over the shared selector core (review_selection.h), and the preview of one
// page's words and review days. The automatic and review-all modes run on it
// alone; the manual window shows it.
//
// Reads the book's index "..\bdclib\<book>" and library (kept open for the
// previews while the object lives) and the learner's "<book>.pag" in the
// current folder; writes the selection file and "<book>.pag" (host "kalvo").
// Every file error is shown once through the notifier and leaves no rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/schedule.h"
#include "programs/common/api.h"
#include "programs/common/selector/review_selection.h"
#include "programs/common/selector/review_status.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/selector_request.h"

namespace SelectorMain {

struct PageRow {
    int page = 0;  // 0-based; shown 1-based
    ReviewStatus status;
    bool ticked = false;
    bool highlighted = false;
};

// The five columns of a row (GBK): page number and the review columns.
struct PageRowTexts : ReviewColumns {
    std::string page;
};

// The preview of one page: its words (up to seven) and its seven review-day lines.
struct PagePreview {
    int page = 0;
    std::vector<std::string> words;
    std::vector<ReviewDayLine> days;
};

// Pages as a row kind: the learner's page records "<book>.pag" (exported, as the
// core built over it is).
struct KALVO_MODULES_API PageKind {
    using Row = PageRow;
    using Record = caddock::PageTag;
    static constexpr int PageRow::*kItem = &PageRow::page;
    static constexpr RowKindTexts kTexts{SelectorMessages::kNothingMarked, SelectorMessages::kNothingMarkedToRestore,
                                         SelectorMessages::kRecordsReadError, SelectorMessages::kPageRecordsWriteError};
    // A restored page is new again, as never learned.
    static constexpr bool kRestoreMarksNew = true;
    static caddock::PageTag& Head(Record& record) { return record; }
    // The page count (the records are one more: the file's final record), -1
    // when the page file cannot be read; a learner without one gets a fresh file.
    static int Read(std::string_view book, std::vector<Record>& records);
    static bool Write(std::string_view book, const std::vector<Record>& records);
};

extern template class ReviewSelection<PageKind>;

class KALVO_MODULES_API PageSelection : public ReviewSelection<PageKind> {
public:
    using ReviewSelection::ReviewSelection;

    PageRowTexts TextsOf(const PageRow& row) const;
    std::vector<std::string> RowColumns(std::size_t row) const override;
    // page count + 1 records (the final record)
    const std::vector<caddock::PageTag>& Records() const { return records_; }
    int PageCount() const { return record_count_; }

    // The pages the automatic choice takes: those due or overdue, in page order.
    std::vector<std::int32_t> RecommendedPages() const;

    PagePreview PreviewOf(int page) const;
    // The page of the current row: the preview follows it.
    std::optional<int> PreviewPage() const { return CurrentItem(); }
};

}  // namespace SelectorMain
