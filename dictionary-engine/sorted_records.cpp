/*
 * Binary searches over fixed-size records already in memory, which must be in compare_keys order.
 * partition halves an index range by a caller's predicate and reads each key through record_key.
 * locate_record and find_record rest on one such search; prefix_range makes two, the second
 * starting where the first ended. No state is kept between calls, and the locators give byte
 * offsets while the range gives record indexes.
 */
#include "dictionary-engine/sorted_records.h"

#include <algorithm>
#include <cstring>

namespace ombrel {

namespace {

// Going through unsigned char keeps bytes from 0x80 up after the ASCII ones even where char is
// signed.
unsigned fold(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b;
}

// A stored key is read to at most key_length - 1 bytes, so a longer wanted key could never equal
// it uncut: with key_length 5, "abcdef" is looked for as "abcd".
std::string_view cut(std::string_view key, int key_length) {
    return key.substr(0, std::min(key.size(), static_cast<std::size_t>(key_length - 1)));
}

// The division drops a partial record at the end, so no search reads past the data.
std::int64_t count_of(std::string_view records, int record_size) {
    return static_cast<std::int64_t>(records.size() / static_cast<std::size_t>(record_size));
}

// The first record index in [low, count) for which `before` is false.
template <class Before>
std::int64_t partition(std::string_view records, std::int64_t low, std::int64_t count, int record_size,
                       int key_length, Before before) {
    // `before` must hold for a leading run of records and for none after it.
    std::int64_t high = count;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (before(record_key(records.data() + middle * record_size, key_length)))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

int compare_keys(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned x = fold(a[i]), y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string_view record_key(const char* record, int key_length) {
    const std::size_t limit = static_cast<std::size_t>(key_length - 1);
    const void* nul = std::memchr(record, '\0', limit);
    return {record, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - record) : limit};
}

bool key_has_prefix(std::string_view key, std::string_view prefix) {
    return key.size() >= prefix.size() && compare_keys(key.substr(0, prefix.size()), prefix) == 0;
}

Located locate_record(std::string_view records, std::string_view key, int record_size, int key_length) {
    Located result;
    if (record_size <= 0 || key_length <= 1 || key_length > record_size) return result;
    const std::int64_t count = count_of(records, record_size);
    if (count == 0) return result;
    key = cut(key, key_length);
    const std::int64_t at = partition(records, 0, count, record_size, key_length,
                                      [&](std::string_view k) { return compare_keys(k, key) < 0; });
    if (at < count) {
        result.offset = at * record_size;
        result.found = compare_keys(record_key(records.data() + at * record_size, key_length), key) == 0;
    } else {
        result.offset = (count - 1) * record_size;
    }
    return result;
}

std::int64_t find_record(std::string_view records, std::string_view key, int record_size, int key_length) {
    const Located located = locate_record(records, key, record_size, key_length);
    return located.found ? located.offset : -1;
}

RecordRange prefix_range(std::string_view records, std::string_view prefix, int record_size, int key_length) {
    RecordRange range;
    if (record_size <= 0 || key_length <= 1 || key_length > record_size) return range;
    const std::int64_t count = count_of(records, record_size);
    prefix = cut(prefix, key_length);
    // Without a match both searches stop at the same index, so last becomes first - 1. An empty
    // prefix gives 0 and count - 1.
    range.first = partition(records, 0, count, record_size, key_length,
                            [&](std::string_view k) { return compare_keys(k, prefix) < 0; });
    // Keys that begin with the prefix follow one another in a sorted file.
    range.last = partition(records, range.first, count, record_size, key_length,
                           [&](std::string_view k) { return key_has_prefix(k, prefix); }) - 1;
    return range;
}

}  // namespace ombrel
