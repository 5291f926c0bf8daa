#include "dictionary-engine/sorted_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records of 8 bytes with keys of at most 5 bytes (key length 6).
std::string records_of(const std::vector<std::string>& keys) {
    std::string bytes;
    for (const std::string& key : keys) {
        bytes += key;
        bytes.append(8 - key.size(), '\0');
    }
    return bytes;
}

TEST(KeyComparison, FoldsLettersAndComparesUnsignedBytes) {
    struct Case {
        std::string a, b;
        int order;
    };
    const Case cases[] = {
        {"apple", "APPLE", 0},
        {"app", "apple", -1},
        {"b", "apple", 1},
        {"z", "~", -1},              // '~' sorts after every letter
        {"zzz", "\xd6\xd0", -1},     // high bytes are unsigned
        {"\xd6" "A", "\xd6" "a", 0}, // a second byte in 'A'-'Z' is folded too
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        const int order = ombrel::compare_keys(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
    }
}

TEST(RecordLocator, AnswersTheFirstRecordNotLess) {
    const std::string file = records_of({"ant", "bee", "cat", "cow", "dog"});
    struct Case {
        const char* key;
        std::int64_t offset;
        bool found;
    };
    const Case cases[] = {
        {"ant", 0, true},   {"BEE", 8, true},    {"c", 16, false},  {"cav", 24, false},
        {"dog", 32, true},  {"zebra", 32, false}, {"", 0, false},   {"aardvark", 0, false},
    };
    for (const Case& c : cases) {
        const ombrel::Located located = ombrel::locate_record(file, c.key, 8, 6);
        EXPECT_EQ(located.offset, c.offset) << c.key;
        EXPECT_EQ(located.found, c.found) << c.key;
        EXPECT_EQ(ombrel::find_record(file, c.key, 8, 6), c.found ? c.offset : -1) << c.key;
    }
    EXPECT_EQ(ombrel::locate_record("", "ant", 8, 6).offset, -1);
}

TEST(RecordLocator, CutsLongKeysAndIgnoresACutLastRecord) {
    // Keys are compared on their first five bytes: a long key finds the record of those five.
    const std::string file = records_of({"abcde", "abcdf"}) + "abcdg";
    EXPECT_EQ(ombrel::find_record(file, "abcdexyz", 8, 6), 0);
    EXPECT_EQ(ombrel::find_record(file, "abcdfxyz", 8, 6), 8);
    EXPECT_EQ(ombrel::find_record(file, "abcdg", 8, 6), -1);
    // A record whose key fills its field without a NUL reads as its first five bytes.
    const std::string full(8, 'q');
    EXPECT_EQ(ombrel::record_key(full.data(), 6), "qqqqq");
}

TEST(PrefixRange, CoversEveryKeyThatBeginsWithThePrefix) {
    const std::string file = records_of({"vam", "vamp", "vampi", "vampz", "vamp~", "van", "zzz", "zzzz", "~"});
    struct Case {
        const char* prefix;
        std::int64_t first, last;
    };
    const Case cases[] = {
        {"vamp", 1, 4}, {"va", 0, 5}, {"zzz", 6, 7}, {"", 0, 8}, {"q", 0, -1}, {"w", 6, 5}, {"~", 8, 8}, {"zzzzz", 8, 7},
    };
    for (const Case& c : cases) {
        const ombrel::RecordRange range = ombrel::prefix_range(file, c.prefix, 8, 6);
        EXPECT_EQ(range.first, c.first) << c.prefix;
        EXPECT_EQ(range.last, c.last) << c.prefix;
    }
}

}  // namespace
