/*
 * Converts a book's one-byte pronunciation codes to IPA, numeric references or print-face bytes,
 * and reads dictionary IPA back into codes. Both directions use the one table: outwards a code is
 * found by its byte, and inwards the text loses its enclosing marks, is respelled by
 * normalise_dictionary_ipa and is then matched against the ipa column. Respelling has to come
 * before matching, because the table holds a single spelling of each symbol. Both tables are
 * constant, so calls share no changing state.
 */
#include "platform/phonetic/phonetic.h"

#include <cstdio>

namespace platform {
namespace {

using K = PhoneticKind;

// The table. Its print column is the print face's layout: where the print
// conversion puts each code (the brackets become slashes there).
constexpr PhoneticCode kCodes[] = {
    {'a', "a", "a", K::Letter}, {'b', "b", "b", K::Letter}, {'c', "c", "c", K::Letter},
    {'d', "d", "d", K::Letter}, {'e', "e", "e", K::Letter}, {'f', "f", "f", K::Letter},
    {'g', "\xC9\xA1", "g", K::Letter},  // ɡ, the IPA letter
    {'h', "h", "h", K::Letter}, {'i', "i", "i", K::Letter}, {'j', "j", "j", K::Letter},
    {'k', "k", "k", K::Letter}, {'l', "l", "l", K::Letter}, {'m', "m", "m", K::Letter},
    {'n', "n", "n", K::Letter}, {'o', "o", "o", K::Letter}, {'p', "p", "p", K::Letter},
    {'q', "q", "q", K::Letter}, {'r', "r", "r", K::Letter}, {'s', "s", "s", K::Letter},
    {'t', "t", "t", K::Letter}, {'u', "u", "u", K::Letter}, {'v', "v", "v", K::Letter},
    {'w', "w", "w", K::Letter}, {'x', "x", "x", K::Letter}, {'y', "y", "y", K::Letter},
    {'z', "z", "z", K::Letter},
    {'1', "\xC3\xA6", "B", K::Symbol},  // æ
    {'2', "\xC9\x99", "E", K::Symbol},  // ə
    {'3', "\xCA\x8C", "Q", K::Symbol},  // ʌ
    {'4', "\xC9\x94", "W", K::Symbol},  // ɔ
    {'5', "\xC9\x91", "T", K::Symbol},  // ɑ
    {'6', "\xC9\x9B", "F", K::Symbol},  // ɛ
    {'7', "\xCE\xB8", "V", K::Symbol},  // θ
    {'8', "\xC3\xB0", "N", K::Symbol},  // ð
    {'9', "\xCA\x83", "A", K::Symbol},  // ʃ
    {'0', "\xCA\x92", "R", K::Symbol},  // ʒ
    {'/', "\xC5\x8B", "Z", K::Symbol},  // ŋ
    {'\'', "\xCB\x88", "5", K::Mark},   // ˈ primary stress
    {',', "\xCB\x8C", ",", K::Mark},    // ˌ secondary stress
    {':', "\xCB\x90", ":", K::Mark},    // ː length
    {' ', " ", " ", K::Punctuation},    // between the words of a phrase
    {'(', "(", "(", K::Punctuation},    // a sound some speakers drop
    {')', ")", ")", K::Punctuation},
    {'-', "-", "-", K::Punctuation},
    {'[', "[", "/ ", K::Bracket},
    {']', "]", "/", K::Bracket},
};

// How dictionaries spell what the table writes otherwise (UTF-8 both sides).
struct DictionarySpelling {
    std::string_view found;
    // Has to be in the table's own symbols already, because a replacement is not looked up in this
    // list again. It may hold several: ʤ becomes "dʒ", which then reads as the two codes 'd' and
    // '0'.
    std::string_view ipa;
};

// The search stops at the first hit. Each entry here looks for a single character, and no UTF-8
// character begins another, so order does not matter yet; a longer spelling that starts with a
// listed one would have to stand before it.
constexpr DictionarySpelling kDictionarySpellings[] = {
    {"\xD3\x99", "\xC9\x99"},              // Cyrillic ә -> ə
    {"\xD3\x98", "\xC9\x99"},              // Cyrillic Ә -> ə
    {"\xD1\x94", "\xC9\x9B"},              // Cyrillic є -> ɛ
    {"\xD0\x84", "\xC9\x9B"},              // Cyrillic Є -> ɛ
    {"\xCE\xB5", "\xC9\x9B"},              // Greek ε -> ɛ
    {"\xCE\xB1", "\xC9\x91"},              // Greek α -> ɑ
    {"\xE1\xB4\xA7", "\xCA\x8C"},          // small capital Λ -> ʌ
    {"\xC9\x90", "\xCA\x8C"},              // ɐ -> ʌ
    {"^", "\xC9\xA1"},                     // ^ -> ɡ
    {"g", "\xC9\xA1"},                     // ASCII g -> ɡ
    {"'", "\xCB\x88"},                     // ' -> ˈ
    {"\xE2\x80\x99", "\xCB\x88"},          // ’ -> ˈ
    {"\xCA\xBC", "\xCB\x88"},              // ʼ -> ˈ
    {"\xC2\xB4", "\xCB\x88"},              // ´ -> ˈ
    {",", "\xCB\x8C"},                     // , -> ˌ
    {":", "\xCB\x90"},                     // : -> ː
    {"\xC9\xAA", "i"},                     // ɪ -> i
    {"\xCA\x8A", "u"},                     // ʊ -> u
    {"\xC9\x92", "\xC9\x94"},              // ɒ -> ɔ
    {"\xC9\x9C", "\xC9\x99"},              // ɜ -> ə
    {"\xC9\x9D", "\xC9\x99"},              // ɝ -> ə
    {"\xC9\x9A", "\xC9\x99"},              // ɚ -> ə
    {"\xE1\xB5\x8A", "\xC9\x99"},          // superscript ᵊ -> ə
    {"\xC9\xB9", "r"},                     // ɹ -> r
    {"\xCA\xA4", "d\xCA\x92"},             // ʤ -> dʒ
    {"\xCA\xA7", "t\xCA\x83"},             // ʧ -> tʃ
    {"\xCA\xA6", "ts"},                    // ʦ -> ts
};

// The length of the UTF-8 character at the start of `text` (1 for a stray byte).
std::size_t utf8_length(std::string_view text) {
    // The text must not be empty, as its first byte is read unchecked; the callers loop only while
    // something is left.
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could begin only overlong forms, and 0xF5
    // upwards lies beyond U+10FFFF, so these count as stray bytes of length 1.
    const std::size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    // A character cut off by the end of the text also counts as one byte, so a caller can step on
    // without running past the end.
    if (length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// The code point of a valid UTF-8 character of `length` bytes.
unsigned code_point(std::string_view c, std::size_t length) {
    // Where char is signed, a byte such as 0xC9 is negative, and widening it without the inner
    // cast would set the high bits.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(c[i])); };
    if (length == 1) return byte(0);
    // The shifted mask keeps the lead byte's payload bits. For ə (0xC9 0x99) the length is 2 and
    // the mask 0x1F, leaving 0x09; the loop then makes (0x09 << 6) | 0x19 = 0x259, which is 601.
    unsigned value = byte(0) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3F);
    return value;
}

std::string_view kind_name(PhoneticKind kind) {
    switch (kind) {
        case K::Letter: return "letter";
        case K::Symbol: return "symbol";
        case K::Mark: return "mark";
        case K::Punctuation: return "punctuation";
        case K::Bracket: return "bracket";
    }
    return "";
}

// Bytes from 0x80 up fail whether char is signed or not: they are either negative or above 0x7F.
bool is_printable_ascii(char c) { return c >= 0x20 && c < 0x7F; }

// The code whose IPA starts `text`, longest first (a bracket is never read back).
const PhoneticCode* code_at(std::string_view text) {
    const PhoneticCode* best = nullptr;
    for (const PhoneticCode& row : kCodes) {
        // No row may have an empty ipa: it would match where nothing else does, and codes_from_ipa
        // would then remove zero bytes and loop for ever.
        if (row.kind == K::Bracket || !text.starts_with(row.ipa)) continue;
        // The ipa entries are single characters at present, so the length comparison decides only
        // if a row of several symbols is added.
        if (!best || row.ipa.size() > best->ipa.size()) best = &row;
    }
    return best;
}

// Takes off at most one mark at each end, and each end on its own, so "/a" loses its slash too. A
// mark left in place would be counted as unmapped, since no row that is read back has '/' or a
// bracket as its IPA. Blanks inside the marks stay.
std::string_view strip_enclosing(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (!text.empty() && (text.front() == '/' || text.front() == '[')) text.remove_prefix(1);
    // A lone "/" is already used up by the line before, so the text has to be tested for empty
    // again.
    if (!text.empty() && (text.back() == '/' || text.back() == ']')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::span<const PhoneticCode> phonetic_codes() { return kCodes; }

// The pointer leads into the constant table and stays valid for the whole run. Capitals have no
// row, so 'A' gives null.
const PhoneticCode* find_phonetic_code(char code) {
    for (const PhoneticCode& row : kCodes) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

PhoneticConversion ipa_from_codes(std::string_view codes) {
    PhoneticConversion out;
    for (char c : codes) {
        if (const PhoneticCode* row = find_phonetic_code(c)) {
            out.text += row->ipa;
            continue;
        }
        // Counted even when the character is kept: "aB" comes out unchanged with unmapped at 1.
        ++out.unmapped;
        if (is_printable_ascii(c)) out.text += c;
    }
    return out;
}

PhoneticConversion ipa_references_from_codes(std::string_view codes) {
    PhoneticConversion ipa = ipa_from_codes(codes);
    std::string out;
    for (std::string_view rest = ipa.text; !rest.empty();) {
        const std::size_t length = utf8_length(rest);
        // Length 1 means ASCII here, because ipa_from_codes puts out just whole table symbols and
        // printable ASCII. The code '2' becomes ə and leaves as "&#601;".
        if (length == 1) out += rest[0];
        else out += "&#" + std::to_string(code_point(rest, length)) + ";";
        rest.remove_prefix(length);
    }
    // Only the text is replaced, so the count of unmapped bytes from the first conversion is
    // passed on.
    ipa.text = std::move(out);
    return ipa;
}

std::string print_face_text(std::string_view codes) {
    std::string out;
    // '[' is the one code that prints as two bytes, so "[2'b1]" grows from six bytes to the seven
    // of "/ E5bB/".
    out.reserve(codes.size() + 2);
    for (char c : codes) {
        if (const PhoneticCode* row = find_phonetic_code(c)) {
            out += row->print;
        } else {
            out += c;
        }
    }
    return out;
}

std::string normalise_dictionary_ipa(std::string_view ipa) {
    std::string out;
    while (!ipa.empty()) {
        const DictionarySpelling* spelling = nullptr;
        for (const DictionarySpelling& s : kDictionarySpellings) {
            if (ipa.starts_with(s.found)) {
                spelling = &s;
                break;
            }
        }
        if (spelling) {
            out += spelling->ipa;
            ipa.remove_prefix(spelling->found.size());
        } else if (ipa.front() >= 'A' && ipa.front() <= 'Z') {
            out += static_cast<char>(ipa.front() - 'A' + 'a');
            ipa.remove_prefix(1);
        } else {
            // Copying the whole character keeps the next round from starting in the middle of it.
            // Unknown characters pass through here and are counted later, in codes_from_ipa.
            const std::size_t length = utf8_length(ipa);
            out += ipa.substr(0, length);
            ipa.remove_prefix(length);
        }
    }
    return out;
}

PhoneticConversion codes_from_ipa(std::string_view ipa) {
    // "/ˈæpl/" becomes "ˈæpl" here and "'1pl" after the loop. The result needs a name of its own
    // because rest is a view into it.
    const std::string normal = normalise_dictionary_ipa(strip_enclosing(ipa));
    PhoneticConversion out;
    std::string_view rest = normal;
    while (!rest.empty()) {
        if (const PhoneticCode* row = code_at(rest)) {
            out.text += row->code;
            rest.remove_prefix(row->ipa.size());
        } else {
            // An unknown character counts once however many bytes it has, and a stray byte counts
            // as one.
            ++out.unmapped;
            rest.remove_prefix(utf8_length(rest));
        }
    }
    return out;
}

std::string phonetic_table_tsv() {
    // The loop writes its columns in this order, so a new column has to go into both places.
    std::string out = "code\tipa\tcode_points\tprint\tkind\n";
    char hex[16];
    for (const PhoneticCode& row : kCodes) {
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(row.code));
        out += hex;
        out += '\t';
        out += row.ipa;
        out += '\t';
        for (std::string_view rest = row.ipa; !rest.empty();) {
            const std::size_t length = utf8_length(rest);
            std::snprintf(hex, sizeof hex, "U+%04X", code_point(rest, length));
            // Only at the first code point is rest still as long as the whole entry, so the blank
            // falls between code points and never in front.
            if (rest.size() != row.ipa.size()) out += ' ';
            out += hex;
            rest.remove_prefix(length);
        }
        out += '\t';
        for (std::size_t i = 0; i < row.print.size(); ++i) {
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(row.print[i]));
            if (i > 0) out += ' ';
            out += hex;
        }
        out += '\t';
        out += kind_name(row.kind);
        out += '\n';
    }
    return out;
}

}  // namespace platform
