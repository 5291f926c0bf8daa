// IntArrayFile: a file of little-endian 32-bit numbers without a header (the
// selection files, word lists by number). Its count is the size divided by 4,
// rounded down; a trailing part of a number is ignored.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/api.h"

namespace brambix {

// Creates or replaces the file with the first `count` values (at most the array's
// size). 0, or -1 when the file cannot be written; the old file then stays as it was.
BRAMBIX_API int vcWriteIntArrayToFile(std::string_view path, std::span<const std::int32_t> array, int count);

// Reads up to `count` values (at most the array's size and the file's count) into
// the array; a count of -1 reads nothing. The number of values read, -1 when the
// file cannot be opened.
BRAMBIX_API int vcReadIntArrayFromFile(std::string_view path, std::span<std::int32_t> array, int count);

// The number of values, 0 when the file cannot be opened.
BRAMBIX_API int vcGetIntArrayFileElements(std::string_view path);

}  // namespace brambix
