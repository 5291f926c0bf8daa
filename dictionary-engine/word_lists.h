// The word-list searches: the spelling list "dictlib\spell.idx" and the ten
// search-range lists "dictlib\<name>.idx", each a file of 20-byte records (one
// lower-case word of at most 19 bytes, NUL-padded, sorted by compare_keys; the
// spelling list's order only orders its suggestions). The wildcard search,
// the near-word search and the spelling search add the words they find to the
// caller's list in file order; the wildcard search reports progress and runs
// the event pump (platform/ui/events.h) every 100 records, and a
// vcCancelSearch from the pump stops it before its next record.
//
// The wildcard window of a pattern with a leading run of letters covers every
// key that begins with that run, so a search finds what a scan of every record
// with the matcher finds. Each list builds its index (word_list_index.h), one half for each kind of
// search, when a search first needs it; the index only narrows which records are judged.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary-engine/api.h"
#include "platform/ui/list_sink.h"
#include "platform/ui/progress.h"

namespace ombrel {

inline constexpr int kWordRecordSize = 20;
inline constexpr int kWordKeyLength = 20;
inline constexpr int kWildcardProgressStep = 100;  // records between progress reports

struct SearchRange {
    const char* file_part;  // "dictlib\" + this + ".idx"
    const char* label;      // GBK: the dictionary program's caption
};
inline constexpr int kSearchRangeCount = 10;
OMBREL_API extern const std::array<SearchRange, kSearchRangeCount> kSearchRanges;
// "dictlib\xiaoxue.idx" ...; "" for a number outside 0-9.
OMBREL_API std::string range_list_path(int range);
inline constexpr const char* kSpellListPath = "dictlib\\spell.idx";

class WordListIndex;

// One open word list.
class OMBREL_API WordList {
public:
    // nullptr when the file cannot be opened (a POSIX path).
    static std::unique_ptr<WordList> open(const std::string& posix_path);
    ~WordList();

    std::int64_t size() const;  // whole records
    // The record's word: up to its first NUL, at most 19 bytes.
    std::string_view word(std::int64_t record) const;
    std::string_view records() const;

    // Every word alike to the typed word (words_alike), in file order.
    void find_alike(std::string_view typed, platform::ListSink& list) const;
    // The wildcard search of `pattern` (lowered in place) over its window.
    void wildcard_search(std::string& pattern, platform::ListSink& list, const platform::ProgressBar& progress) const;

    // Builds the index's halves for the near-word and the wildcard searches now
    // (each is otherwise built by the first search that needs it); the index's size in bytes.
    std::size_t prepare_index(bool near_words, bool wildcards) const;

private:
    WordList() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The records [first, last] the wildcard search of a (lowered) pattern scans.
struct ScanWindow {
    std::int64_t first = 0;
    std::int64_t last = -1;
};
OMBREL_API ScanWindow wildcard_window(std::string_view records, std::string_view pattern);

// The cancel flag of the searches: set by vcCancelSearch, cleared when a search starts.
OMBREL_API bool search_cancelled();
OMBREL_API void clear_search_cancel();

// The exports. A range number outside 0-9 opens nothing.
OMBREL_API std::intptr_t vcSetWildSearhRange(int range);  // non-zero when the list opened, else 0
OMBREL_API std::int32_t vcIfWildSearchRangeExist(int range);
OMBREL_API void vcCloseWildIdx();
OMBREL_API std::int32_t vcOpenSpellCheckLib();  // 0, or -1 when the list cannot be opened
OMBREL_API void vcCloseSpellCheckLib();
// Without an open list these add nothing; each answers 0.
OMBREL_API std::int32_t vcSpellCheck(std::string_view word, platform::ListSink& list);
OMBREL_API std::int32_t vcFindAlikeWords(std::string_view word, platform::ListSink& list,
                                         const platform::ProgressBar& progress);
OMBREL_API std::int32_t vcENoneExactSearch(std::string& pattern, platform::ListSink& list,
                                           const platform::ProgressBar& progress);
OMBREL_API std::int32_t vcCancelSearch();

// The open lists of this process (nullptr when none), for the engine's other look-ups.
OMBREL_API const WordList* open_range_list();
OMBREL_API const WordList* open_spell_list();

}  // namespace ombrel
