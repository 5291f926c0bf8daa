// Stand-ins for pieces that other parts of the tree are still building: the text
// routines of common/text (trim, character count, English test, wildcard match),
// the sorted fixed-record search of common/files, the atomic file replace and
// suite-path resolution of platform/, and platform/ui's list sink and progress
// callback. Each one follows the routine it stands for; the dictionary code calls
// them only through this header, so swapping in the real routine touches nothing
// else.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// A list box the caller fills into its list widget: one add per entry, in order.
class BRAMBIX_API ListSink {
public:
    virtual ~ListSink();
    virtual void add_string(std::string_view item) = 0;
};

// A progress bar: receives positions from 0 to 100 (0 first, for "set the range").
using ProgressCallback = std::function<void(int)>;

}  // namespace brambix

namespace brambix::dict_adapter {

// Trailing blanks, tabs, CR and LF.
void strong_rtrim(std::string& text);
// Leading blanks and tabs.
void ltrim(std::string& text);
// Characters as the programs count them: bytes less half the bytes of 0x80 or
// more (rounded down), plus 1 when that number is odd.
int mystrlen(std::string_view text);
// No byte of 0x80 or more (an empty text too).
bool is_english(std::string_view text);
// Whole-word match: '*' any run, '?' any byte, without regard to case; words of
// 39 bytes or more and patterns of 30 or more never match. Lowers the pattern.
bool match_wildcard(std::string_view word, std::string& pattern);

// Sorted fixed-record data: records of `record_size` bytes sorted by their key
// (the first `key_length` bytes, NUL-padded; at most key_length - 1 bytes count),
// compared without regard to ASCII case. The key is cut the same way.
// Exact search: the record's byte offset, -1 when absent.
std::int64_t find_sorted_record(std::span<const char> data, std::string_view key, int record_size,
                                int key_length);
// Closest search: the matching record (found = true), or on a miss the insertion
// point: the first record greater than the key, or the last record. -1 when empty.
std::int64_t find_closest_record(bool& found, std::span<const char> data, std::string_view key,
                                 int record_size, int key_length);

// A suite path ("dictlib\sorvec.idx") as a POSIX path.
std::string posix_path(std::string_view suite_path);

// Replaces a file through a temporary file in its own folder; false when the
// file could not be written (the old file then stays as it was).
bool replace_file(const std::string& posix_target, std::string_view contents);
// Moves `from` over `to` (same folder or not); false when it failed (`to` unchanged).
bool move_over(const std::string& from, const std::string& to);

}  // namespace brambix::dict_adapter
