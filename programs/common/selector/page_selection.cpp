// The page selector's core.
#include "programs/common/selector/page_selection.h"

#include <algorithm>

#include "common/files/int_array_file.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/files/files.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/selector/selector_messages.h"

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

PageSelection::PageSelection(const SelectorRequest& request, const caddock::ReviewIntervals& intervals)
    : request_(request), intervals_(intervals) {}

PageSelection::~PageSelection() {
    if (library_open_) caddock::vcCloseBookLib();
}

bool PageSelection::Load(bool with_previews) {
    using platform::NoticeIcon;
    const int words = caddock::vcOpenBookIdxAndReturnNum(request_.book);
    if (words < 0) {
        ShowSelectorNotice(SelectorMessages::kIndexOpenError, NoticeIcon::Warning);
        return false;
    }
    // The index's entries serve the previews alone; without them its word count is enough.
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
    // An empty or broken page file gives no page count.
    page_count_ = caddock::vcGetBookPageNumAndOpenPageFile(request_.book);
    if (page_count_ < 0 || caddock::vcReadPageTagThenCloseIt(records_) != caddock::kResultOk) {
        caddock::vcClosePageTagFile();
        records_.clear();
        page_count_ = 0;
        ShowSelectorNotice(SelectorMessages::kRecordsReadError, NoticeIcon::Warning);
        return false;
    }
    loaded_ = true;
    BuildRows();
    return true;
}

void PageSelection::BuildRows() {
    rows_.clear();
    rows_.reserve(static_cast<std::size_t>(page_count_));
    for (int page = 0; page < page_count_; ++page) {
        ReviewStatus status = ReviewStatusOf(records_[static_cast<std::size_t>(page)], intervals_, request_.today);
        if (status.state == ReviewState::NotLearned && request_.learned_only != 0) continue;
        rows_.push_back(PageRow{page, status});
    }
    current_row_ = rows_.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

ReviewColumns ReviewColumnsOf(const caddock::PageTag& record, const ReviewStatus& status, std::string_view all_done) {
    ReviewColumns columns;
    if (status.state == ReviewState::NotLearned) {
        columns.first_day = SelectorMessages::kNeverLearned;
        return columns;
    }
    columns.first_day = Dotted(caddock::vcGetPageOrUnitLearnDate(record));
    columns.reviews = std::to_string(caddock::kReviewSlots - status.remaining);
    columns.next_day = status.state == ReviewState::AllDone ? std::string(all_done) : Dotted(status.next_day);
    columns.status = StatusText(status.state);
    return columns;
}

std::vector<PagePreview::DayLine> ReviewDayLines(const caddock::PageTag& head, const caddock::ReviewIntervals& intervals,
                                                 caddock::DaySerial today) {
    std::vector<PagePreview::DayLine> days;
    if (caddock::vcGetPageOrUnitLearnDate(head) < 0) return days;
    const ReviewStatus status = ReviewStatusOf(head, intervals, today);
    const int done = caddock::kReviewSlots - status.remaining;
    for (int j = 0; j < done; ++j) days.push_back({std::to_string(j + 1) + ". " + Dotted(head.review_days[j]), true});
    for (int j = 0; j < status.remaining; ++j)
        days.push_back({std::to_string(done + j + 1) + ". " + Dotted(status.days[static_cast<std::size_t>(j)]), false});
    return days;
}

PageRowTexts PageSelection::TextsOf(const PageRow& row) const {
    PageRowTexts texts;
    static_cast<ReviewColumns&>(texts) =
        ReviewColumnsOf(records_[static_cast<std::size_t>(row.page)], row.status, SelectorMessages::kAllDonePages);
    texts.page = std::to_string(row.page + 1);
    return texts;
}

void TellNothingDue(const SelectorRequest& request, bool some_just_reviewed) {
    if (!request.WritesRecords()) return;
    const std::string_view text = some_just_reviewed ? SelectorMessages::kAlreadyReviewed : SelectorMessages::kNothingDue;
    if (request.show_message) {
        request.show_message(text);
    } else {
        comInterface::ShowMessageBox(text, 1);
    }
}

std::vector<std::int32_t> PageSelection::RecommendedPages() const {
    std::vector<std::int32_t> pages;
    for (const PageRow& row : rows_)
        if (IsToReview(row.status.state)) pages.push_back(row.page);
    return pages;
}

ConfirmOutcome PageSelection::Recommend() {
    const bool some_just_reviewed = TickDueRows();
    if (TickedCount() > 0) return ConfirmTicked();
    TellNothingDue(request_, some_just_reviewed);
    return ConfirmOutcome::NothingTicked;
}

ConfirmOutcome PageSelection::ReviewAll() {
    std::vector<std::int32_t> pages;
    for (int page = 0; page < page_count_; ++page)
        if (caddock::vcGetPageOrUnitLearnDate(records_[static_cast<std::size_t>(page)]) >= 0) pages.push_back(page);
    return Confirm(std::move(pages));
}

ConfirmOutcome PageSelection::ConfirmTicked() {
    std::vector<std::int32_t> pages;
    for (const PageRow& row : rows_)
        if (row.ticked) pages.push_back(row.page);
    if (pages.empty()) {
        ShowSelectorNotice(SelectorMessages::kNothingMarked, platform::NoticeIcon::None);
        return ConfirmOutcome::NothingTicked;
    }
    return Confirm(std::move(pages));
}

ConfirmOutcome PageSelection::Confirm(std::vector<std::int32_t> pages) {
    // A page not yet due (or never learned) stays as it is although it is chosen.
    for (std::int32_t page : pages)
        caddock::vcReviewPageOrUnit(records_[static_cast<std::size_t>(page)], request_.today, intervals_);
    chosen_ = std::move(pages);
    file_written_ = brambix::vcWriteIntArrayToFile(request_.result_file, chosen_, static_cast<int>(chosen_.size())) == 0;
    // The reviews are kept only with the choice that holds them: a caller that
    // finds no selection file reviews nothing, so its pages stay due.
    if (!file_written_) return ConfirmOutcome::FileFailed;
    if (request_.WritesRecords() && loaded_ && !WriteRecords())
        ShowSelectorNotice(SelectorMessages::kPageRecordsWriteError, platform::NoticeIcon::Error);
    return ConfirmOutcome::Chosen;
}

bool PageSelection::WriteRecords() {
    return caddock::vcWritePageTagFile(request_.book, records_, static_cast<int>(records_.size())) == caddock::kResultOk;
}

bool PageSelection::RestoreTicked() {
    if (TickedCount() == 0) {
        ShowSelectorNotice(SelectorMessages::kNothingMarkedToRestore, platform::NoticeIcon::None);
        return false;
    }
    for (const PageRow& row : rows_) {
        if (!row.ticked) continue;
        caddock::PageTag& record = records_[static_cast<std::size_t>(row.page)];
        std::fill(std::begin(record.review_days), std::end(record.review_days), 0);
        record.learn_day = caddock::kNoDay;
        record.status = caddock::PageValues::kStatusNew;
        record.reviews_done = 0;
    }
    std::optional<int> current_page = PreviewPage();
    if (current_row_ && rows_[*current_row_].ticked) current_page.reset();  // its row goes
    std::erase_if(rows_, [](const PageRow& row) { return row.ticked; });
    if (rows_.empty()) {
        current_row_.reset();
    } else if (current_page) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].page == *current_page) current_row_ = i;
    } else if (current_row_) {
        current_row_ = std::min(*current_row_, rows_.size() - 1);
    }
    if (request_.WritesRecords() && !WriteRecords())
        ShowSelectorNotice(SelectorMessages::kPageRecordsWriteError, platform::NoticeIcon::Error);
    return true;
}

void PageSelection::SetCurrentRow(std::optional<std::size_t> row) {
    current_row_ = row && *row < rows_.size() ? row : std::nullopt;
}

std::optional<int> PageSelection::PreviewPage() const {
    if (!current_row_ || *current_row_ >= rows_.size()) return std::nullopt;
    return rows_[*current_row_].page;
}

PagePreview PageSelection::PreviewOf(int page) const {
    PagePreview preview;
    preview.page = page;
    if (page < 0 || page >= page_count_) return preview;
    const int first = page * caddock::kWordsPerPage;
    const int last = std::min(first + caddock::kWordsPerPage, static_cast<int>(index_.size()));
    for (int word = first; word < last; ++word) {
        std::string text;
        if (library_open_) caddock::vcGetEnglishWordFromBook(index_[static_cast<std::size_t>(word)], text);
        preview.words.push_back(comFunctions::CutAtNul(text));
    }
    preview.days = ReviewDayLines(records_[static_cast<std::size_t>(page)], intervals_, request_.today);
    return preview;
}

}  // namespace SelectorMain
