// Arrays of 32-bit values.
#include "common/text/int_arrays.h"

#include <algorithm>
#include <random>

#include "platform/clock/clock.h"

namespace brambix {

namespace {

// Clamps the count to the array. The test for 0 or less must come before the cast, since -4 as a
// size_t is huge and min would then pick the whole array.
std::span<std::int32_t> first_entries(std::span<std::int32_t> array, int count) {
    if (count <= 0) return {};
    return array.first(std::min(array.size(), static_cast<std::size_t>(count)));
}

}  // namespace

void vcSortUINT(std::span<std::int32_t> array, int count) {
    std::span<std::int32_t> values = first_entries(array, count);
    std::sort(values.begin(), values.end());  // compares, never subtracts: no overflow
}

int vcRemoveSameUINT(std::span<std::int32_t> array, int count) {
    if (count <= 0) return count;
    std::span<std::int32_t> values = first_entries(array, count);
    // std::unique compares neighbours only, so repeats that are not adjacent survive. Entries from
    // the returned count up to the old one hold unspecified values.
    return static_cast<int>(std::unique(values.begin(), values.end()) - values.begin());
}

void vcRandomIntArray(std::span<std::int32_t> array, int count) {
    std::span<std::int32_t> values = first_entries(array, count);
    std::mt19937& engine = platform::random_engine();
    // Entries from k on are settled. The pick may be k - 1 itself, which a uniform shuffle needs.
    for (std::size_t k = values.size(); k > 1; --k) {
        std::uniform_int_distribution<std::size_t> pick(0, k - 1);
        std::swap(values[k - 1], values[pick(engine)]);
    }
}

}  // namespace brambix
