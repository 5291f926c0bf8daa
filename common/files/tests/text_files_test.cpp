// Hand-over text files, word lists and files of 32-bit numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/files/caller_file.h"
#include "common/files/int_array_file.h"
#include "common/files/temp_line_file.h"
#include "common/files/tests/scratch_folder.h"
#include "common/files/word_file.h"

namespace b = brambix;

namespace {

using CallerFiles = ScratchFolder;

TEST_F(CallerFiles, WriteThenReadLinesWithAndWithoutTrimming) {
    std::filesystem::create_directory("TmpFile");
    b::CallerFileObj out;
    // "\xC4\xE3\xBA\xC3" is UTF-8 "你好".
    ASSERT_EQ(b::vcOpenFileForVb(out, "tmpfile\\tmpThinkMeanTest.txt", "wb"), 1);
    EXPECT_EQ(out.path, "tmpfile\\tmpThinkMeanTest.txt");
    EXPECT_EQ(b::vcWriteFileForVb(out, "  apple \t\r\n"), 11);
    EXPECT_EQ(b::vcWriteFileForVb(out, "\xC4\xE3\xBA\xC3\r\n   \r\nlast"), 15);
    EXPECT_EQ(b::vcCloseFileForVb(out), 0);
    EXPECT_EQ(read("TmpFile/tmpThinkMeanTest.txt"), "  apple \t\r\n\xC4\xE3\xBA\xC3\r\n   \r\nlast");

    b::CallerFileObj in;
    ASSERT_EQ(b::vcOpenFileForVb(in, "TMPFILE\\TMPTHINKMEANTEST.TXT", "rt"), 1);  // text mode reads the same
    std::string line;
    EXPECT_EQ(b::vcReadFileForVb(in, line, 256, 1, 1), 5);
    EXPECT_EQ(line, "apple");
    EXPECT_EQ(b::vcReadFileForVb(in, line, 256, 0, 0), 6);
    EXPECT_EQ(line, "\xC4\xE3\xBA\xC3\r\n");
    EXPECT_EQ(b::vcReadFileForVb(in, line, 256, 1, 1), 0);  // blanks only: empty, not the end
    EXPECT_EQ(b::vcReadFileForVb(in, line, 256, 1, 1), 4);
    EXPECT_EQ(b::vcReadFileForVb(in, line, 256, 1, 1), -1);
    EXPECT_EQ(b::vcCloseWordFileObj(in), 0);  // the second name of the close
}

TEST_F(CallerFiles, LongLinesComeInPiecesOfSizeMinusOne) {
    write("long.txt", "abcdefghijk\r\n");
    b::CallerFileObj in;
    ASSERT_EQ(b::vcOpenFileForVb(in, "long.txt", "rb"), 1);
    std::string line;
    EXPECT_EQ(b::vcReadFileForVb(in, line, 5, 0, 0), 4);
    EXPECT_EQ(line, "abcd");
    EXPECT_EQ(b::vcReadFileForVb(in, line, 5, 0, 0), 4);
    EXPECT_EQ(line, "efgh");
    EXPECT_EQ(b::vcReadFileForVb(in, line, 5, 0, 0), 4);
    EXPECT_EQ(line, "ijk\r");
    EXPECT_EQ(b::vcReadFileForVb(in, line, 5, 0, 0), 1);  // the LF that did not fit
    EXPECT_EQ(line, "\n");
    EXPECT_EQ(b::vcReadFileForVb(in, line, 1, 0, 0), -1);  // no room for a byte
}

TEST_F(CallerFiles, FailuresComeBackAsMinusOne) {
    b::CallerFileObj record;
    EXPECT_EQ(b::vcOpenFileForVb(record, "missing.txt", "rb"), -1);
    EXPECT_EQ(record.stream, nullptr);
    EXPECT_EQ(b::vcOpenFileForVb(record, "no-folder\\x.txt", "wb"), -1);
    EXPECT_EQ(b::vcOpenFileForVb(record, "x.txt", "wz; rm"), -1);  // not a mode
    std::string line;
    EXPECT_EQ(b::vcReadFileForVb(record, line, 100, 0, 0), -1);
    EXPECT_EQ(b::vcWriteFileForVb(record, "x"), -1);
    EXPECT_EQ(b::vcCloseFileForVb(record), -1);
}

// The reader's states, call by call: a word with its meaning, a word followed
// by a word, a further Chinese line and an empty line skipped, a last word
// without a meaning delivered with -1.
TEST_F(CallerFiles, WordListReaderStates) {
    // "\xC6\xBB\xB9\xFB" "苹果", "\xCF\xE3\xBD\xB6" "香蕉", "\xB6\xE0\xD3\xE0" "多余".
    write("words.txt",
          "apple\r\n\xC6\xBB\xB9\xFB\r\n\xB6\xE0\xD3\xE0\r\n"
          "  banana \r\ncherry\r\n\r\ndate\r\n\xCF\xE3\xBD\xB6\r\nfig");
    struct Step {
        int result;
        const char* word;
        const char* meaning;
    };
    const Step steps[] = {
        {5, "apple", "\xC6\xBB\xB9\xFB"},
        {0, "", ""},  // a Chinese line with no word before it
        {6, "banana", ""},
        {6, "cherry", ""},  // an empty line next: no meaning, read again
        {0, "", ""},        // the empty line
        {4, "date", "\xCF\xE3\xBD\xB6"},
        {-1, "fig", ""},  // the last word, without a meaning line
        {-1, "", ""},
    };
    b::WordFileObj record;
    std::string buffer;
    ASSERT_EQ(b::vcInitWordFileObj(record, "WORDS.TXT", buffer, 256), 1);
    for (const Step& step : steps) {
        std::string word = "stale", meaning = "stale";
        SCOPED_TRACE(step.word);
        EXPECT_EQ(b::vcGetNextWordFromWordFile(record, word, meaning), step.result);
        EXPECT_EQ(word, step.word);
        EXPECT_EQ(meaning, step.meaning);
    }
    EXPECT_EQ(b::vcCloseWordFileObj(record), 0);
    EXPECT_EQ(b::vcInitWordFileObj(record, "missing.txt", buffer, 256), -1);
    std::string word, meaning;
    EXPECT_EQ(b::vcGetNextWordFromWordFile(record, word, meaning), -1);
}

TEST_F(CallerFiles, WordAtTheEndFollowedByAWordIsTheLastOne) {
    write("two.txt", "one\r\ntwo\r\n");
    b::WordFileObj record;
    std::string buffer, word, meaning;
    ASSERT_EQ(b::vcInitWordFileObj(record, "two.txt", buffer, 64), 1);
    EXPECT_EQ(b::vcGetNextWordFromWordFile(record, word, meaning), 3);
    EXPECT_EQ(word, "one");
    EXPECT_EQ(b::vcGetNextWordFromWordFile(record, word, meaning), -1);
    EXPECT_EQ(word, "two");
}

using IntArrayFiles = ScratchFolder;

TEST_F(IntArrayFiles, WriteReadAndCount) {
    const std::vector<std::int32_t> values = {1, -2, 0x7FFFFFFF, -0x7FFFFFFF - 1, 260};
    EXPECT_EQ(b::vcWriteIntArrayToFile("sel.dat", values, 5), 0);
    EXPECT_EQ(read("sel.dat"), std::string("\x01\0\0\0\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x7F\0\0\0\x80\x04\x01\0\0", 20));
    EXPECT_EQ(b::vcGetIntArrayFileElements("SEL.DAT"), 5);
    std::vector<std::int32_t> back(5, 99);
    EXPECT_EQ(b::vcReadIntArrayFromFile("sel.dat", back, 5), 5);
    EXPECT_EQ(back, values);

    std::vector<std::int32_t> few(3, 99);
    EXPECT_EQ(b::vcReadIntArrayFromFile("sel.dat", few, 10), 3);  // no more than the array holds
    EXPECT_EQ(few, (std::vector<std::int32_t>{1, -2, 0x7FFFFFFF}));
    EXPECT_EQ(b::vcReadIntArrayFromFile("sel.dat", few, -1), 0);
    EXPECT_EQ(b::vcWriteIntArrayToFile("sel.dat", values, 99), 0);  // no more than the array holds
    EXPECT_EQ(b::vcGetIntArrayFileElements("sel.dat"), 5);
}

TEST_F(IntArrayFiles, ATenByteFileCountsTwo) {
    write("ten.dat", std::string(10, '\x01'));
    EXPECT_EQ(b::vcGetIntArrayFileElements("ten.dat"), 2);
    std::vector<std::int32_t> back(4, 0);
    EXPECT_EQ(b::vcReadIntArrayFromFile("ten.dat", back, 4), 2);
    EXPECT_EQ(back[1], 0x01010101);
    EXPECT_EQ(b::vcGetIntArrayFileElements("missing.dat"), 0);
    EXPECT_EQ(b::vcReadIntArrayFromFile("missing.dat", back, 4), -1);
}

TEST_F(IntArrayFiles, AFailedWriteIsReported) {
    const std::vector<std::int32_t> values = {7};
    EXPECT_EQ(b::vcWriteIntArrayToFile("no-such-folder\\sel.dat", values, 1), -1);
    std::filesystem::create_directory("sel.dat");  // a folder where the file should go
    EXPECT_EQ(b::vcWriteIntArrayToFile("sel.dat", values, 1), -1);
    EXPECT_TRUE(std::filesystem::is_directory("sel.dat"));
}

using TempLineFile = ScratchFolder;

TEST_F(TempLineFile, LinesAsWrittenAndReopeningClosesTheFirst) {
    EXPECT_EQ(b::vcWriteTmpFileLine("nothing open"), -1);
    ASSERT_EQ(b::vcOpenTmpFile("first.txt"), 1);
    b::vcWriteTmpFileLine("a\r\n");
    ASSERT_EQ(b::vcOpenTmpFile("second.txt"), 1);
    b::vcWriteTmpFileLine("b");
    b::vcWriteTmpFileLine("c\r\n");
    b::vcCloseTmpFile();
    EXPECT_EQ(read("first.txt"), "a\r\n");
    EXPECT_EQ(read("second.txt"), "bc\r\n");
    EXPECT_EQ(b::vcOpenTmpFile("missing\\x.txt"), -1);
}

}  // namespace
