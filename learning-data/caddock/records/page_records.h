// PageTagFile <book>.pag in the learner's folder: one 24-byte PageTag per page of
// seven words (page p holds words 7p..7p+6 of the index, the last page may hold
// fewer), then one final record whose status field keeps the page where first
// learning goes on; page count = size / 24 - 1. The same 24 bytes open every
// UnitRecord (unit_file.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"
#include "learning-data/caddock/records/frame.h"

namespace caddock {

// Days since 1899-12-30 (1900-01-01 is 2); 16 bits unsigned inside the records.
using DaySerial = std::int32_t;
inline constexpr std::uint16_t kNoDay = 0xFFFF;
inline constexpr int kWordsPerPage = 7;
inline constexpr int kReviewSlots = 7;

// Values of the mark and status fields.
struct PageValues {
    static constexpr std::uint16_t kMarkPlain = 6;
    static constexpr std::uint16_t kMarkBookmarked = 5;
    static constexpr std::uint16_t kStatusNew = 1;
    static constexpr std::uint16_t kStatusLearned = 2;
    static constexpr std::uint16_t kStatusLearnedNow = 3;  // learned while the review window is open
};

// Twelve little-endian 16-bit fields.
struct PageTag {
    std::uint16_t review_days[kReviewSlots] = {};  // day of review 1..7 (valid below reviews_done)
    std::uint16_t learn_day = kNoDay;              // first learning, kNoDay = not learned
    std::uint16_t mark = PageValues::kMarkPlain;
    std::uint16_t status = PageValues::kStatusNew;  // final record: the resume page
    std::int16_t reviews_done = 0;                 // 0..7, read as signed
    std::uint16_t spare = 0;
};
static_assert(sizeof(PageTag) == 24);

// Page file: one open handle per process.
CADDOCK_API int vcGetBookPageNumAndOpenPageFile(std::string_view book);  // page count, -1
CADDOCK_API int vcReadPageTagThenCloseIt(std::vector<PageTag>& pages);   // page count + 1 records; 0, -2
CADDOCK_API void vcClosePageTagFile();
// Replaces <book>.pag by the first `count` records (the final one included); 0, -3.
CADDOCK_API int vcWritePageTagFile(std::string_view book, std::span<const PageTag> pages, int count);
CADDOCK_API int vcIfBookLearned(std::string_view book);  // 1, 0
CADDOCK_API void vcReadPage(int index, std::span<PageTag> pages);  // kept for callers; does nothing

// One record in the caller's memory.
CADDOCK_API DaySerial vcGetPageOrUnitLearnDate(const PageTag& record);  // -1 when not learned
CADDOCK_API DaySerial vcSetPageLearnDate(PageTag& record, DaySerial day);
CADDOCK_API int vcGetPageStatus(const PageTag& record);
CADDOCK_API void vcSetPageStatus(int a, int b, int c);  // kept for callers; does nothing
CADDOCK_API void vcWritePageDate(int a, int b, int c);  // kept for callers; does nothing
CADDOCK_API int vcGetPageReviewedTimes(int a);          // kept for callers; does nothing, 0
CADDOCK_API int vcTestRecord(int a);                    // kept for callers; does nothing, 0
CADDOCK_API void vcTurnNewToOld(std::span<PageTag> pages, int count);
// Kinds: 1, 2, 3 the status; 4 status 1 or 3; 5 and 6 the mark. -1 when none.
CADDOCK_API int vcGetNextPage(int kind, int page, int count, std::span<const PageTag> pages);
CADDOCK_API int vcGetLastPage(int kind, int page, std::span<const PageTag> pages);

namespace detail {
// The record of a page that was never learned; the final record of a new file
// is one with status 0.
inline PageTag new_page_record() { return PageTag{}; }
// The suite path of <book>.pag in the current folder.
std::string page_file_path(std::string_view book);
}  // namespace detail

}  // namespace caddock
