#include "common/files/sorted_records.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "common/text/strings.h"

namespace brambix {
namespace {

struct Search {
    bool ok = false;  // false: no stream, bad sizes, empty file or a failed read
    bool found = false;
    long index = 0;   // the match, else the insertion point
    long count = 0;   // records in the file
};

// The key of a record's bytes: up to its first NUL, and the byte at L - 1 always
// ends it.
std::string_view record_key_of(const char* record, int record_size, int key_length) {
    const std::size_t limit = static_cast<std::size_t>(std::min(key_length - 1, record_size));
    const std::string_view bytes(record, limit);
    return bytes.substr(0, bytes.find('\0'));
}

// The key of the record at `index` of a stream, or false when it cannot be read.
bool read_key(std::FILE* stream, long index, int record_size, int key_length, std::vector<char>& record,
              std::string_view& record_key) {
    if (std::fseek(stream, index * record_size, SEEK_SET) != 0) return false;
    if (std::fread(record.data(), 1, record.size(), stream) != record.size()) return false;
    record_key = record_key_of(record.data(), record_size, key_length);
    return true;
}

// A lower-bound binary search over `count` records: the first record whose key is
// not below `key`. `key_at(index, record_key)` gives a record's key (false when
// it cannot be read).
template <class KeyAt>
Search search_records(long count, std::string_view key, KeyAt&& key_at) {
    Search result;
    result.count = count;
    if (count == 0) return result;
    long low = 0, high = count;
    bool high_equal = false;  // the record at `high` has the key
    while (low < high) {
        long middle = low + (high - low) / 2;
        std::string_view record_key;
        if (!key_at(middle, record_key)) return result;
        int order = compare_record_keys(record_key, key);
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
            high_equal = order == 0;
        }
    }
    result.ok = true;
    result.found = low < count && high_equal;
    result.index = low < count ? low : count - 1;
    return result;
}

Search search(std::FILE* stream, std::string_view key, int record_size, int key_length) {
    if (!stream || record_size <= 0 || key_length <= 0) return {};
    if (std::fseek(stream, 0, SEEK_END) != 0) return {};
    long size = std::ftell(stream);
    if (size < 0 || size > INT_MAX) return {};
    std::vector<char> record(static_cast<std::size_t>(record_size));
    return search_records(size / record_size, key, [&](long index, std::string_view& record_key) {
        return read_key(stream, index, record_size, key_length, record, record_key);
    });
}

Search search(std::span<const char> records, std::string_view key, int record_size, int key_length) {
    if (record_size <= 0 || key_length <= 0 || records.size() > INT_MAX) return {};
    return search_records(static_cast<long>(records.size()) / record_size, key,
                          [&](long index, std::string_view& record_key) {
                              record_key = record_key_of(records.data() + index * record_size, record_size, key_length);
                              return true;
                          });
}

// A key longer than L bytes is cut to its first L - 1 bytes (the exact search).
std::string_view cut_key(std::string_view key, int key_length) {
    if (key_length > 0 && key.size() > static_cast<std::size_t>(key_length)) key = key.substr(0, key_length - 1);
    return key;
}

int exact_offset(const Search& result, int record_size) {
    return result.ok && result.found ? static_cast<int>(result.index * record_size) : -1;
}

int closest_offset(int& found, const Search& result, int record_size) {
    found = result.ok && result.found ? 1 : 0;
    return result.ok ? static_cast<int>(result.index * record_size) : -1;
}

}  // namespace

int compare_record_keys(std::string_view a, std::string_view b) { return vcStrcmp(a, b); }

int FindSortedRecord(std::FILE* stream, std::string_view key, int record_size, int key_length) {
    if (!stream) return -1;
    return exact_offset(search(stream, cut_key(key, key_length), record_size, key_length), record_size);
}

int FindClosestRecord(int& found, std::FILE* stream, std::string_view key, int record_size, int key_length) {
    return closest_offset(found, search(stream, key, record_size, key_length), record_size);
}

int FindSortedRecord(std::span<const char> records, std::string_view key, int record_size, int key_length) {
    return exact_offset(search(records, cut_key(key, key_length), record_size, key_length), record_size);
}

int FindClosestRecord(int& found, std::span<const char> records, std::string_view key, int record_size,
                      int key_length) {
    return closest_offset(found, search(records, key, record_size, key_length), record_size);
}

}  // namespace brambix
