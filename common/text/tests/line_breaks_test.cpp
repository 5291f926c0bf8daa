#include "common/text/line_breaks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kNi = "\xC4\xE3";   // 你
const std::string kHao = "\xBA\xC3";  // 好

TEST(AdjustCrLf, NormalisesLineEndsInPlace) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a \rb", "a\r\nb"},        // blank before a lone CR
        {"a\r b", "a\r\nb"},        // blank after a CR
        {"a\nb", "a b"},            // a stray LF
        {"a\r\nb", "a\r\nb"},       // already right
        {"a\r\tb", "a\r\nb"},
        {"a\r\rb", "a\r\nb"},
        {"a\t\rb", "a\r\nb"},
        {"a\rb", "a\rb"},           // nothing to turn
        {"\rb", "\rb"},             // nothing before the CR
        {"ab \r", "ab\r\n"},        // a CR at the end
        {"\n\n", "  "},
        {"", ""},
        {kNi + "\n" + kHao, kNi + " " + kHao},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(brambix::AdjustCrLf(text), static_cast<int>(c.in.size()));
        EXPECT_EQ(text, c.out);
    }
}

TEST(BreakLine, BreaksAtBlanksAndAfterPairs) {
    struct Case {
        std::string in;
        int width;
        std::string out;
    } cases[] = {
        // Blanks do not count: the eight letters reach width - 2 at the second blank.
        {"abcd efgh ijkl", 10, "abcd efgh\r\nijkl"},
        // A long word is never broken; the blank after it is.
        {"abcdefghijkl mn", 6, "abcdefghijkl\r\nmn"},
        // Chinese counts two columns a character and breaks after the character
        // that reaches width - 2.
        {kNi + kHao + kNi + kHao + kNi, 8, kNi + kHao + kNi + kHao + "\r\n" + kNi},
        // ... but not when a CR follows it.
        {kNi + kHao + kNi + kHao + "\r\n" + kNi, 8, kNi + kHao + kNi + kHao + "\r\n" + kNi},
        // A line end restarts the count.
        {"abcdef\nab cd", 10, "abcdef\nab cd"},
        // A break after the last character still is a break.
        {kNi + kHao, 4, kNi + kHao + "\r\n"},
        {"", 10, ""},
        {"short text", 40, "short text"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(brambix::BreakLine(text, c.width), static_cast<int>(c.out.size())) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(BreakLine, TinyOrNegativeWidthsBreakEveryBlankAndPair) {
    for (int width : {-7, 0, 1, 2}) {
        std::string text = "a b " + kNi;
        brambix::BreakLine(text, width);
        EXPECT_EQ(text, "a\r\nb\r\n" + kNi + "\r\n") << width;
    }
}

}  // namespace
