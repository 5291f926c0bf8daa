#include "platform/phonetic/phonetic.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace platform;

TEST(PhoneticTable, CodesAndSymbolsAreOneToOne) {
    std::set<char> codes;
    std::set<std::string_view> symbols, print_codes;
    for (const PhoneticCode& row : phonetic_codes()) {
        EXPECT_TRUE(row.code >= 0x20 && row.code < 0x7F) << row.code;
        EXPECT_TRUE(codes.insert(row.code).second) << "code twice: " << row.code;
        EXPECT_FALSE(row.ipa.empty()) << row.code;
        if (row.kind == PhoneticKind::Bracket) continue;
        EXPECT_TRUE(symbols.insert(row.ipa).second) << "symbol twice: " << row.ipa;
        // Each glyph of the print face has one place, and the slash stays a slash for the brackets.
        EXPECT_TRUE(print_codes.insert(row.print).second) << "print code twice: " << row.print;
        EXPECT_NE(row.print, "/") << row.code;
        EXPECT_EQ(find_phonetic_code(row.code), &row);
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) EXPECT_NE(find_phonetic_code(letter), nullptr) << letter;
    for (char capital = 'A'; capital <= 'Z'; ++capital) EXPECT_EQ(find_phonetic_code(capital), nullptr) << capital;
    EXPECT_EQ(find_phonetic_code('\x80'), nullptr);
}

TEST(PhoneticTable, PrintFaceCodesAreTheConversionOfTheBooks) {
    const std::map<char, std::string_view> converted = {
        {'\'', "5"}, {'/', "Z"}, {'0', "R"}, {'1', "B"}, {'2', "E"}, {'3', "Q"}, {'4', "W"},
        {'5', "T"},  {'6', "F"}, {'7', "V"}, {'8', "N"}, {'9', "A"}, {'[', "/ "}, {']', "/"},
    };
    for (const PhoneticCode& row : phonetic_codes()) {
        const auto it = converted.find(row.code);
        EXPECT_EQ(row.print, it != converted.end() ? it->second : std::string_view(&row.code, 1)) << row.code;
    }
    for (const auto& [code, print] : converted) EXPECT_NE(find_phonetic_code(code), nullptr) << code;

    EXPECT_EQ(print_face_text("[2'b1nd2n]"), "/ E5bBndEn/");
    EXPECT_EQ(print_face_text("[a][b]").size(), 8u);  // one byte more per '['
    EXPECT_EQ(print_face_text("X\xC4\xE3;"), "X\xC4\xE3;");  // not codes: kept
    EXPECT_EQ(print_face_text(""), "");
}

TEST(PhoneticTable, EveryCodeRoundTripsThroughIpa) {
    std::string all;
    for (const PhoneticCode& row : phonetic_codes()) {
        if (row.kind == PhoneticKind::Bracket) continue;
        const std::string code(1, row.code);
        const PhoneticConversion ipa = ipa_from_codes(code);
        EXPECT_EQ(ipa.text, row.ipa) << row.code;
        EXPECT_EQ(ipa.unmapped, 0);
        // Between letters, so that a blank is not trimmed away as padding.
        const std::string word = "k" + code + "t";
        const PhoneticConversion back = codes_from_ipa(ipa_from_codes(word).text);
        EXPECT_EQ(back.text, word) << row.ipa;
        EXPECT_EQ(back.unmapped, 0) << row.ipa;
        all += row.code;
    }
    // All together too: no symbol swallows the start of its neighbour.
    const std::string word = "k" + all + "t";
    EXPECT_EQ(codes_from_ipa(ipa_from_codes(word).text).text, word);
}

TEST(PhoneticTable, BookCodesShowAsIpa) {
    struct Case {
        const char* codes;
        const char* ipa;
        int unmapped;
    } cases[] = {
        {"[2'b1nd2n]", "[\xC9\x99\xCB\x88" "b\xC3\xA6nd\xC9\x99n]", 0},  // [əˈbændən]
        {"[7i/]", "[\xCE\xB8i\xC5\x8B]", 0},                              // [θiŋ]
        {"[,k4nsti'tju:92n]", "[\xCB\x8Ck\xC9\x94nsti\xCB\x88tju\xCB\x90\xCA\x83\xC9\x99n]", 0},
        {"[]", "[]", 0},
        {"AB", "AB", 2},             // capitals are no codes: kept, counted
        {"a\xC4\xE3" "b", "ab", 2},  // GBK bytes: dropped, counted
    };
    for (const Case& c : cases) {
        const PhoneticConversion ipa = ipa_from_codes(c.codes);
        EXPECT_EQ(ipa.text, c.ipa) << c.codes;
        EXPECT_EQ(ipa.unmapped, c.unmapped) << c.codes;
    }
}

TEST(PhoneticTable, BookCodesAsCharacterReferencesForALegacyPage) {
    const PhoneticConversion ipa = ipa_references_from_codes("[2'b1nd2n]");
    EXPECT_EQ(ipa.text, "[&#601;&#712;b&#230;nd&#601;n]");
    EXPECT_EQ(ipa.unmapped, 0);
    EXPECT_EQ(ipa_references_from_codes("AB").unmapped, 2);
}

TEST(PhoneticTable, DictionaryPronunciationsBecomeCodes) {
    struct Case {
        const char* ipa;
        const char* codes;
        int unmapped;
    } cases[] = {
        {"\xC9\x99'b\xC3\xA6nd\xC9\x99n", "2'b1nd2n", 0},              // ə'bændən
        {"\xCB\x88\xC3\xA6pl", "'1pl", 0},                             // ˈæpl
        {"/\xCB\x88\xC3\xA6pl/", "'1pl", 0},                           // /ˈæpl/
        {" [\xCB\x88\xC3\xA6pl] ", "'1pl", 0},                         // [ˈæpl]
        {"\xD3\x99'baut", "2'baut", 0},                                // Cyrillic ә'baut
        {"k\xD1\x94\xC9\x99", "k62", 0},                               // Cyrillic kєə
        {"k\xCE\xB5\xC9\x99", "k62", 0},                               // Greek kεə
        {"'^\xCA\x8C" "v\xC9\x99nm\xC9\x99nt", "'g3v2nm2nt", 0},       // '^ʌvənmənt
        {"b\xC9\x99:d", "b2:d", 0},                                    // bə:d
        {"b\xC9\x9C\xCB\x90" "d", "b2:d", 0},                          // bɜːd
        {"h\xC9\x92t", "h4t", 0},                                      // hɒt
        {"k\xC9\x91:", "k5:", 0},                                      // kɑ:
        {"\xCB\x8Ck\xC9\x92nst\xC9\xAA\xCB\x88tju\xCB\x90\xCA\x83n", ",k4nsti'tju:9n", 0},  // ˌkɒnstɪˈtjuːʃn
        {"'me\xCA\x92\xC9\x99", "'me02", 0},                           // 'meʒə
        {"\xC3\xB0is", "8is", 0},                                      // ðis
        {"\xCA\xA4\xCA\x8Cmp", "d03mp", 0},                            // ʤʌmp
        {"\xC9\x99'baut t\xC9\x99", "2'baut t2", 0},                   // ə'baut tə: a phrase keeps its blank
        {"'\xC3\xA6kt\xCA\x83u\xC9\x99l(i)", "'1kt9u2l(i)", 0},        // 'æktʃuəl(i)
        {"\xCB\x88\xC9\xA1\xCA\x8A\xC9\x99", "'gu2", 0},               // ˈɡʊə
        {"'ABC", "'abc", 0},                                           // capitals read as letters
        {"", "", 0},
        {"   ", "", 0},
        {"\xCB\x88\xC3\xA6p\xCC\x83l", "'1pl", 1},                     // a combining tilde cannot be kept
        {"'x3", "'x", 1},                                              // an ASCII digit is no IPA
        {"\xC9\xA3" "a", "a", 1},                                      // ɣ has no code
        {"a/b", "ab", 1},                                              // a slash inside is no delimiter
        {"a\xFF\xC3" "b", "ab", 2},                                    // broken UTF-8, byte by byte
    };
    for (const Case& c : cases) {
        const PhoneticConversion codes = codes_from_ipa(c.ipa);
        EXPECT_EQ(codes.text, c.codes) << c.ipa;
        EXPECT_EQ(codes.unmapped, c.unmapped) << c.ipa;
    }
}

TEST(PhoneticTable, NormalisingLeavesOnlyTheTableSymbols) {
    EXPECT_EQ(normalise_dictionary_ipa("\xD3\x99'^:,"), "\xC9\x99\xCB\x88\xC9\xA1\xCB\x90\xCB\x8C");  // ә'^:, -> əˈɡːˌ
    EXPECT_EQ(normalise_dictionary_ipa("\xC9\xA3?"), "\xC9\xA3?");  // unknown kept for the caller to see
}

TEST(PhoneticTable, TsvForTheFontGenerators) {
    const std::string tsv = phonetic_table_tsv();
    EXPECT_TRUE(tsv.starts_with("code\tipa\tcode_points\tprint\tkind\n"));
    EXPECT_NE(tsv.find("0x31\t\xC3\xA6\tU+00E6\t0x42\tsymbol\n"), std::string::npos);  // 1 æ, print B
    EXPECT_NE(tsv.find("0x67\t\xC9\xA1\tU+0261\t0x67\tletter\n"), std::string::npos);  // g ɡ
    EXPECT_NE(tsv.find("0x5B\t[\tU+005B\t0x2F 0x20\tbracket\n"), std::string::npos);   // [ prints as "/ "
    std::size_t lines = 0;
    for (char c : tsv) lines += c == '\n';
    EXPECT_EQ(lines, phonetic_codes().size() + 1);
}
