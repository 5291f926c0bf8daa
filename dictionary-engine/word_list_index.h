// The in-memory index of a word list that lets the near-word and wildcard
// searches look at a few candidate records instead of every record. It only
// narrows: every candidate is still judged by the searches' own rules, so the
// words found and their order are those of a scan of every record.
//
// - Near words: a word can only be alike to the typed word when it shares the
//   typed word's first two bytes (and has a length within one of it), or, when
//   it differs in those, when its tail from the third byte relates to the typed
//   word's tail in one of a few exact ways (one change, addition or swap at the
//   start), or, for words of eight or more bytes differing in at most two
//   places, when one half of that tail is equal. Each of those keys is hashed
//   into one sorted table of (hash, record).
// - Wildcards: every literal run of a pattern occurs in a matching word (after
//   lower-casing), a first run at its start and a last run at its end. Posting
//   lists of three-byte grams of the lower-cased words, with the word's
//   boundaries as a symbol, give the records holding every gram of the runs.
//   Bytes other than letters share a few symbols: that only widens the lists.
// Each half is built when a search first needs it; lists of more than 2^24 records go
// without (their searches scan every record).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ombrel {

class WordListIndex {
public:
    // The two halves, each over `count` word-list records at `records` (the
    // first search of each kind builds its half); false for too many records.
    bool build_near_keys(const char* records, std::int64_t count);
    bool build_grams(const char* records, std::int64_t count);

    // Sorted, distinct records that may be alike to the typed word (already in typed form).
    std::vector<std::uint32_t> alike_candidates(std::string_view typed) const;
    // Sorted records within [first, last] that hold every gram of the (lowered)
    // pattern's literal runs; nullopt when the pattern has no gram to narrow by.
    std::optional<std::vector<std::uint32_t>> wildcard_candidates(std::string_view pattern, std::int64_t first,
                                                                  std::int64_t last) const;
    std::size_t memory_bytes() const;

    static constexpr std::int64_t kMaxRecords = std::int64_t{1} << 24;

private:
    std::vector<std::uint64_t> near_keys_;      // hash << 24 | record, sorted
    std::vector<std::uint32_t> gram_offsets_;   // per gram, into gram_records_
    std::vector<std::uint32_t> gram_records_;

    void look_up(std::uint64_t hash, std::vector<std::uint32_t>& out) const;
};

}  // namespace ombrel
