// Arrays of 32-bit values ("UINT" arrays, compared as signed numbers): sorting,
// removing repeats and shuffling the first `count` entries. A count beyond the
// array is taken as the array's size; a count of 0 or less leaves it alone.
#pragma once

#include <cstdint>
#include <span>

#include "common/api.h"

namespace brambix {

// Ascending, as signed values.
BRAMBIX_API void vcSortUINT(std::span<std::int32_t> array, int count);
// In a sorted array, removes every value equal to the one before it, keeping the
// first of each run. Returns the new count (the count itself when it is 0 or less).
BRAMBIX_API int vcRemoveSameUINT(std::span<std::int32_t> array, int count);
// Shuffles uniformly (Fisher-Yates over the process's one generator).
BRAMBIX_API void vcRandomIntArray(std::span<std::int32_t> array, int count);

}  // namespace brambix
