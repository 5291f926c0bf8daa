/*
 * Checks the halving search against answers worked out independently. Random keys from fixed seeds
 * are put in order by key_less, written as a record file and looked up; the expected offset is the
 * key's index, or that of std::upper_bound, times the record size. The set, the file and
 * upper_bound must share this one order, or the expected insertion points would mean nothing. The
 * memory form is then compared with the stream form, probe by probe.
 */
#include "common/files/sorted_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace b = brambix;

namespace {

constexpr int kRecordSize = 52;  // a dictionary index record
// Of the 20 bytes, 19 can hold text, so test keys for the file are at most kKeyLength - 1 long.
constexpr int kKeyLength = 20;

// Keys that differ only in case are equal here, so a set ordered by it keeps just one of them and
// no file holds duplicates.
bool key_less(const std::string& a, const std::string& c) { return b::compare_record_keys(a, c) < 0; }

// A record file in memory-backed temporary storage; the byte at L - 1 holds
// junk, as a full key field may, and must never count as part of the key.
std::FILE* record_file(const std::vector<std::string>& keys) {
    std::FILE* f = std::tmpfile();
    for (const std::string& key : keys) {
        // For "apple" the record holds the text in bytes 0 to 4, NULs up to byte 18 and junk from
        // byte 19 on. The keys must come in sorted order, as they are written in the order given.
        std::string record(kRecordSize, '\x7F');
        std::fill_n(record.begin(), kKeyLength - 1, '\0');
        std::copy(key.begin(), key.end(), record.begin());
        std::fwrite(record.data(), 1, record.size(), f);
    }
    std::fflush(f);
    return f;
}

std::string random_key(std::mt19937& rng, std::size_t max_length) {
    std::uniform_int_distribution<std::size_t> length(1, max_length);
    std::uniform_int_distribution<int> letter(0, 51);
    std::string key;
    for (std::size_t n = length(rng); n > 0; --n) {
        int c = letter(rng);
        // Numbers 0 to 25 give small letters and 26 to 51 capitals: 27 becomes 'B'.
        key += static_cast<char>(c < 26 ? 'a' + c : 'A' + c - 26);
    }
    return key;
}

std::string flip_case(std::string key) {
    for (char& c : key) c = std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c);
    return key;
}

TEST(SortedRecords, EveryKeyFoundAndEveryMissAnsweredByTheInsertionPoint) {
    std::mt19937 rng(20261219);
    // Running through all sizes up to 300 covers odd and even counts and those around powers of
    // two, where a halving search tends to go wrong at its edges.
    for (int count = 1; count <= 300; ++count) {
        std::vector<std::string> keys;
        // The comparator's type is a plain function pointer, so the function has to be passed in;
        // a set built without it would call a null pointer.
        std::set<std::string, decltype(&key_less)> distinct(&key_less);
        while (static_cast<int>(distinct.size()) < count) distinct.insert(random_key(rng, kKeyLength - 1));
        keys.assign(distinct.begin(), distinct.end());
        std::FILE* f = record_file(keys);
        SCOPED_TRACE(count);

        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(b::FindSortedRecord(f, keys[i], kRecordSize, kKeyLength), i * kRecordSize) << keys[i];
            ASSERT_EQ(b::FindSortedRecord(f, flip_case(keys[i]), kRecordSize, kKeyLength), i * kRecordSize);
            // Starting at -1, a value the search does not give, shows that `found` is really set.
            int found = -1;
            ASSERT_EQ(b::FindClosestRecord(found, f, keys[i], kRecordSize, kKeyLength), i * kRecordSize);
            ASSERT_EQ(found, 1);
        }
        for (int miss = 0; miss < 40; ++miss) {
            std::string key = random_key(rng, kKeyLength - 1);
            // The set ignores case as the search does, so a random key that equals a stored one
            // but for case is a hit and is left out here.
            if (distinct.count(key)) continue;
            auto greater = std::upper_bound(keys.begin(), keys.end(), key, key_less);
            // A key beyond the last one is answered by the last record: with 3 keys the index is 2
            // and the offset 104.
            long expected = greater == keys.end() ? count - 1 : greater - keys.begin();
            ASSERT_EQ(b::FindSortedRecord(f, key, kRecordSize, kKeyLength), -1) << key;
            int found = -1;
            ASSERT_EQ(b::FindClosestRecord(found, f, key, kRecordSize, kKeyLength), expected * kRecordSize) << key;
            ASSERT_EQ(found, 0);
        }
        std::fclose(f);
    }
}

TEST(SortedRecords, TheClosestNeighbourOfAFewKeys) {
    std::FILE* f = record_file({"apple", "banana", "cherry"});
    struct Case {
        const char* key;
        int found, index;
    };
    // "bananas" sorts after "banana", so the first greater key is "cherry" at index 2; "zebra" has
    // no greater key and gets index 2 as the last record.
    const Case cases[] = {
        {"a", 0, 0}, {"apple", 1, 0}, {"b", 0, 1}, {"BANANA", 1, 1}, {"bananas", 0, 2}, {"zebra", 0, 2},
    };
    for (const Case& c : cases) {
        int found = -1;
        EXPECT_EQ(b::FindClosestRecord(found, f, c.key, kRecordSize, kKeyLength), c.index * kRecordSize) << c.key;
        EXPECT_EQ(found, c.found) << c.key;
    }
    std::fclose(f);
}

TEST(SortedRecords, OneRecordAndDegenerateFiles) {
    std::FILE* one = record_file({"word"});
    EXPECT_EQ(b::FindSortedRecord(one, "WORD", kRecordSize, kKeyLength), 0);
    // "wor" and "words" differ from the stored key only in length, so a match on a common
    // beginning is not enough.
    for (const char* other : {"a", "wor", "words", "zz"}) EXPECT_EQ(b::FindSortedRecord(one, other, kRecordSize, kKeyLength), -1);
    std::fclose(one);

    std::FILE* empty = std::tmpfile();
    int found = -1;
    EXPECT_EQ(b::FindSortedRecord(empty, "a", kRecordSize, kKeyLength), -1);
    EXPECT_EQ(b::FindClosestRecord(found, empty, "a", kRecordSize, kKeyLength), -1);
    EXPECT_EQ(found, 0);
    std::fclose(empty);

    EXPECT_EQ(b::FindSortedRecord(nullptr, "a", kRecordSize, kKeyLength), -1);
    EXPECT_EQ(b::FindClosestRecord(found, nullptr, "a", kRecordSize, kKeyLength), -1);
    std::FILE* f = record_file({"a", "b"});
    // A record size or key length of zero is refused even though the stream has records.
    EXPECT_EQ(b::FindSortedRecord(f, "a", 0, kKeyLength), -1);
    EXPECT_EQ(b::FindSortedRecord(f, "a", kRecordSize, 0), -1);
    std::fclose(f);
}

TEST(SortedRecords, LongKeysAreCutForTheExactSearch) {
    const std::string full(kKeyLength - 1, 'q');  // fills the key field
    std::FILE* f = record_file({"a", full, "r"});
    EXPECT_EQ(b::FindSortedRecord(f, full, kRecordSize, kKeyLength), kRecordSize);
    EXPECT_EQ(b::FindSortedRecord(f, full + "qqq", kRecordSize, kKeyLength), kRecordSize);  // cut to L - 1
    int found = -1;
    // The uncut key sorts after the 19 letters and before "r", so the insertion point is index 2,
    // where the exact search above gave index 1.
    EXPECT_EQ(b::FindClosestRecord(found, f, full + "qqq", kRecordSize, kKeyLength), 2 * kRecordSize);
    EXPECT_EQ(found, 0);  // the closest search takes the key as given
    std::fclose(f);
}

TEST(SortedRecords, TheInMemoryFormAnswersAsTheStreamForm) {
    std::mt19937 rng(7);
    // The list includes the empty file, the smallest sizes and 257, just past a power of two.
    for (int count : {0, 1, 2, 3, 50, 257}) {
        std::set<std::string, decltype(&key_less)> distinct(&key_less);
        while (static_cast<int>(distinct.size()) < count) distinct.insert(random_key(rng, kKeyLength - 1));
        const std::vector<std::string> keys(distinct.begin(), distinct.end());
        std::FILE* f = record_file(keys);
        // Seven bytes are too few for a record: with 2 keys, 111 bytes still count as 2 records of
        // 52.
        std::string bytes(static_cast<std::size_t>(count) * kRecordSize + 7, '\0');  // a torn last record
        // Writing left the stream at its end, so it must go back to the start before the bytes are
        // read.
        std::rewind(f);
        ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size() - 7, f), bytes.size() - 7);
        const std::span<const char> memory(bytes);
        std::vector<std::string> probes = keys;
        // Lengths up to 23 go past the 19 bytes a key can fill, so both forms must also agree on
        // cutting or keeping long keys.
        for (int i = 0; i < 60; ++i) probes.push_back(random_key(rng, kKeyLength + 3));
        for (const std::string& probe : probes) {
            ASSERT_EQ(b::FindSortedRecord(memory, probe, kRecordSize, kKeyLength),
                      b::FindSortedRecord(f, probe, kRecordSize, kKeyLength)) << probe;
            int found_memory = -1, found_stream = -1;
            ASSERT_EQ(b::FindClosestRecord(found_memory, memory, probe, kRecordSize, kKeyLength),
                      b::FindClosestRecord(found_stream, f, probe, kRecordSize, kKeyLength)) << probe;
            ASSERT_EQ(found_memory, found_stream);
        }
        std::fclose(f);
    }
}

}  // namespace
