// The page file (create, open, read, write), the learned test, and the page
// record helpers and navigation.
#include "learning-data/caddock/records/page_records.h"

#include <algorithm>

namespace caddock {
namespace {

// Manages a learner's page file for a book and searches page records in memory.
// vcGetBookPageNumAndOpenPageFile creates a missing file, counts its pages and leaves it open;
// vcReadPageTagThenCloseIt then loads all records and closes it, so another read needs another
// open. The caller changes the records in its own memory, and they reach the disk only through
// vcWritePageTagFile, which replaces the whole file. vcIfBookLearned reads the file by path and
// leaves the open handle alone.
constexpr std::string_view kPageExtension = ".pag";
constexpr int kPageRecordBytes = sizeof(PageTag);

detail::CountedFile g_pages;  // counts pages

std::string page_path(std::string_view book) { return detail::local_path(book, kPageExtension); }

bool matches(int kind, const PageTag& page) {
    switch (kind) {
        // These kinds are compared directly with the stored value, so the kind numbers and the
        // PageValues constants have to stay equal.
        case 1: case 2: case 3: return page.status == kind;
        case 4: return page.status == PageValues::kStatusNew || page.status == PageValues::kStatusLearnedNow;
        case 5: case 6: return page.mark == kind;
        default: return false;
    }
}

}  // namespace

int vcGetBookPageNumAndOpenPageFile(std::string_view book) {
    vcClosePageTagFile();
    const std::string path = page_path(book);
    detail::tidy_folder_of(path);  // a tag and page change cut off is completed first
    if (!detail::file_size(path)) {
        // Sized from the installed book's index, also for a notebook.
        auto index_size = detail::file_size(detail::installed_book_path(book, ""));
        if (!index_size) return kCannotOpen;
        const std::int64_t words = *index_size / 4;
        // Rounds up to whole pages and adds the final record: 50 words give (50 + 6) / 7 = 8
        // pages, so 9 records or 216 bytes. An empty index still gets its final record.
        std::vector<PageTag> pages(static_cast<std::size_t>((words + kWordsPerPage - 1) / kWordsPerPage) + 1,
                                   detail::new_page_record());
        // Status 0 makes first learning start at page 0.
        pages.back().status = 0;
        if (!detail::replace_file(path, detail::bytes_of(std::span<const PageTag>(pages)))) return kCannotOpen;
    }
    if (!g_pages.file.open(path)) return kCannotOpen;
    // 216 bytes give 216 / 24 - 1 = 8 pages. A file shorter than one record gives -1 and is
    // refused below.
    g_pages.count = static_cast<int>(std::min<std::int64_t>(g_pages.file.size() / kPageRecordBytes - 1, INT32_MAX));
    if (g_pages.count < 0) vcClosePageTagFile();  // not even a final record
    return g_pages.count < 0 ? kCannotOpen : g_pages.count;
}

int vcReadPageTagThenCloseIt(std::vector<PageTag>& pages) {
    pages.clear();
    if (!g_pages.file.is_open()) return kShortRead;
    // Taken before the close, which resets the count to -1. An open page file has a count of at
    // least 0, so at least one record is asked for.
    const std::size_t records = static_cast<std::size_t>(g_pages.count) + 1;
    pages = detail::records_from_bytes<PageTag>(g_pages.file.read_at(0, records * kPageRecordBytes));
    vcClosePageTagFile();
    return pages.size() == records ? kResultOk : kShortRead;
}

void vcClosePageTagFile() { g_pages.close(); }

int vcWritePageTagFile(std::string_view book, std::span<const PageTag> pages, int count) {
    // Checked before the cast and before first(), which requires a count within the span. For 8
    // pages the caller passes 9; with 8, the next open would find only 7 pages.
    if (count < 0 || static_cast<std::size_t>(count) > pages.size()) return kShortWrite;
    return detail::replace_file(page_path(book), detail::bytes_of(pages.first(static_cast<std::size_t>(count))))
               ? kResultOk
               : kShortWrite;
}

int vcIfBookLearned(std::string_view book) {
    std::string bytes;
    if (!detail::read_file(page_path(book), bytes)) return 0;
    for (const PageTag& page : detail::records_from_bytes<PageTag>(bytes)) {
        if (page.learn_day != kNoDay) return 1;
    }
    return 0;
}

void vcReadPage(int, std::span<PageTag>) {}

DaySerial vcGetPageOrUnitLearnDate(const PageTag& record) {
    return record.learn_day == kNoDay ? -1 : record.learn_day;
}

DaySerial vcSetPageLearnDate(PageTag& record, DaySerial day) {
    // Keeps the low 16 bits: -1 is stored as 0xFFFF, which is kNoDay, so it marks the record as
    // not learned. The return value is the day as passed in.
    record.learn_day = static_cast<std::uint16_t>(day);
    return day;
}

int vcGetPageStatus(const PageTag& record) { return static_cast<std::int16_t>(record.status); }
void vcSetPageStatus(int, int, int) {}
void vcWritePageDate(int, int, int) {}
int vcGetPageReviewedTimes(int) { return 0; }
int vcTestRecord(int) { return 0; }

void vcTurnNewToOld(std::span<PageTag> pages, int count) {
    // A negative count becomes 0 and a large one stops at the span. `count` should leave out the
    // final record, because a resume page of 3 there would be turned into 2.
    const std::size_t n = std::min(pages.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (PageTag& page : pages.first(n)) {
        if (page.status == PageValues::kStatusLearnedNow) page.status = PageValues::kStatusLearned;
    }
}

int vcGetNextPage(int kind, int page, int count, std::span<const PageTag> pages) {
    const int last = std::min<int>(count, static_cast<int>(std::min<std::size_t>(pages.size(), INT32_MAX)));
    // The search starts after `page`, so -1 begins at the first page. Here too `count` is the
    // number of pages: the final record's resume page could pass for a status.
    for (int p = std::max(page + 1, 0); p < last; ++p) {
        if (matches(kind, pages[static_cast<std::size_t>(p)])) return p;
    }
    return -1;
}

int vcGetLastPage(int kind, int page, std::span<const PageTag> pages) {
    // Starts just before `page` and goes down. With no count parameter, `page` itself keeps the
    // final record out: for 8 pages, passing 8 starts at page 7.
    for (int p = std::min<int>(page - 1, static_cast<int>(std::min<std::size_t>(pages.size(), INT32_MAX)) - 1); p >= 0; --p) {
        if (matches(kind, pages[static_cast<std::size_t>(p)])) return p;
    }
    return -1;
}

namespace detail {
std::string page_file_path(std::string_view book) { return page_path(book); }
}  // namespace detail

}  // namespace caddock
