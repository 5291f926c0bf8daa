// Sorted fixed-record files: the key comparison their order follows, the record
// locator and the record finder. A record of R bytes holds its key in its first
// L bytes, NUL-padded; keys are compared on at most L - 1 bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "dictionary-engine/api.h"

namespace ombrel {

// Byte by byte as unsigned values after folding 'A'-'Z' to lower case (every
// byte, the second byte of a double-byte character too: the installed files are
// sorted so); a key that is a prefix of the other sorts first. <0, 0 or >0.
OMBREL_API int compare_keys(std::string_view a, std::string_view b);

// The key of a record: up to its first NUL, at most key_length - 1 bytes.
OMBREL_API std::string_view record_key(const char* record, int key_length);

// Whether `key` begins with `prefix` under the comparison's folding.
OMBREL_API bool key_has_prefix(std::string_view key, std::string_view prefix);

struct Located {
    std::int64_t offset = -1;  // -1 only for a file without records
    bool found = false;
};

// The first record whose key is not less than `key` (cut to key_length - 1 bytes),
// or the last record when every key is smaller; found tells whether it is equal.
OMBREL_API Located locate_record(std::string_view records, std::string_view key, int record_size, int key_length);

// The offset of the record whose key equals `key` (cut the same way), or -1.
OMBREL_API std::int64_t find_record(std::string_view records, std::string_view key, int record_size, int key_length);

// The records whose keys begin with `prefix`, as indexes [first, last]; first > last
// when there are none. An empty prefix takes every record.
struct RecordRange {
    std::int64_t first = 0;
    std::int64_t last = -1;
};
OMBREL_API RecordRange prefix_range(std::string_view records, std::string_view prefix, int record_size,
                                    int key_length);

}  // namespace ombrel
