// The phonetic code table: a book's bracketed pronunciation ("[2'b1nd2n]") is
// ASCII, each code standing for one IPA symbol. This table is the one place
// that says which: the screen shows the IPA, the print face has its glyph for a
// code at the byte(s) `print` gives (what the print conversion writes), both
// phonetic fonts are generated from it, and a dictionary's IPA text is turned
// back into codes through it. Lower-case letters are themselves; digits and '/'
// are the symbols ASCII lacks (the classic English set: æ ə ʌ ɔ ɑ ɛ θ ð ʃ ʒ ŋ);
// "'" and ',' are the primary and secondary stress, ':' the length mark.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/api.h"

namespace platform {

enum class PhoneticKind { Letter, Symbol, Mark, Punctuation, Bracket };

struct PhoneticCode {
    char code;               // the byte in a book's pronunciation
    std::string_view ipa;    // what it stands for, UTF-8
    std::string_view print;  // what the print face has for it
    PhoneticKind kind;
};

// Every code, in a fixed order.
PLATFORM_API std::span<const PhoneticCode> phonetic_codes();

// The row of a code, or null for a byte that is no phonetic code.
PLATFORM_API const PhoneticCode* find_phonetic_code(char code);

struct PhoneticConversion {
    std::string text;
    int unmapped = 0;  // characters that had no counterpart
};

// Book codes to IPA for the screen. A byte that is no code is counted; printable
// ASCII is kept as it stands, anything else dropped.
PLATFORM_API PhoneticConversion ipa_from_codes(std::string_view codes);

// The same for a page in a legacy charset (GBK): the symbols beyond ASCII are
// written as numeric character references ("&#601;" for ə).
PLATFORM_API PhoneticConversion ipa_references_from_codes(std::string_view codes);

// Book codes to the print face's codes ('[' becomes "/ ", ']' "/", '1' 'B', ...);
// bytes that are no code are kept.
PLATFORM_API std::string print_face_text(std::string_view codes);

// A dictionary's IPA in the table's own symbols: look-alike letters of other
// alphabets (Cyrillic ә є, Greek ε α) and ASCII stand-ins (' : , ^) become the
// IPA symbols, modern symbols become the classic set the codes have (ɪ i, ʊ u,
// ɒ ɔ, ɜ ə, ʤ dʒ ...), ASCII capitals lower case. Anything else is kept.
PLATFORM_API std::string normalise_dictionary_ipa(std::string_view ipa);

// A dictionary's IPA (UTF-8, "ə'bændən", "/ˈæpl/") to book codes, without
// brackets: enclosing slashes or brackets are dropped, the text normalised,
// then mapped symbol by symbol; what cannot be mapped is left out and counted.
PLATFORM_API PhoneticConversion codes_from_ipa(std::string_view ipa);

// The table as tab-separated text for the font generators: a header line, then
// one line a code: the code byte and the print bytes as hex ("0x31", "0x2F 0x20"),
// the IPA as UTF-8 and as code points ("U+00E6"), and the kind.
PLATFORM_API std::string phonetic_table_tsv();

}  // namespace platform
