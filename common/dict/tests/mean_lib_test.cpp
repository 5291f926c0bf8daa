/*
 * Exercises lookups in a meaning library, the completion of word lists with meanings, and the
 * rebuilding of a library with dictionary pronunciations. The fixture writes a small library and a
 * small dictionary, opens both and makes their folder current, so the relative names in the tests
 * resolve there. Each test then goes through the public calls and compares return values, output
 * strings and the bytes of the files produced. Lengths are counted in bytes, and a Chinese
 * character here takes two.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/dict/mean_lib.h"
#include "common/dict/tests/dict_fixture.h"

namespace brambix {
namespace {

using namespace dict_test;

const std::string kStudyZh = "\xD1\xD0\xBE\xBF";  // 研究
const std::string kRunZh = "\xC5\xDC";            // 跑
const std::string kOwnZh = "\xD2\xE2\xCB\xBC";    // 意思

// Binary mode keeps every "\r\n" as stored, so the comparisons see the exact bytes. A file that
// cannot be opened reads as an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next call opens it.
void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The two handles share one folder but hold different words: "run" is only in the library, "make"
// only in the dictionary and "study" in both, which lets the tests tell where a meaning came from.
class MeaningLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fresh_folder("meanlib");
        // Two entries sit on field limits. "long" has a pronunciation that does not fit beside its
        // word, and "many" has a meaning of 158 + 2 = 160 bytes, one more than its field holds.
        std::vector<dictwriter::MeanEntry> entries{
            {"study", "['stVdi]", kStudyZh + "\r\nsecond line"},
            {"Run", "", kRunZh},
            {"long", std::string(60, 'p'), "too long to keep the pronunciation"},
            {"many", "", std::string(158, 'a') + kRunZh},
        };
        std::string error;
        ASSERT_TRUE(dictwriter::write_meaning_library(folder_ + "wmallmeanpron.idx", entries, error)) << error;
        // The forty-letter word carries a pronunciation of 43 letters, 45 with brackets.
        // AddPronPutsDictionaryPronunciationsBehindTheWords needs it to go over the shared limit.
        ASSERT_TRUE(dictwriter::write_word_dictionary(
            folder_ + "d.idx", folder_ + "d.lib",
            {simple_entry("make", "meik", "v. make"), simple_entry("study", "'stVdi", "v. study"),
             simple_entry(std::string(40, 'w'), "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq", "m")},
            error))
            << error;
        ASSERT_EQ(vcCmOpenMeanLib(lib_, folder_ + "wmallmeanpron.idx"), 1);
        ASSERT_EQ(vcCmOpenDictDirect(dict_, folder_ + "d.idx", folder_ + "d.lib", &buffer_), 1);
        old_folder_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);  // the work file is made in the current folder
    }
    // The old folder comes back first, so later tests do not inherit this one as their current
    // folder.
    void TearDown() override {
        std::filesystem::current_path(old_folder_);
        vcCmCloseMeanLib(lib_);
        vcCmCloseDict(dict_);
    }

    // The dictionary handle keeps a pointer to buffer_. Members are destroyed in reverse order, so
    // dict_ goes before the string it points to.
    std::string folder_, buffer_;
    std::filesystem::path old_folder_;
    MeanLibObj lib_;
    DictObject dict_;
};

TEST_F(MeaningLibrary, LooksUpMeaningAndPronunciation) {
    std::string meaning, pron;
    // Four bytes for the two characters, two for the line break and eleven for "second line" make
    // 17. The upper-case query shows that case is ignored.
    EXPECT_EQ(vcCmGetMeanLibMeanAndPron(lib_, "STUDY", meaning, pron), 17);  // bytes
    EXPECT_EQ(meaning, kStudyZh + "\r\nsecond line");
    EXPECT_EQ(pron, "['stVdi]");
    EXPECT_EQ(vcCmGetMeanLibMeanAndPron(lib_, "run", meaning, pron), 2);
    EXPECT_EQ(pron, "");
    EXPECT_EQ(vcCmGetMeanLibMean(lib_, "long", meaning), 34);
    EXPECT_EQ(vcCmGetMeanLibMeanAndPron(lib_, "long", meaning, pron), 34);
    EXPECT_EQ(pron, "");  // 4 + 60 > 62: the writer left it out
    // A meaning is cut to its 159-byte field without splitting a character.
    EXPECT_EQ(vcCmGetMeanLibMean(lib_, "many", meaning), 158);
    EXPECT_EQ(meaning, std::string(158, 'a'));
    // A miss gives -1 and also empties the output, which still held the 158 letters of the
    // previous lookup.
    EXPECT_EQ(vcCmGetMeanLibMean(lib_, "absent", meaning), -1);
    EXPECT_EQ(meaning, "");
}

TEST_F(MeaningLibrary, OpenAndCloseResults) {
    MeanLibObj lib;
    EXPECT_EQ(vcCmOpenMeanLib(lib, "missing.idx"), -1);
    // The stale text proves that a refused lookup clears its output instead of leaving it
    // untouched.
    std::string meaning = "stale";
    EXPECT_EQ(vcCmGetMeanLibMean(lib, "study", meaning), -1);
    EXPECT_EQ(meaning, "");
    EXPECT_EQ(vcCmCloseMeanLib(lib), -1);
    EXPECT_EQ(vcCmCloseMeanLib(lib_), 0);
    EXPECT_EQ(lib_.stream, nullptr);
}

TEST_F(MeaningLibrary, AppendMeanCompletesAWordList) {
    // A word with its own meaning, a word found in the library, a word found only in
    // the dictionary, a word found nowhere; blank and non-English lines around them.
    write_text("list.txt", "study\r\n" + kOwnZh + "\r\n\r\nrun\r\nmake\r\n\r\n" + kRunZh + "\r\n  nowhere  \r\n");
    ASSERT_EQ(vcCmAppendMean(lib_, dict_, "list.txt", "out.txt"), 0);
    EXPECT_EQ(read_file("out.txt"), "study\r\n" + kOwnZh + "\r\nrun\r\n" + kRunZh + "\r\nmake\r\nv. make\r\nnowhere\r\n");
    EXPECT_FALSE(std::filesystem::exists("tmplunmean.txt"));
}

TEST_F(MeaningLibrary, AppendMeanTakesOnlyTheFirstLineAndWorksWithoutADictionary) {
    // The last line has no line break, yet "make" is still read and is written with one. With the
    // dictionary closed, it gets no meaning.
    write_text("list.txt", "study\r\nmake");
    DictObject closed;
    ASSERT_EQ(vcCmAppendMean(lib_, closed, "list.txt", "out.txt"), 0);
    EXPECT_EQ(read_file("out.txt"), "study\r\n" + kStudyZh + "\r\nmake\r\n");
}

TEST_F(MeaningLibrary, AppendMeanReplacesTheListItself) {
    write_text("list.txt", "run\r\n");
    // Source and target are the same file, so the list must be read completely before the target
    // is replaced.
    ASSERT_EQ(vcCmAppendMean(lib_, dict_, "list.txt", "list.txt"), 0);
    EXPECT_EQ(read_file("list.txt"), "run\r\n" + kRunZh + "\r\n");
}

TEST_F(MeaningLibrary, AppendMeanFailuresLeaveTheTargetAlone) {
    write_text("out.txt", "previous");
    // The missing list must be noticed before the target is touched, or "previous" would be lost.
    EXPECT_EQ(vcCmAppendMean(lib_, dict_, "missing.txt", "out.txt"), -1);
    EXPECT_EQ(read_file("out.txt"), "previous");
    write_text("list.txt", "run\r\n");
    // A target in a missing folder cannot be replaced: reported, list kept, no work file left.
    EXPECT_EQ(vcCmAppendMean(lib_, dict_, "list.txt", "no-such-folder/out.txt"), -1);
    EXPECT_EQ(read_file("list.txt"), "run\r\n");
    EXPECT_FALSE(std::filesystem::exists("tmplunmean.txt"));
}

TEST_F(MeaningLibrary, AddPronPutsDictionaryPronunciationsBehindTheWords) {
    std::string error;
    ASSERT_TRUE(dictwriter::write_meaning_library(
        "plain.idx",
        {{"study", "[old]", "m1"}, {"absent", "[keep?]", "m2"}, {std::string(40, 'w'), "", "m3"}}, error));
    // The result goes to a second file, which is then opened as an ordinary library to read the
    // entries back.
    ASSERT_EQ(vcAddPron(dict_, "plain.idx", "withpron.idx"), 0);
    MeanLibObj lib;
    ASSERT_EQ(vcCmOpenMeanLib(lib, "withpron.idx"), 1);
    std::string meaning, pron;
    EXPECT_EQ(vcCmGetMeanLibMeanAndPron(lib, "study", meaning, pron), 2);
    EXPECT_EQ(pron, "['stVdi]");
    EXPECT_EQ(meaning, "m1");
    vcCmGetMeanLibMeanAndPron(lib, "absent", meaning, pron);
    EXPECT_EQ(pron, "");  // not in the dictionary: the stored one is taken off
    vcCmGetMeanLibMeanAndPron(lib, std::string(40, 'w'), meaning, pron);
    EXPECT_EQ(pron, "");  // 40 + 45 > 62
    EXPECT_EQ(meaning, "m3");
    vcCmCloseMeanLib(lib);
    EXPECT_EQ(vcAddPron(dict_, "missing.idx", "x.idx"), -1);
    EXPECT_FALSE(std::filesystem::exists("x.idx"));
}

}  // namespace
}  // namespace brambix
