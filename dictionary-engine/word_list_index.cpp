/*
 * Builds two tables over fixed-size word records and answers near-word and wildcard searches with
 * ascending record numbers. build_near_keys packs hashed keys and record numbers into one sorted
 * array, in which look_up finds a key's records by binary search; alike_candidates asks it for the
 * keys that a similar list word would have been stored under. build_grams lays out one posting
 * list per gram, and wildcard_candidates intersects the lists of a pattern's literal runs. Each
 * builder has to succeed before its lookup is used, and the lookups leave the tables unchanged.
 */
#include "dictionary-engine/word_list_index.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "common/text/strings.h"
#include "dictionary-engine/sorted_records.h"
#include "dictionary-engine/word_lists.h"

namespace ombrel {

namespace {

// The low 24 bits of an entry hold the record number and the upper 40 the hash. With at most 2^24
// records the highest number is 2^24 - 1, which just fits.
constexpr int kRecordBits = 24;
constexpr std::uint64_t kRecordMask = (std::uint64_t{1} << kRecordBits) - 1;

// FNV-1a over a tag, a length and some bytes.
std::uint64_t key_hash(char tag, std::size_t length, std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&](unsigned char b) { h = (h ^ b) * 1099511628211ull; };
    mix(static_cast<unsigned char>(tag));
    // Only the low byte of the length is mixed in. Lengths 256 apart can therefore share a key,
    // which adds candidates but loses none.
    mix(static_cast<unsigned char>(length));
    for (char c : bytes) mix(static_cast<unsigned char>(c));
    // Dropping 24 bits here means that shifting the hash left by 24 later loses nothing, so
    // look_up can compare it exactly.
    return h >> kRecordBits;
}

// The near-word keys of a list word; lookups ask for the same keys made from the typed word.
std::uint64_t start_key(std::size_t length, std::string_view first_two) { return key_hash('A', length, first_two); }
// The length is fixed at 0 so that equal tails meet whatever the lengths of the words they were
// cut from.
std::uint64_t tail_key(std::string_view tail) { return key_hash('T', 0, tail); }
// The word needs at least two bytes, or the unsigned subtraction wraps. For "wonderful", half is
// (9 - 2) / 2 = 3, so the front half is "nde" and the back half "rful".
std::uint64_t front_half_key(std::string_view word) {
    const std::size_t half = (word.size() - 2) / 2;
    return key_hash('F', word.size(), word.substr(2, half));
}
std::uint64_t back_half_key(std::string_view word) {
    const std::size_t half = (word.size() - 2) / 2;
    return key_hash('K', word.size(), word.substr(2 + half));
}
constexpr std::size_t kHalvesFrom = 8;  // two differences anywhere only count from this length on

// Gram symbols: 0 the word's boundary, 1-26 the letters, 27-31 every other byte.
constexpr int kGramSymbols = 32;
constexpr int kGramCount = kGramSymbols * kGramSymbols * kGramSymbols;
// Capitals fall among the other bytes, so words and patterns must be lower-cased first. Results
// stay within 1 to 31: 'b' gives 2, and '-' (45) gives 27 + 0 = 27.
unsigned symbol(unsigned char b) { return (b >= 'a' && b <= 'z') ? b - 'a' + 1u : 27u + b % 5u; }

// The grams of a symbol run, distinct and sorted.
void grams_of(const std::vector<unsigned>& symbols, std::vector<std::uint32_t>& grams) {
    grams.clear();
    // Written as i + 3 <= size because size - 3 would wrap for a run of fewer than three symbols;
    // such a run gives no grams.
    for (std::size_t i = 0; i + 3 <= symbols.size(); ++i)
        grams.push_back(static_cast<std::uint32_t>((symbols[i] * kGramSymbols + symbols[i + 1]) * kGramSymbols +
                                                   symbols[i + 2]));
    std::sort(grams.begin(), grams.end());
    grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
}

}  // namespace

bool WordListIndex::build_near_keys(const char* records, std::int64_t count) {
    if (count > kMaxRecords) return false;
    std::size_t keys = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::size_t length = record_key(records + i * kWordRecordSize, kWordKeyLength).size();
        // These counts must match the pushes in the loop below, so that the reserve fits exactly
        // and the table never has to grow.
        keys += length >= kHalvesFrom ? 4 : length >= 3 ? 2 : 0;
    }
    near_keys_.reserve(keys);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string_view word = record_key(records + i * kWordRecordSize, kWordKeyLength);
        const auto record = static_cast<std::uint64_t>(i);
        // Shorter words have no tail after the second byte; alike_candidates likewise returns
        // nothing for a typed word this short.
        if (word.size() < 3) continue;
        near_keys_.push_back(start_key(word.size(), word.substr(0, 2)) << kRecordBits | record);
        near_keys_.push_back(tail_key(word.substr(2)) << kRecordBits | record);
        if (word.size() >= kHalvesFrom) {
            near_keys_.push_back(front_half_key(word) << kRecordBits | record);
            near_keys_.push_back(back_half_key(word) << kRecordBits | record);
        }
    }
    // With the hash in the upper bits, this orders by hash and then by record, which the binary
    // search in look_up relies on.
    std::sort(near_keys_.begin(), near_keys_.end());
    return true;
}

bool WordListIndex::build_grams(const char* records, std::int64_t count) {
    if (count > kMaxRecords) return false;
    std::string lowered;
    std::vector<std::uint32_t> last_record(kGramCount);
    // Calls `take` once for each distinct gram of every record, in record order.
    const auto each_gram = [&](auto take) {
        // The marks must be cleared before each pass. Otherwise a gram found only in record 7
        // would still be marked 7 from the counting pass, and the placing pass would skip it.
        std::fill(last_record.begin(), last_record.end(), UINT32_MAX);
        for (std::int64_t i = 0; i < count; ++i) {
            lowered.assign(record_key(records + i * kWordRecordSize, kWordKeyLength));
            brambix::vcStrlwr(lowered);
            const auto record = static_cast<std::uint32_t>(i);
            unsigned before = 0, last = 0;  // the two symbols before the current one; 0 is the boundary
            // Runs one step past the last byte to add the closing boundary: "cat" gives (0,c,a),
            // (c,a,t) and (a,t,0). A single letter still gives one gram, an empty word none.
            for (std::size_t k = 0; k <= lowered.size(); ++k) {
                const unsigned current = k < lowered.size() ? symbol(static_cast<unsigned char>(lowered[k])) : 0;
                if (k >= 1) {
                    const std::uint32_t g = (before * kGramSymbols + last) * kGramSymbols + current;
                    if (last_record[g] != record) {
                        last_record[g] = record;
                        take(g, record);
                    }
                }
                before = last;
                last = current;
            }
        }
    };
    // Two passes: count each gram's records, then place them.
    gram_offsets_.assign(kGramCount + 1, 0);
    // Counts go one slot up so that the running sum turns them into start offsets: counts of 2, 0
    // and 3 become 0, 2, 2, 5.
    each_gram([&](std::uint32_t g, std::uint32_t) { ++gram_offsets_[g + 1]; });
    for (int g = 0; g < kGramCount; ++g) gram_offsets_[g + 1] += gram_offsets_[g];
    gram_records_.resize(gram_offsets_[kGramCount]);
    // A copy of the starts serves as write positions, so gram_offsets_ stays intact. Records
    // arrive in ascending order, which leaves each list sorted.
    std::vector<std::uint32_t> fill(gram_offsets_.begin(), gram_offsets_.end() - 1);
    each_gram([&](std::uint32_t g, std::uint32_t record) { gram_records_[fill[g]++] = record; });
    return true;
}

void WordListIndex::look_up(std::uint64_t hash, std::vector<std::uint32_t>& out) const {
    auto it = std::lower_bound(near_keys_.begin(), near_keys_.end(), hash << kRecordBits);
    for (; it != near_keys_.end() && (*it >> kRecordBits) == hash; ++it)
        out.push_back(static_cast<std::uint32_t>(*it & kRecordMask));
}

std::vector<std::uint32_t> WordListIndex::alike_candidates(std::string_view t) const {
    std::vector<std::uint32_t> out;
    if (t.size() < 3) return out;
    // Words sharing the first two bytes, of a length within one.
    for (std::size_t length = t.size() - 1; length <= t.size() + 1; ++length)
        if (length >= 3) look_up(start_key(length, t.substr(0, 2)), out);
    // Words differing in the first two bytes: a change or a swap there, a letter
    // added or dropped there, the neighbours crossed at the second byte.
    look_up(tail_key(t.substr(2)), out);
    // Finds list words with one more letter at the front: typed "onder" gives "nder", the tail of
    // "wonder".
    look_up(tail_key(t.substr(1)), out);
    // The reverse case: typed "xwonder" gives "nder" as well. For a three-byte word the tail is
    // empty, which substr allows.
    look_up(tail_key(t.substr(3)), out);
    // Typed "wnoder" gives "n" + "der", again the tail of "wonder".
    look_up(tail_key(std::string(1, t[1]) + std::string(t.substr(3))), out);
    // Two differences at most, one in the first two bytes.
    if (t.size() >= kHalvesFrom) {
        look_up(front_half_key(t), out);
        look_up(back_half_key(t), out);
    }
    // One word can be found under several keys, and the caller would list it once for each without
    // this step.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::optional<std::vector<std::uint32_t>> WordListIndex::wildcard_candidates(std::string_view pattern,
                                                                             std::int64_t first,
                                                                             std::int64_t last) const {
    // The grams of every literal run; a run at the pattern's start or end takes the boundary too.
    std::vector<std::uint32_t> wanted, grams;
    std::vector<unsigned> run;
    const auto finish_run = [&](bool at_end) {
        if (at_end) run.push_back(0);
        grams_of(run, grams);
        wanted.insert(wanted.end(), grams.begin(), grams.end());
        run.clear();
    };
    // Only a literal first character is tied to the word's start. A leading '?' clears this in the
    // loop, before any symbol is added.
    bool at_word_start = pattern.empty() || pattern[0] != '*';
    // The extra step at the end closes the last run. "ab*ing" gives (0,a,b) from its first run,
    // and (i,n,g) and (n,g,0) from its last.
    for (std::size_t i = 0; i <= pattern.size(); ++i) {
        const bool end = i == pattern.size();
        const char c = end ? '\0' : pattern[i];
        if (end || c == '*' || c == '?') {
            const bool word_end = end && !pattern.empty() && pattern.back() != '*' && pattern.back() != '?';
            finish_run(word_end);
            at_word_start = false;
            continue;
        }
        if (run.empty() && at_word_start) run.push_back(0);
        run.push_back(symbol(static_cast<unsigned char>(c)));
    }
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    // Runs too short for a gram cannot narrow anything, as in "*ab*" or "a?b". The caller must
    // then scan, unlike with an empty list, which means no match.
    if (wanted.empty()) return std::nullopt;

    const auto list_of = [&](std::uint32_t g) {
        const auto begin = gram_records_.begin() + gram_offsets_[g];
        const auto end = gram_records_.begin() + gram_offsets_[g + 1];
        // Negative bounds are raised to 0 before the cast, as they would otherwise turn into huge
        // record numbers.
        return std::pair{std::lower_bound(begin, end, static_cast<std::uint32_t>(std::max<std::int64_t>(first, 0))),
                         std::upper_bound(begin, end, static_cast<std::uint32_t>(std::max<std::int64_t>(last, 0)))};
    };
    // The shortest list comes first, so the intersection starts from the fewest records and can
    // only shrink.
    std::sort(wanted.begin(), wanted.end(), [&](std::uint32_t a, std::uint32_t b) {
        return gram_offsets_[a + 1] - gram_offsets_[a] < gram_offsets_[b + 1] - gram_offsets_[b];
    });
    std::vector<std::uint32_t> candidates;
    // With an empty window the two bounds from list_of could cross and would not form a valid
    // range to copy.
    if (last < first) return candidates;
    const auto [begin, end] = list_of(wanted[0]);
    candidates.assign(begin, end);
    for (std::size_t k = 1; k < wanted.size() && !candidates.empty(); ++k) {
        const auto [b, e] = list_of(wanted[k]);
        std::vector<std::uint32_t> kept;
        std::set_intersection(candidates.begin(), candidates.end(), b, e, std::back_inserter(kept));
        candidates.swap(kept);
    }
    return candidates;
}

std::size_t WordListIndex::memory_bytes() const {
    return near_keys_.capacity() * sizeof(std::uint64_t) +
           (gram_offsets_.capacity() + gram_records_.capacity()) * sizeof(std::uint32_t);
}

}  // namespace ombrel
