/*
 * Runs the text converters over tables of literal inputs and compares both the returned number and
 * the output text. Outputs start with a marker such as "stale" or "untouched", so a routine that
 * leaves its output alone can be told from one that empties it. Where a routine edits its argument
 * in place, the test works on a copy.
 */
#include "common/text/conversions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Spelled as byte escapes, so the tests get these two GBK bytes whatever encoding the source is
// saved in.
const std::string kNi = "\xC4\xE3";  // 你

TEST(Conversions, UrlSentenceIsRestored) {
    std::string text = "Is it~ok~#";
    brambix::vcRestoreUrlSentence(text);
    EXPECT_EQ(text, "Is it\"ok\"?");
}

TEST(Conversions, SentenceFileName) {
    // The control-character row is joined from separate literals because a hex escape takes every
    // hex digit after it: "\x01b" would be the single byte 0x1B.
    struct Case {
        std::string sentence, name;
    } cases[] = {
        {"", ""},
        {"Why? \"No\": a/b", "Why@ ^No^# a&b"},
        {std::string("a\x01") + "b\x02" + "c", "abc"},
        {kNi + "!", kNi + "!"},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(brambix::vcConvertSentenceToFileName(c.sentence, out), static_cast<int>(c.name.size()));
        EXPECT_EQ(out, c.name);
    }
}

TEST(Conversions, ChineseTailIsRemoved) {
    // The first row loses everything from the first Chinese character on, including the ASCII " x"
    // behind it, and also the blank and tab before it. A text that starts with Chinese therefore
    // ends up empty.
    struct Case {
        std::string text, out;
    } cases[] = {
        {"apple \t" + kNi + " x", "apple"},
        {"apple\r\n", "apple"},
        {kNi + "apple", ""},
        {"no tail", "no tail"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(brambix::vcRemoveChineseTail(c.text, out), static_cast<int>(c.out.size()));
        EXPECT_EQ(out, c.out);
    }
}

TEST(Conversions, TextForTheChineseVoice) {
    std::string out = "stale";
    brambix::vcGetTtsChinesStr("He (" + kNi + ") said: 3 [a] b.c; d? e! 'f' \"g\"", out);
    // Letters and blanks vanish while the digit, the Chinese character and the quotes stay. The
    // opening parenthesis becomes a comma, but ") said:" leaves nothing, and "[a] b.c" comes out
    // as three commas.
    EXPECT_EQ(out, "," + kNi + "3,,,;?!''\"\"");
}

TEST(Conversions, FileNameFromPath) {
    // The result is the length of the name, 5 for "a.wav". A result of 0 has two meanings that
    // only the output separates: emptied when the path ends in a separator, untouched when no
    // separator counts.
    struct Case {
        std::string path;
        int result;
        std::string out;
    } cases[] = {
        {"C:\\kalvo\\snd\\a.wav", 5, "a.wav"},
        {"..\\bdclib\\", 0, ""},
        {"tmpfile/list.txt", 8, "list.txt"},  // Linux paths give their names too
        {"\\root", 0, "untouched"},           // a separator at the first character does not count
        {"plain.txt", 0, "untouched"},
    };
    for (const Case& c : cases) {
        std::string out = "untouched";
        EXPECT_EQ(brambix::vcExtractFileNameFromPath(c.path, out), c.result) << c.path;
        EXPECT_EQ(out, c.out) << c.path;
    }
}

TEST(Conversions, ExtensionOfTheWholePath) {
    // The extension includes its dot, so "dot." gives "." with length 1 and ".d\\name" has length
    // 7.
    struct Case {
        std::string path, ext;
    } cases[] = {
        {"a\\b.lib", ".lib"},
        {"a.tar.gz", ".gz"},
        {"a.d\\name", ".d\\name"},  // the last dot of the whole path
        {"noext", ""},
        {"dot.", "."},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(brambix::vcGetFileExtName(c.path, out), static_cast<int>(c.ext.size())) << c.path;
        EXPECT_EQ(out, c.ext) << c.path;
    }
}

TEST(Conversions, EqualLengthReplace) {
    // In "aaa" the match at 0 is replaced by "ba" and the scan goes on at 2, where one "a" is too
    // short to match. Going on at 1 would find "aa" again and count 2.
    struct Case {
        std::string text, find, with;
        int result;
        std::string out;
    } cases[] = {
        {"a-b-c", "-", "+", 2, "a+b+c"},
        {"aaaa", "aa", "ab", 2, "abab"},   // scans on after each replaced piece
        {"aaa", "aa", "ba", 1, "baa"},     // what replaced it is not looked at again
        {"a-b", "-", "++", 0, "a-b"},      // lengths differ: nothing changes
        {"abc", "", "", 0, "abc"},         // nothing to find
        {"abc", "x", "y", 0, "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(brambix::vcStrEqualReplace(text, c.find, c.with), c.result) << c.text;
        EXPECT_EQ(text, c.out) << c.text;
    }
}

}  // namespace
