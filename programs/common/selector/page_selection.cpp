// The page selector's core.
#include "programs/common/selector/page_selection.h"

#include <algorithm>

#include "learning-data/caddock/records/book_library.h"
#include "programs/common/functions.h"

namespace SelectorMain {

int PageKind::Read(std::string_view book, std::vector<Record>& records) {
    // An empty or broken page file gives no page count.
    const int pages = caddock::vcGetBookPageNumAndOpenPageFile(book);
    // The records are read only when the page count is valid; either failure gives the caller the
    // same -1.
    if (pages < 0 || caddock::vcReadPageTagThenCloseIt(records) != caddock::kResultOk) {
        caddock::vcClosePageTagFile();
        return -1;
    }
    return pages;
}

bool PageKind::Write(std::string_view book, const std::vector<Record>& records) {
    // The count is that of the records, not of the pages, so the final record is written back too.
    return caddock::vcWritePageTagFile(book, records, static_cast<int>(records.size())) == caddock::kResultOk;
}

PageRowTexts PageSelection::TextsOf(const PageRow& row) const {
    PageRowTexts texts;
    // Assigns the base part alone; the page number, which only the derived type has, is set after
    // it.
    static_cast<ReviewColumns&>(texts) =
        ReviewColumnsOf(records_[static_cast<std::size_t>(row.page)], row.status, SelectorMessages::kAllDonePages);
    texts.page = std::to_string(row.page + 1);
    return texts;
}

std::vector<std::string> PageSelection::RowColumns(std::size_t row) const {
    // The argument is a position in the rows, not a page number. The texts are a local copy, so
    // their strings can be moved out.
    PageRowTexts texts = TextsOf(rows_[row]);
    return {std::move(texts.page), std::move(texts.first_day), std::move(texts.reviews), std::move(texts.next_day),
            std::move(texts.status)};
}

std::vector<std::int32_t> PageSelection::RecommendedPages() const {
    std::vector<std::int32_t> pages;
    for (const PageRow& row : rows_)
        if (IsToReview(row.status.state)) pages.push_back(row.page);
    return pages;
}

PagePreview PageSelection::PreviewOf(int page) const {
    PagePreview preview;
    preview.page = page;
    // The count leaves out the final record, which therefore gets no preview.
    if (page < 0 || page >= record_count_) return preview;
    const int first = page * caddock::kWordsPerPage;
    // The last page may be short: of 15 words, page 2 starts at 14 and stops at 15 instead of 21.
    const int last = std::min(first + caddock::kWordsPerPage, static_cast<int>(index_.size()));
    for (int word = first; word < last; ++word) {
        std::string text;
        // Without the library the text stays empty, but the page keeps one entry for each word.
        if (library_open_) caddock::vcGetEnglishWordFromBook(index_[static_cast<std::size_t>(word)], text);
        preview.words.push_back(comFunctions::CutAtNul(text));
    }
    preview.days = ReviewDayLines(records_[static_cast<std::size_t>(page)], intervals_, request_.today);
    return preview;
}

}  // namespace SelectorMain
