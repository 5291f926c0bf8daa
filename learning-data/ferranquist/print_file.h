// The card program's print files, made from a word-list text file: per word a
// word line, optionally followed by its meaning line (a line that is itself an
// English word starts the next word instead). Lines are trimmed of blanks and
// tabs at both ends; empty lines and lines with bytes of 0x80 or more standing
// as words are skipped.
//   Type 3: plain text, a word line and a meaning line, CR LF each.
//   Other types: RTF with caddock's header (each line ending in LF), one
//     paragraph per word ending in CR LF, the footer "\par }". A missing
//     meaning and the pronunciation come from the meaning library, else from
//     the dictionary when both its streams are open; the word is bold (f4),
//     the pronunciation in the print face (f5), the meaning in f3. Arrangements:
//       0 word, pronunciation, meaning     1 word, meaning, pronunciation
//       2 pronunciation, word, meaning     4 word and pronunciation, then the meaning
//       5 word, pronunciation, meaning, one line each   6 empty paragraphs
//     and a bare paragraph mark for any other type.
#pragma once

#include <string>
#include <string_view>

#include "common/dict/dictionary.h"
#include "common/dict/mean_lib.h"
#include "learning-data/caddock/cards/rtf_text.h"
#include "learning-data/ferranquist/api.h"

namespace ferranquist {

struct PrintTypes {
    static constexpr int kWordPronMeaning = 0;
    static constexpr int kWordMeaningPron = 1;
    static constexpr int kPronWordMeaning = 2;
    static constexpr int kPlainText = 3;
    static constexpr int kWordPronThenMeaning = 4;
    static constexpr int kOneLineEach = 5;
    static constexpr int kEmptyParagraphs = 6;
};

// The bold word piece of this library, and its tab stops after a word.
inline constexpr std::string_view kBoldWordFont = "\\plain\\f4\\fs21\\b ";
inline constexpr caddock::TabStop kWordTabStops[] = {{5, 3}, {13, 2}, {21, 1}};

// 0; -1 when the list cannot be read or the output cannot be written (an old
// output then stays whole).
FERRANQUIST_API int vcCreatePrintFile(brambix::MeanLibObj& meanings, brambix::DictObject& dictionary,
                                      std::string_view word_list, std::string_view output_path, int type);

// A book pronunciation in the print face's codes; the new length plus one.
FERRANQUIST_API int vcPronConvert(std::string& text);

}  // namespace ferranquist
