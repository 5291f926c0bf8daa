// UnitFile <book>.dir: 128-byte UnitRecords back to back; count = size / 128.
// The installed copy lies in "..\bdclib\", the learner's copy in the learner's
// folder; a book with such a file is learned and reviewed by units.
// Old unit file (input of vcConvertOldUnitFile only): 56-byte records, bytes 0-19
// title, 20-39 second title, 40-43 first word, 44-47 word count, 52-53 learn day.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"
#include "learning-data/caddock/records/page_records.h"

namespace caddock {

inline constexpr std::size_t kUnitTitleBytes = 96;

struct UnitRecord {
    PageTag head;                       // learn day and reviews as a page's
    char title[kUnitTitleBytes] = {};   // GBK, NUL-terminated
    std::int32_t first_word = 0;        // index of the unit's first word in the book
    std::int32_t word_count = 0;
};
static_assert(sizeof(UnitRecord) == 128);

// Paths are suite paths relative to the current folder.
CADDOCK_API int vcGetTotalUnitsInFile(std::string_view path);                       // count, -1
CADDOCK_API int vcReadAllBookUnits(std::string_view path, std::vector<UnitRecord>& units);  // count, -1
// Replaces the file by the first `count` records; 0, -3 (the old file stays).
CADDOCK_API int vcWriteAllBookUnits(std::string_view path, int count, std::span<const UnitRecord> units);
CADDOCK_API int vcGetUnitTitle(const UnitRecord& unit, std::string& out);  // length
CADDOCK_API int vcIfBookLearnedByUnit(std::string_view path);              // 1, 0
// 0, -1 when the old file cannot be read (the new file is then empty), -3 when the
// new file cannot be written.
CADDOCK_API int vcConvertOldUnitFile(std::string_view old_path, std::string_view new_path);

}  // namespace caddock
