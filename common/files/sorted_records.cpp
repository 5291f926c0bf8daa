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

// The key of the record at `index`, or false when it cannot be read.
bool read_key(std::FILE* stream, long index, int record_size, int key_length, std::vector<char>& record,
              std::string_view& record_key) {
    if (std::fseek(stream, index * record_size, SEEK_SET) != 0) return false;
    if (std::fread(record.data(), 1, record.size(), stream) != record.size()) return false;
    // The byte at L - 1 always ends the key.
    std::size_t limit = static_cast<std::size_t>(std::min(key_length - 1, record_size));
    std::string_view bytes(record.data(), limit);
    record_key = bytes.substr(0, bytes.find('\0'));
    return true;
}

// A lower-bound binary search: the first record whose key is not below `key`.
Search search(std::FILE* stream, std::string_view key, int record_size, int key_length) {
    Search result;
    if (!stream || record_size <= 0 || key_length <= 0) return result;
    if (std::fseek(stream, 0, SEEK_END) != 0) return result;
    long size = std::ftell(stream);
    if (size < 0 || size > INT_MAX) return result;
    result.count = size / record_size;
    if (result.count == 0) return result;

    std::vector<char> record(static_cast<std::size_t>(record_size));
    long low = 0, high = result.count;
    bool high_equal = false;  // the record at `high` has the key
    while (low < high) {
        long middle = low + (high - low) / 2;
        std::string_view record_key;
        if (!read_key(stream, middle, record_size, key_length, record, record_key)) return result;
        int order = compare_record_keys(record_key, key);
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
            high_equal = order == 0;
        }
    }
    result.ok = true;
    result.found = low < result.count && high_equal;
    result.index = low < result.count ? low : result.count - 1;
    return result;
}

}  // namespace

int compare_record_keys(std::string_view a, std::string_view b) { return vcStrcmp(a, b); }

int FindSortedRecord(std::FILE* stream, std::string_view key, int record_size, int key_length) {
    if (!stream) return -1;
    if (key_length > 0 && key.size() > static_cast<std::size_t>(key_length)) key = key.substr(0, key_length - 1);
    Search result = search(stream, key, record_size, key_length);
    return result.ok && result.found ? static_cast<int>(result.index * record_size) : -1;
}

int FindClosestRecord(int& found, std::FILE* stream, std::string_view key, int record_size, int key_length) {
    Search result = search(stream, key, record_size, key_length);
    found = result.ok && result.found ? 1 : 0;
    return result.ok ? static_cast<int>(result.index * record_size) : -1;
}

}  // namespace brambix
