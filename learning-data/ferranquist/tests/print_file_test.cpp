// The card program's print files from a word list: the list's pairing of words
// and meaning lines, look-ups in the meaning library, and every arrangement.
#include "learning-data/ferranquist/print_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "common/dictwriter/dictwriter.h"

namespace ferranquist {
namespace {

namespace fs = std::filesystem;

// Runs vcCreatePrintFile on a small list.txt and compares the resulting file byte for byte with
// text built here. The fixture writes and opens a three-word meaning library before a test and
// closes it afterwards, and it also holds a dictionary object that stays closed. Expected RTF is
// put together from the header, the fragments below and a closing group, so one stray blank or tab
// fails a test. The files have relative names in the current folder, and a later run within a test
// overwrites the earlier output.
const std::string kApple = "\xC6\xBB\xB9\xFB";  // 苹果
const std::string kPearMeaning = "n.\t\xC0\xE6\\";  // a tab, 梨 and a backslash
// In RTF a blank that ends a control word belongs to it and does not print, so the closing blanks
// count in the comparison. Where a backslash follows at once, as after the bare \par in types 4
// and 5, no blank is needed.
const std::string kP = "\\par ", kW = "\\plain\\f4\\fs21\\b ", kF = "\\plain\\f5\\fs21 ",
                  kM = "\\plain\\lang2052\\f3\\fs21 ", kT = "\\tab ";

// A file that cannot be opened reads as an empty string, so a test that must prove a file's
// absence has to ask fs::exists instead.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class PrintFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The meaning stored for apple differs from the line the lists supply, so "looked-up
        // apple" in an output would show that the list's own line was passed over.
        ASSERT_TRUE(dictwriter::write_meaning_library(
            "meanings.lib",
            {{"apple", "[ab]", "looked-up apple"}, {"pear", "[pE]", kPearMeaning}, {"banana", "", "b."}}, error))
            << error;
        ASSERT_EQ(brambix::vcCmOpenMeanLib(meanings, "meanings.lib"), 1);
    }
    void TearDown() override { brambix::vcCmCloseMeanLib(meanings); }

    static std::string header() {
        std::string h;
        for (std::string_view line : caddock::RtfPieces::kHeader) h.append(line).append("\n");
        return h;
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the code under test opens the file. Binary mode keeps the line ends as given.
    static void write_list(const std::string& bytes) { std::ofstream("list.txt", std::ios::binary) << bytes; }

    brambix::MeanLibObj meanings;
    brambix::DictObject closed_dictionary;
};

TEST_F(PrintFile, PlainTextPairsWordsWithTheirMeaningLines) {
    // apple has its meaning line; pear's next line is a word; banana ends the list.
    write_list("  apple \r\n" + kApple + "\r\n\r\npear\r\nbanana");
    ASSERT_EQ(vcCreatePrintFile(meanings, closed_dictionary, "list.txt", "out.txt", 3), 0);
    // Type 3 writes two lines per word. Those of pear and banana are empty although the library
    // has meanings for both.
    EXPECT_EQ(read("out.txt"), "apple\r\n" + kApple + "\r\npear\r\n\r\nbanana\r\n\r\n");
}

TEST_F(PrintFile, EveryArrangement) {
    write_list("apple\r\n" + kApple + "\r\npear\r\nbanana\r\n");
    // The library's "[ab]" is expected as "/ ab/". Apple takes its pronunciation from the library
    // even though its meaning comes from the list.
    const std::string apple_pron = kF + "/ ab/", pear_pron = kF + "/ pE/";
    const std::string pear_e = "n.\\tab \\'c0\\'e6\\\\", apple_e = "\\'c6\\'bb\\'b9\\'fb";
    struct Case {
        int type;
        std::string body;
    } cases[] = {
        // 5-byte and 4-byte words get three tabs, a 6-byte word two; no pronunciation, no f5 piece.
        {0, kP + kW + "apple" + kT + kT + kT + apple_pron + "  " + kM + apple_e + "\r\n" +  //
                kP + kW + "pear" + kT + kT + kT + pear_pron + "  " + kM + pear_e + "\r\n" +  //
                kP + kW + "banana" + kT + kT + "  " + kM + "b.\r\n"},
        {1, kP + kW + "apple" + kT + kT + kT + kM + apple_e + "  " + apple_pron + "\r\n" +  //
                kP + kW + "pear" + kT + kT + kT + kM + pear_e + "  " + pear_pron + "\r\n" +  //
                kP + kW + "banana" + kT + kT + kM + "b.  \r\n"},
        // Tabs by the converted pronunciation: 5 bytes, three tabs; none, three tabs.
        {2, kP + apple_pron + kT + kT + kT + kW + "apple     " + kM + apple_e + "\r\n" +  //
                kP + pear_pron + kT + kT + kT + kW + "pear     " + kM + pear_e + "\r\n" +  //
                kP + kT + kT + kT + kW + "banana     " + kM + "b.\r\n"},
        {4, kP + kW + "apple  " + apple_pron + "\\par" + kM + apple_e + "\r\n" +  //
                kP + kW + "pear  " + pear_pron + "\\par" + kM + pear_e + "\r\n" +  //
                kP + kW + "banana  \\par" + kM + "b.\r\n"},
        {5, kP + kW + "apple\\par" + apple_pron + "\\par" + kM + apple_e + "\r\n" +  //
                kP + kW + "pear\\par" + pear_pron + "\\par" + kM + pear_e + "\r\n" +  //
                kP + kW + "banana\\par" + kM + "b.\r\n"},
        {6, kP + "\r\n" + kP + "\r\n" + kP + "\r\n"},
        {7, kP + kP + kP},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(vcCreatePrintFile(meanings, closed_dictionary, "list.txt", "out.rtf", c.type), 0);
        EXPECT_EQ(read("out.rtf"), header() + c.body + "\\par }") << "type " << c.type;
    }
}

TEST_F(PrintFile, LongWordsSpecialCharactersAndFailures) {
    // A word of 21 bytes gets one tab, of 22 one blank; braces in a word are escaped.
    const std::string m = "\xC0\xE6", e = "\\'c0\\'e6";
    // The last line has no line end and must still count as the meaning of {x}.
    write_list(std::string(21, 'a') + "\r\n" + m + "\r\n" + std::string(22, 'b') + "\r\n" + m + "\r\n{x}\r\n" + m);
    ASSERT_EQ(vcCreatePrintFile(meanings, closed_dictionary, "list.txt", "out.rtf", 0), 0);
    EXPECT_EQ(read("out.rtf"), header() + kP + kW + std::string(21, 'a') + kT + "  " + kM + e + "\r\n" + kP + kW +
                                   std::string(22, 'b') + "   " + kM + e + "\r\n" + kP + kW + "\\{x\\}" + kT + kT +
                                   kT + "  " + kM + e + "\r\n\\par }");

    EXPECT_EQ(vcCreatePrintFile(meanings, closed_dictionary, "missing.txt", "out2.rtf", 0), -1);
    // A missing list has to be noticed before the output is created, or an empty file would be
    // left behind.
    EXPECT_FALSE(fs::exists("out2.rtf"));
    EXPECT_EQ(vcCreatePrintFile(meanings, closed_dictionary, "list.txt", "no/such/folder/out.rtf", 0), -1);
}

TEST_F(PrintFile, WordsMissingFromTheMeaningLibraryComeFromAnOpenDictionary) {
    dictwriter::WordEntry kiwi{"kiwi", 0, {}};
    const std::string lines[] = {"n. kiwi"};
    kiwi.sections[0] = dictwriter::meaning_section("ki:wi", lines);
    std::string error, buffer;
    ASSERT_TRUE(dictwriter::write_word_dictionary("d.idx", "d.lib", {kiwi}, error)) << error;
    write_list("kiwi\r\n");
    // A closed dictionary: no meaning, no pronunciation.
    ASSERT_EQ(vcCreatePrintFile(meanings, closed_dictionary, "list.txt", "out.rtf", 5), 0);
    // The word is in neither source, yet it still gets its entry, with an empty meaning and
    // without the pronunciation line.
    EXPECT_EQ(read("out.rtf"), header() + kP + kW + "kiwi\\par" + kM + "\r\n\\par }");

    brambix::DictObject dictionary;
    ASSERT_EQ(brambix::vcCmOpenDictDirect(dictionary, "d.idx", "d.lib", &buffer), 1);
    ASSERT_EQ(vcCreatePrintFile(meanings, dictionary, "list.txt", "out.rtf", 5), 0);
    EXPECT_EQ(read("out.rtf"), header() + kP + kW + "kiwi\\par" + kF + "/ ki:wi/\\par" + kM + "n. kiwi\r\n\\par }");
    brambix::vcCmCloseDict(dictionary);
}

}  // namespace
}  // namespace ferranquist
