// WordListPrintFile: word lists printed from the open book library or the card
// library, and the numbered code file.
//   Plain (type 3): per word a word line and an explanation line, CR LF each (also
//     the word list handed to the card program).
//   RTF (every other type), GBK text with CR LF line ends: the three header lines
//     of kRtfHeader, one paragraph per word in the type's arrangement, the footer
//     "\par }" without a line end. The word is in font f4, the pronunciation in f5
//     (the print face QVPhonetic, its codes between slashes), the meaning in f3.
//     Every text is escaped for RTF: '\', '{' and '}' with a backslash, a tab as
//     "\tab ", both bytes of a double-byte character (and any byte outside
//     printable ASCII) as "\'xx"; an escaped meaning stops at the first piece
//     that brings it to 395 bytes.
//   "tmpcode.txt": one line "(n+1)text" + LF per vcPrintCode call.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "learning-data/caddock/api.h"
#include "learning-data/caddock/cards/rtf_text.h"

namespace caddock {

// The arrangements: the order of word, pronunciation and meaning in a paragraph.
struct PrintTypes {
    static constexpr int kWordPronMeaning = 0;
    static constexpr int kWordMeaningPron = 1;
    static constexpr int kPronWordMeaning = 2;
    static constexpr int kPlainText = 3;
    static constexpr int kEmptyParagraphs = 4;  // other types: bare paragraph marks
};

// The print file of the first `count` records of the open book library, or of
// cards of the open card library, at `output_path` (a suite path); 0, -3 when it
// cannot be written (an old file stays whole).
CADDOCK_API int vcCreatePrintFile(std::string_view output_path, int count, std::span<const std::int32_t> offsets,
                                  int type);
CADDOCK_API int vcCreateCardPrintFile(std::string_view output_path, int count,
                                      std::span<const std::int32_t> offsets, int type);

// Entry 0 makes a new "tmpcode.txt" in the current folder; every entry while it
// is open adds its line; entry 180 closes it.
CADDOCK_API void vcPrintCode(int n, std::string_view text);

}  // namespace caddock
