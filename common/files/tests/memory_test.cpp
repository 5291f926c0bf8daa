/*
 * Checks the reading of lines and words from text in memory and the zero-filled memory block.
 * InitMemoryFileObj sets a record on a text, and each read goes on from the position the last one
 * left in it. MemoryFgets ends with -1, because 0 is the length of an empty line; MemoryGetWord
 * ends with 0, because a word has at least one letter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/memory.h"

namespace b = brambix;

namespace {

std::vector<std::string> all_lines(std::string_view text) {
    b::MemoryFileObj record;
    b::InitMemoryFileObj(record, text);
    std::vector<std::string> lines;
    std::string line;
    while (b::MemoryFgets(record, line) != -1) lines.push_back(line);
    return lines;
}

TEST(MemoryFgets, LineEnds) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string_view text;
        Lines lines;
    };
    // A CR or LF takes one directly following CR or LF with it, whichever it is. In "a\n\n\nb" the
    // first two end the line "a" and the third ends an empty line; a line end at the very end of
    // the text starts no further line.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\nb", {"a", "b"}},  // LF LF is one line end
        {"a\n\rb", {"a", "b"}},
        {"a\r\rb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},  // the second CR LF is a line of its own
        {"a\n\n\nb", {"a", "", "b"}},
        {"\r\nx", {"", "x"}},
        {"", {}},
        {std::string_view("ab\0cd", 5), {"ab"}},  // the text ends at its NUL
        {"\xC4\xE3\r\n\xBA\xC3", {"\xC4\xE3", "\xBA\xC3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(all_lines(c.text), c.lines);
    }
}

TEST(MemoryFgets, ResultsAndPosition) {
    b::MemoryFileObj record;
    std::string line;
    EXPECT_EQ(&b::InitMemoryFileObj(record, "ab\r\ncde"), &record);
    EXPECT_EQ(b::MemoryFgets(record, line), 2);
    // Two letters and the CR LF pair are behind the reader; the next line adds its three letters,
    // with no line end to skip, and stops at 7.
    EXPECT_EQ(record.position, 4);
    EXPECT_EQ(b::MemoryFgets(record, line), 3);
    EXPECT_EQ(record.position, 7);
    EXPECT_EQ(b::MemoryFgets(record, line), -1);
    EXPECT_EQ(line, "");
}

TEST(MemoryGetWord, RunsOfAsciiLetters) {
    b::MemoryFileObj record;
    // "\xC4\xE3" is UTF-8 "你": its bytes are no letters.
    b::InitMemoryFileObj(record, "  It's\xC4\xE3word2, x");
    std::vector<std::string> words;
    std::string word;
    while (b::MemoryGetWord(record, word) > 0) words.push_back(word);
    // The apostrophe, the two high bytes, the digit and the comma each end a run of letters.
    EXPECT_EQ(words, (std::vector<std::string>{"It", "s", "word", "x"}));
    EXPECT_EQ(b::MemoryGetWord(record, word), 0);
    b::InitMemoryFileObj(record, "123 ...");
    EXPECT_EQ(b::MemoryGetWord(record, word), 0);
}

TEST(MemoryBlock, ZeroFilledBlockKeptInTheRecord) {
    b::MemoryBlock block;
    auto* bytes = static_cast<unsigned char*>(b::AllocMemory(block, 64));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(block.block, bytes);
    EXPECT_NE(block.heap, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(bytes[i], 0);
    b::FreeMemory(block);
    // Freeing also clears the pointer in the record.
    EXPECT_EQ(block.block, nullptr);
    b::FreeMemory(block);  // twice is harmless
    EXPECT_EQ(b::AllocMemory(block, -1), nullptr);
}

}  // namespace
