// The unit file: count, read, replace, titles, the learned test and the
// conversion of the old 56-byte records.
#include "learning-data/caddock/records/unit_file.h"

#include <algorithm>
#include <cstring>

namespace caddock {
namespace {

// This is both the divisor for counting and the record stride on disk, so any change to
// UnitRecord's size or field order changes the file format.
constexpr std::size_t kUnitBytes = sizeof(UnitRecord);

// Layout of an old unit record.
struct OldUnitLayout {
    // Bytes 48-51 and 54-55 of an old record are not read, so the conversion drops them.
    static constexpr std::size_t kBytes = 56;
    static constexpr std::size_t kTitle = 0, kTitleBytes = 20;
    static constexpr std::size_t kSecondTitle = 20, kSecondTitleBytes = 20;
    static constexpr std::size_t kFirstWord = 40, kWordCount = 44, kLearnDay = 52;
};
constexpr std::string_view kTitleJoin = " = ";

// The length stops at the first NUL or at `size`, so a title filling its whole field without a
// terminator is still read within bounds. The view borrows the bytes and must not outlive them.
std::string_view c_text(const char* bytes, std::size_t size) {
    return std::string_view(bytes, strnlen(bytes, size));
}

// Copied with memcpy because a byte buffer promises no alignment for T. The caller must make sure
// that at + sizeof(T) lies inside the record.
template <typename T>
T field_at(std::string_view record, std::size_t at) {
    T value;
    std::memcpy(&value, record.data() + at, sizeof value);
    return value;
}

}  // namespace

int vcGetTotalUnitsInFile(std::string_view path) {
    auto size = detail::file_size(path);
    // A partial record at the end is not counted: 300 bytes give 2. An empty file gives 0, which
    // differs from kCannotOpen.
    return size ? static_cast<int>(std::min<std::int64_t>(*size / kUnitBytes, INT32_MAX)) : kCannotOpen;
}

int vcReadAllBookUnits(std::string_view path, std::vector<UnitRecord>& units) {
    // Emptied before the read, so a failure leaves no old units behind; vcIfBookLearnedByUnit
    // relies on this.
    units.clear();
    std::string bytes;
    if (!detail::read_file(path, bytes)) return kCannotOpen;
    units = detail::records_from_bytes<UnitRecord>(bytes);
    return static_cast<int>(std::min<std::size_t>(units.size(), INT32_MAX));
}

int vcWriteAllBookUnits(std::string_view path, int count, std::span<const UnitRecord> units) {
    // Checked before first(), which is undefined for a count beyond the span. The negative test
    // comes first because the cast would turn -1 into a huge number.
    if (count < 0 || static_cast<std::size_t>(count) > units.size()) return kShortWrite;
    return detail::replace_file(path, detail::bytes_of(units.first(static_cast<std::size_t>(count)))) ? kResultOk
                                                                                                     : kShortWrite;
}

int vcGetUnitTitle(const UnitRecord& unit, std::string& out) {
    out = c_text(unit.title, kUnitTitleBytes);
    return static_cast<int>(out.size());
}

int vcIfBookLearnedByUnit(std::string_view path) {
    std::vector<UnitRecord> units;
    // The result can be ignored: an unreadable file leaves `units` empty, and the answer is then
    // 0.
    vcReadAllBookUnits(path, units);
    return std::any_of(units.begin(), units.end(), [](const UnitRecord& u) { return u.head.learn_day != kNoDay; }) ? 1
                                                                                                                   : 0;
}

int vcConvertOldUnitFile(std::string_view old_path, std::string_view new_path) {
    std::string old_bytes;
    const bool readable = detail::read_file(old_path, old_bytes);
    // With no bytes the loop below does not run, yet the new file is still written, as an empty
    // one.
    if (!readable) old_bytes.clear();
    std::vector<UnitRecord> units;
    // Only whole records are converted: 120 bytes give records at 0 and 56, and the last 8 bytes
    // are dropped.
    for (std::size_t at = 0; at + OldUnitLayout::kBytes <= old_bytes.size(); at += OldUnitLayout::kBytes) {
        std::string_view old(old_bytes.data() + at, OldUnitLayout::kBytes);
        UnitRecord unit;
        unit.head.mark = 0;  // reviews, mark and status 0 as well
        unit.head.status = 0;
        std::string title(c_text(old.data() + OldUnitLayout::kTitle, OldUnitLayout::kTitleBytes));
        std::string_view second = c_text(old.data() + OldUnitLayout::kSecondTitle, OldUnitLayout::kSecondTitleBytes);
        // "Unit 1" and "Food" become "Unit 1 = Food"; without a second title the joiner is left
        // out too. The longest result is 20 + 3 + 20 = 43 bytes.
        if (!second.empty()) title.append(kTitleJoin).append(second);
        // The terminator is not copied: `title` starts zero-filled, and the limit of 95 bytes
        // keeps its last byte 0.
        std::memcpy(unit.title, title.data(), std::min(title.size(), kUnitTitleBytes - 1));
        unit.first_word = field_at<std::int32_t>(old, OldUnitLayout::kFirstWord);
        unit.word_count = field_at<std::int32_t>(old, OldUnitLayout::kWordCount);
        unit.head.learn_day = field_at<std::uint16_t>(old, OldUnitLayout::kLearnDay);
        units.push_back(unit);
    }
    // A failed write is reported ahead of an unreadable old file, so kShortWrite can hide
    // kCannotOpen.
    if (!detail::replace_file(new_path, detail::bytes_of(std::span<const UnitRecord>(units)))) return kShortWrite;
    return readable ? kResultOk : kCannotOpen;
}

}  // namespace caddock
