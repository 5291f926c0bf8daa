// Reading word files into rows, rewriting them, the hand-over file and the
// recorder's arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "programs/ferranquist/word_list.h"

namespace fs = std::filesystem;
using CardWords::WordRow;

namespace {

// Binary mode keeps CR LF as two bytes, so the expectations below compare the exact bytes on disk.
// A file that cannot be opened gives "" here, not an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the next line reads it.
void Write(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// GBK text, two bytes a character. Its bytes of 0x80 or above are what let the reader tell a
// meaning from a word.
const std::string kApple = "\xC6\xBB\xB9\xFB";  // 苹果
const std::string kPear = "\xC0\xE6";           // 梨

TEST(WordList, ReadsWordsWithAndWithoutMeanings) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<WordRow> rows;
    };
    // In the third case kPear comes where a word is expected and makes no row; the second kPear
    // follows "pear" and ends the file without CR LF, yet still becomes its meaning.
    const Case cases[] = {
        {"word, meaning, word, word", "apple\r\n" + kApple + "\r\npear\r\nplum\r\n",
         {{"apple", kApple}, {"pear", ""}, {"plum", ""}}},
        {"a last word with nothing after it", "apple\r\n" + kApple + "\r\npear",
         {{"apple", kApple}, {"pear", ""}}},
        {"a line after a meaning that is no English word", "apple\r\n" + kApple + "\r\n" + kPear + "\r\npear\r\n" + kPear,
         {{"apple", kApple}, {"pear", kPear}}},
        {"blank lines and a pronunciation on the word line", "\r\n  [ei] a \r\n\r\nb\r\n",
         {{"[ei] a", ""}, {"b", ""}}},
        {"empty", "", {}},
    };
    // The cases share one file, each overwriting the last. An empty file still counts as read:
    // true with no rows, unlike a missing one.
    for (const Case& c : cases) {
        Write("words.txt", c.text);
        std::vector<WordRow> rows;
        ASSERT_TRUE(CardWords::ReadWordFile("words.txt", rows)) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
    // The row put in beforehand shows that a failed read empties the caller's vector too.
    std::vector<WordRow> rows{{"left", ""}};
    EXPECT_FALSE(CardWords::ReadWordFile("missing.txt", rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(CardWords::ReadWordFile("", rows));
}

TEST(WordList, RewritingLeavesOutEmptyMeaningsAndSortingIgnoresCase) {
    // "Apple" and "apple" are equal once lowered, so the plain bytes decide: 'A' (0x41) comes
    // before 'a' (0x61), then banana and pear follow.
    std::vector<WordRow> rows{{"pear", kPear}, {"Apple", ""}, {"apple", kApple}, {"banana", ""}};
    CardWords::SortByWord(rows);
    EXPECT_EQ(rows[0].word, "Apple");
    EXPECT_EQ(rows[1].word, "apple");
    EXPECT_EQ(rows[3].word, "pear");
    ASSERT_TRUE(CardWords::WriteWordFile(fs::absolute("rewritten.txt").string(), rows));
    EXPECT_EQ(Read("rewritten.txt"), "Apple\r\napple\r\n" + kApple + "\r\nbanana\r\npear\r\n" + kPear + "\r\n");
}

TEST(WordList, TheHandOverFileHoldsTheMarkedWordsWithOrWithoutMeanings) {
    const std::vector<WordRow> rows{{"apple", kApple, true}, {"pear", kPear, false}, {"plum", "", true}};
    EXPECT_EQ(CardWords::PortableText(rows, true), "apple\r\n" + kApple + "\r\nplum\r\n\r\n");
    EXPECT_EQ(CardWords::PortableText(rows, false), "apple\r\nplum\r\n");

    // The second text is shorter than the first, so leftover bytes would show if the file were
    // overwritten in place instead of replaced.
    EXPECT_EQ(CardWords::WritePortableFile(rows, true), 2);
    EXPECT_EQ(Read("tmplunportable.txt"), "apple\r\n" + kApple + "\r\nplum\r\n\r\n");
    EXPECT_EQ(CardWords::WritePortableFile(rows, false), 2);
    EXPECT_EQ(Read("tmplunportable.txt"), "apple\r\nplum\r\n");

    // A file that cannot be replaced (a folder stands in its place).
    fs::remove("tmplunportable.txt");
    // The file has to be removed first, since a folder cannot be made under a name a file holds.
    fs::create_directories("tmplunportable.txt/inside");
    EXPECT_EQ(CardWords::WritePortableFile(rows, true), -1);
    fs::remove_all("tmplunportable.txt");

    // The folder has a blank in its name and still stays one argument, without quotes.
    EXPECT_EQ(CardWords::RecorderArguments("mp3cd", 2, "C:\\kalvo 7\\snd\\"),
              (std::vector<std::string>{"tmplunportable.txt", "mp3cd", "2", "C:\\kalvo 7\\snd\\"}));
}

}  // namespace
