/*
 * Runs the string helpers over tables of short byte strings and compares lengths, edited text,
 * flags and comparison signs with values worked out by hand. Double-byte text is written as hex
 * escapes, so the results don't depend on the encoding of the source. The tables are walked with
 * EXPECT, which lets later rows run after a mismatch and prints the row's text. The tests share
 * only the constant kNiHao and can run in any order.
 */
#include "common/text/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two Chinese characters: 你好 (GBK C4E3 BAC3).
const std::string kNiHao = "\xC4\xE3\xBA\xC3";

// The character count takes two high bytes as one character and one ASCII byte as one. "ab" plus
// the four bytes of kNiHao is therefore 6 bytes but 2 + 2 = 4 characters.
TEST(Lengths, CharactersCountPairsOfHighBytes) {
    struct Case {
        std::string text;
        int bytes, chars;
    } cases[] = {
        {"", 0, 0},
        {"ab", 2, 2},
        {"ab\xC4\xE3", 4, 3},
        {"a\x80", 2, 3},  // a lone high byte still counts as one and a half, rounded up
        {"ab" + kNiHao, 6, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brambix::vcStrlen(c.text), c.bytes) << c.text;
        // The three character counters must agree on each row, the lone high byte included, so a
        // change to one of them has to be made in the others too.
        EXPECT_EQ(brambix::vcMystrlen(c.text), c.chars) << c.text;
        EXPECT_EQ(brambix::vcVbStrlen(c.text), c.chars) << c.text;
        EXPECT_EQ(brambix::vcVBStringLen(c.text), c.chars) << c.text;
    }
}

TEST(Lengths, CopyCountsTheNulAndSurvivesItsOwnText) {
    std::string destination = "old text";
    // The result counts the terminating NUL: "abc" gives 3 + 1 = 4, although the destination
    // string itself holds three characters.
    EXPECT_EQ(brambix::vcStrcpy(destination, "abc"), 4);
    EXPECT_EQ(destination, "abc");
    // The source is a view into the destination's own buffer. A copy that cleared or overwrote the
    // destination before reading the source would lose "bc".
    EXPECT_EQ(brambix::vcStrcpy(destination, std::string_view(destination).substr(1)), 3);
    EXPECT_EQ(destination, "bc");
}

TEST(Lengths, SixteenBitValuesReadUnsigned) {
    EXPECT_EQ(brambix::vcVbIntegerToUnsigned(-1), 65535);
    EXPECT_EQ(brambix::vcVbIntegerToUnsigned(-32768), 32768);
    // Only the low 16 bits survive: 0x12345 loses its leading 1 and gives 0x2345, just as -1 gives
    // 0xFFFF, that is 65535.
    EXPECT_EQ(brambix::vcVbIntegerToUnsigned(0x12345), 0x2345);
    EXPECT_EQ(brambix::vcVbIntegerToUnsigned(7), 7);
}

using Trim = void (*)(std::string&);

// The rows pin down which characters each routine takes and from which end. Ltrim takes blanks and
// tabs but stops at a line break, while Rtrim takes blanks only. NoBlankAndReturnChar is uneven: a
// leading tab stops it, yet a trailing run of tabs, blanks and line breaks goes, so " \t\r\n "
// ends up empty.
TEST(Trimming, EachRoutineRemovesItsOwnCharacters) {
    struct Case {
        const char* name;
        // A plain function pointer, so a lambda in the table must capture nothing. TrimBlanks
        // needs such a wrapper because it returns its result instead of editing its argument.
        Trim trim;
        std::string in, out;
    } cases[] = {
        {"Ltrim", brambix::Ltrim, " \t a b ", "a b "},
        {"Ltrim", brambix::Ltrim, "\r\na", "\r\na"},
        {"Rtrim", brambix::Rtrim, "    ", ""},
        {"Rtrim", brambix::Rtrim, "a\t", "a\t"},
        {"Rtrim", brambix::Rtrim, " a  ", " a"},
        {"StrongRtrim", brambix::StrongRtrim, "a \r\n", "a"},
        {"StrongRtrim", brambix::StrongRtrim, "\r\n", ""},
        {"StrongRtrim", brambix::StrongRtrim, "\ta\t \n", "\ta"},
        {"NoBlankAndReturnChar", brambix::NoBlankAndReturnChar, "  \ta \r\n", "\ta"},
        {"NoBlankAndReturnChar", brambix::NoBlankAndReturnChar, " \t\r\n ", ""},
        {"NoBlankAndReturnChar", brambix::NoBlankAndReturnChar, "  " + kNiHao + " ", kNiHao},
        {"TrimBlanks", [](std::string& t) { t = brambix::TrimBlanks(t); }, "  \ta b\t ", "\ta b\t"},
        {"TrimBlanks", [](std::string& t) { t = brambix::TrimBlanks(t); }, "   ", ""},
    };
    for (const Case& c : cases) {
        // The routines edit in place, so they work on a copy and c.in stays available for the
        // failure message.
        std::string text = c.in;
        c.trim(text);
        EXPECT_EQ(text, c.out) << c.name << " of [" << c.in << "]";
    }
}

// A cut inside a double-byte character moves back by one byte. For "ab" plus kNiHao and a maximum
// of 5, byte 5 is the second half of the last pair, so 4 bytes remain. Pairs have to be counted
// from the start of the text, since a high byte alone doesn't tell whether it is a first or a
// second half. A negative maximum acts like 0.
TEST(Trimming, CStrRtrimNeverSplitsAPair) {
    struct Case {
        std::string in;
        int maximum;
        std::string out;
    } cases[] = {
        {"ab" + kNiHao, 3, "ab"},                 // would split 你
        {"ab" + kNiHao, 4, "ab\xC4\xE3"},         // keeps 你
        {"ab" + kNiHao, 5, "ab\xC4\xE3"},         // would split 好
        {"ab" + kNiHao, 6, "ab" + kNiHao},        // not longer than the maximum
        {"ab" + kNiHao, 99, "ab" + kNiHao},
        {"abcdef", 3, "abc"},
        {kNiHao, 0, ""},
        {"abc", -5, ""},
        {"a\xC4z\xBA\xC3", 3, "a\xC4z"},          // a high byte before 'z' is alone, not a pair
        {"\xC4\xE3\xBA", 3, "\xC4\xE3\xBA"},      // not longer: left as it is
        {"\xC4\xE3\xBA\xC3\xD6", 3, "\xC4\xE3"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        brambix::CStrRtrim(text, c.maximum);
        EXPECT_EQ(text, c.out) << c.in << " max " << c.maximum;
    }
}

// An empty text passes the English, digit and file name checks because it holds no byte that would
// fail them, but it is no expression. For vcIsExpress a blank counts only when something follows
// it: "good " gives 0 and " good" gives 1.
TEST(Classification, Table) {
    struct Case {
        std::string text;
        int english, digits, express, valid_name;
    } cases[] = {
        {"", 1, 1, 0, 1},
        {"good ", 1, 0, 0, 1},
        {"good morning", 1, 0, 1, 1},
        {" good", 1, 0, 1, 1},  // a leading blank still is a blank inside
        {"good\t", 1, 0, 0, 1},
        {"2024", 1, 1, 0, 1},
        {"20 24", 1, 0, 1, 1},
        {"a" + kNiHao, 0, 0, 0, 1},
        {"my file.txt", 1, 0, 1, 1},
        {"a:b", 1, 0, 0, 0},
        {"a\\b", 1, 0, 0, 0},
        {"a/b", 1, 0, 0, 0},
        {"\"q\"", 1, 0, 0, 0},
        {"a*", 1, 0, 0, 0},
        {"<a>", 1, 0, 0, 0},
        {"a?", 1, 0, 0, 0},
        {"a|b", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brambix::IsEnglishWord(c.text), c.english) << c.text;
        EXPECT_EQ(brambix::vcIsAllDigit(c.text), c.digits) << c.text;
        EXPECT_EQ(brambix::vcIsExpress(c.text), c.express) << c.text;
        EXPECT_EQ(brambix::vcIsValidFileName(c.text), c.valid_name) << c.text;
    }
}

TEST(Classification, ExpressLooksAtTheFirst1199BytesOnly) {
    // The word fills the limit exactly, so the blank in " more" lies just behind the examined
    // bytes and must not count.
    std::string word(brambix::kExpressMaxBytes, 'a');
    EXPECT_EQ(brambix::vcIsExpress(word + " more"), 0);
    // This blank lies inside the limit and still has a letter after it, so it isn't taken for a
    // trailing blank.
    word[brambix::kExpressMaxBytes - 2] = ' ';
    EXPECT_EQ(brambix::vcIsExpress(word + " more"), 1);
}

TEST(Case, ComparisonIgnoresAsciiCaseOnly) {
    EXPECT_EQ(brambix::vcStrcmp("Apple", "aPPLE"), 0);
    // Without case folding 'a' (97) would sort after 'B' (66), and the sign would be the opposite
    // one.
    EXPECT_LT(brambix::vcStrcmp("apple", "Banana"), 0);
    EXPECT_GT(brambix::vcStrcmp("b", "A"), 0);
    EXPECT_LT(brambix::vcStrcmp("app", "apple"), 0);
    EXPECT_GT(brambix::vcStrcmp("apple", "app"), 0);
    EXPECT_GT(brambix::vcStrcmp(kNiHao, "z"), 0);  // high bytes compare as unsigned
    EXPECT_EQ(brambix::vcStrcmp("", ""), 0);
}

TEST(Case, UpperAndLowerLeaveOtherBytes) {
    std::string text = "Good Day 1!" + kNiHao;
    // Comparing addresses shows that the call returns a reference to the string passed in, not to
    // a copy.
    EXPECT_EQ(&brambix::vcStrupr(text), &text);
    EXPECT_EQ(text, "GOOD DAY 1!" + kNiHao);
    EXPECT_EQ(brambix::vcStrlwr(text), "good day 1!" + kNiHao);
    // Two characters whose second bytes are 'a' and 'A' keep them.
    std::string pair = "\x81\x61\x81\x41";
    // Here 0x61 and 0x41 are second halves of pairs led by 0x81. Changing them as if they were
    // letters would turn them into other characters, so the conversion has to step over whole
    // pairs.
    EXPECT_EQ(brambix::vcStrupr(pair), "\x81\x61\x81\x41");
    EXPECT_EQ(brambix::vcStrlwr(pair), "\x81\x61\x81\x41");
}

}  // namespace
