// The grammar of one library record (BookLibFile, card.lib and the notebooks):
//   '$' word '[' pronunciation ']' ['~'] ['{' d d '}'] explanation [('~'|'*') comment] '$'
// The readers cut the parts out of a small fixed window of bytes at the record's
// offset, as the windows of book_library.cpp give them. Scans step over GBK
// characters as wholes (a byte of 0x80 or more and the byte after it), so a
// trail byte that happens to be '[', ']' or '~' never ends a part, and no cut
// leaves half a character. The writers' side: outside text is made safe for a
// record before it is stored (see clean_word and clean_field). The cleaning and
// the word cut are exported for the other libraries that write notebooks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"

namespace caddock::detail {

// Window sizes and limits of the readers, in bytes.
struct RecordWindows {
    static constexpr std::size_t kWord = 40;              // from offset + 1
    static constexpr std::size_t kWordWholeUpTo = 30;     // '[' at this position or nearer: whole word
    static constexpr std::size_t kWordCut = 29;           // otherwise the first 29 bytes
    static constexpr std::size_t kCardWord = 60;          // from the offset itself
    static constexpr std::size_t kPron = 64;              // from the offset itself
    static constexpr std::size_t kPronLastEnd = 62;       // ']' not found before: the end is here
    static constexpr std::size_t kExplain = 98;           // from offset + 1
    static constexpr std::size_t kWordType = 190;         // from offset + 1
    static constexpr std::size_t kCardExplain = 190;      // from the offset itself
    static constexpr std::size_t kCardBracketWithin = 170;
    static constexpr std::size_t kCardExplainEnd = 188;
};

// Byte length of the character at `at` (2 for a byte of 0x80 or more).
inline std::size_t char_length(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}
// Position of the first `c` on a character boundary at or after `from`, npos when none.
std::size_t find_char(std::string_view text, char c, std::size_t from = 0);

// The end of a word as the readers take it: a character cut in two at the end
// goes, and so do Chinese characters after English letters (meaning text that
// ran into the word field); a word of Chinese characters stays whole.
std::string_view word_without_tail(std::string_view word);
// The word of a window that starts after the record's '$' (or at the word itself on card.lib).
CADDOCK_API std::string cut_word(std::string_view window);
// The pronunciation with its brackets of a window starting at the offset; "" when none.
std::string cut_pron(std::string_view window);
// The explanation after the first ']' (within `bracket_within` bytes), one '~' after it
// skipped when `skip_tilde`, up to '$', '~' or '*' or `end_at`; a leading "{dd}" grade
// dropped unless `keep_grade`.
std::string cut_explanation(std::string_view window, bool skip_tilde, bool keep_grade,
                            std::size_t bracket_within, std::size_t end_at);
// 0 noun, 1 verb, 2 adjective, 3 anything else, from the first byte of the explanation.
int word_class(std::string_view window);
// True when `text` occurs in `within` starting on a character boundary.
bool contains_on_char_boundary(std::string_view within, std::string_view text);

// Outside text made safe for a record: a word loses '$', '[' and ']' (each becomes
// a blank), so it neither splits its record nor ends early; a meaning keeps a '$'
// as the full-width dollar sign (GBK A1 E7), which no reader takes for a separator.
CADDOCK_API std::string clean_word(std::string_view word);
CADDOCK_API std::string clean_field(std::string_view text);
// A pronunciation always stored in one pair of brackets ("[]" when empty).
CADDOCK_API std::string bracketed_pron(std::string_view pron);

// Addresses of the non-empty records of a library: for every run of '$' followed
// by record bytes and a closing '$', the position of the run's last '$'. A
// trailing run is no record, nor are empty records between separators, nor a
// last record cut off before its '$'.
std::vector<std::uint32_t> record_offsets(std::string_view library);

}  // namespace caddock::detail
