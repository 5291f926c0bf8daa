// Word-list import into a notebook: given meanings, look-ups in the meaning
// library, the word dictionary and (for phrases only) the expression dictionary,
// the list of words without meaning, appends keeping degrees, failures.
#include "learning-data/caddock/notebooks/word_import.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "common/dictwriter/dictwriter.h"
#include "learning-data/caddock/notebooks/made_books.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "platform/notify/recorder.h"

namespace caddock {
namespace {

// Imports small word lists into a notebook and compares the records, tags and left-over list on
// disk with exact expected text. Before each test the fixture builds its own word dictionary,
// expression dictionary and meaning library, opens them and makes note3 the current notebook. A
// test then writes list.txt, runs one of the import calls and reads the notebook back through
// records(). The current notebook and the open meaning library are state held outside the fixture,
// so the set-up must run before an import and the library is closed again afterwards.
const std::string kHeading =  // 以下单词或词组找不到词义，未被添加进笔记本。请自行添加词义后，另存为其他文件，再进行装入。
    "\xD2\xD4\xCF\xC2\xB5\xA5\xB4\xCA\xBB\xF2\xB4\xCA\xD7\xE9\xD5\xD2\xB2\xBB\xB5\xBD\xB4\xCA\xD2\xE5\xA3\xAC"
    "\xCE\xB4\xB1\xBB\xCC\xED\xBC\xD3\xBD\xF8\xB1\xCA\xBC\xC7\xB1\xBE\xA1\xA3\xC7\xEB\xD7\xD4\xD0\xD0\xCC\xED"
    "\xBC\xD3\xB4\xCA\xD2\xE5\xBA\xF3\xA3\xAC\xC1\xED\xB4\xE6\xCE\xAA\xC6\xE4\xCB\xFB\xCE\xC4\xBC\xFE\xA3\xAC"
    "\xD4\xD9\xBD\xF8\xD0\xD0\xD7\xB0\xC8\xEB\xA1\xA3";
const std::string kListCannotOpen = "\xD2\xAA\xD7\xB0\xC8\xEB\xB5\xC4\xCE\xC4\xBC\xFE\xB4\xF2\xB2\xBB\xBF\xAA.";  // 要装入的文件打不开.
// Chinese text is spelled out as GBK bytes, two for each character, so comparisons with file
// contents do not depend on the encoding of the source.
const std::string kHello = "\xC4\xE3\xBA\xC3";   // 你好
const std::string kBook = "\xCA\xE9";            // 书
const std::string kApple = "\xC6\xBB\xB9\xFB";   // 苹果

// The entries overlap on purpose: "book" has a different meaning in the dictionary and in the
// meaning library, so a record shows which source was used.
class WordImportTest : public testing::LearnerFolderTest {
protected:
    std::string dictlib;
    // Declared before dict, which is opened with its address, so it is destroyed after dict.
    std::string text_buffer;
    brambix::DictObject dict;

    void SetUp() override {
        testing::LearnerFolderTest::SetUp();
        dictlib = learner + "/../dictlib";
        std::filesystem::create_directories(dictlib);
        std::string error;
        std::vector<dictwriter::WordEntry> words(2);
        const std::vector<std::string> book_lines = {"n." + kBook};
        words[0].word = "book";
        words[0].sections[0] = dictwriter::meaning_section("buk", book_lines);
        // The second line, "more", must not reach a notebook: the record expected for hello ends
        // after the first line of the meaning.
        const std::vector<std::string> hello_lines = {"int." + kHello + "\r\nmore"};
        words[1].word = "hello";
        words[1].sections[0] = dictwriter::meaning_section("he'lou", hello_lines);
        ASSERT_TRUE(dictwriter::write_word_dictionary(dictlib + "/sorv.idx", dictlib + "/sorv.lib", words, error))
            << error;
        // The pronunciation given for apple here does not show up in a record. Records take theirs
        // from the word dictionary, which has no apple, so "[]" is expected.
        ASSERT_TRUE(dictwriter::write_meaning_library(dictlib + "/wm20000.idx",
                                                      {{"apple", "['aepl]", "n." + kApple}, {"book", "", "n.LIB"}},
                                                      error))
            << error;
        const std::vector<std::string> lines = {kApple + kHello};
        ASSERT_TRUE(dictwriter::write_exp_dictionary(
            dictlib + "/sorvexp.idx", dictlib + "/sorvexp.lib",
            {{"look up", dictwriter::expression_meaning("look up", lines), ""}}, error))
            << error;
        // These paths start from the learner folder and use backslashes; they name the same files
        // that were written above through dictlib.
        ASSERT_EQ(brambix::vcCmOpenDictDirect(dict, "..\\dictlib\\sorv.idx", "..\\dictlib\\sorv.lib", &text_buffer), 1);
        ASSERT_EQ(vcOpenMeanLib("..\\dictlib\\wm20000.idx"), 1);
        // The notebook has to be chosen before it is created, as the create call is given no name.
        vcSetCurNoteBook("note3");
        vcCreateNoteBook(4);
    }
    void TearDown() override {
        vcCloseMeanLib();
        testing::LearnerFolderTest::TearDown();
    }
    void list(const std::string& text) { write(learner + "/list.txt", text); }
    // word, pronunciation and meaning of each record, as "word|[pron]|meaning".
    std::vector<std::string> records(const std::string& name = "note3") {
        std::vector<std::string> found;
        const std::string library = read(learner + "/" + name + ".lib");
        // Each index word is an offset into the library and points at the '$' in front of a
        // record, hence the + 1 to reach the text.
        for (std::uint32_t offset : words_of(read(learner + "/" + name))) {
            // The record ends before the next '$'. If none follows, find gives npos, the count
            // becomes huge and substr stops at the end of the library.
            std::string record = library.substr(offset + 1, library.find('$', offset + 1) - offset - 1);
            const auto open = record.find('['), close = record.find(']');
            // For "book[buk]n.LIB" open is 4 and close is 8, so the parts are "book", "[buk]" and
            // "n.LIB". Both brackets must be present, even around an empty pronunciation.
            found.push_back(record.substr(0, open) + "|" + record.substr(open, close - open + 1) + "|" +
                            record.substr(close + 1));
        }
        return found;
    }
};

TEST_F(WordImportTest, GivenMeaningsAndLookUpsInTheirOrder) {
    list(kHello + "\r\n"                     // Chinese where a word is expected: skipped
         "  book \r\n" + kBook + "X\r\n"      // a given meaning wins; pronunciation from the dictionary
         "apple\r\n"                           // meaning library first
         "hello [x]\r\n"                       // not in the meaning library: the dictionary, cut at '['
         "\r\n"
         "book\r\n"                            // the meaning library before the dictionary
         "look up\r\n"                         // a phrase: expression dictionary
         "zzzq\r\n"                            // nowhere
         "pick up\r\n");                       // a phrase not in the expression dictionary
    platform::NoticeRecorder notices;
    // Nine lines hold text: one is skipped, one is the given meaning of the first book, and two
    // words are found nowhere, which leaves five records.
    ASSERT_EQ(vcAddFileToNoteBook(dict, "list.txt", 1), 5);
    // Records keep the order of the list, and a word listed twice is stored twice, each time with
    // the meaning found for that line.
    EXPECT_EQ(records(), (std::vector<std::string>{
                             "book|[buk]|" + kBook + "X",
                             "apple|[]|n." + kApple,  // the dictionary has no apple
                             "hello|[he'lou]|int." + kHello,
                             "book|[buk]|n.LIB",
                             "look up|[]|" + kApple + kHello,
                         }));
    EXPECT_EQ(read(learner + "/nomeanword.txt"), kHeading + "\r\nzzzq\r\npick up\r\n");
    // A tag file has 100 header words and then one word for each record: 100 + 5.
    EXPECT_EQ(words_of(read(learner + "/note3.tag")).size(), 105u);
    // Words without a meaning go to nomeanword.txt and raise no notice.
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(read(learner + "/note3.lib").front(), '$');
}

TEST_F(WordImportTest, AWordLineAfterAWordLineIsReadAgainAsAWord) {
    // The line after apple is not Chinese, so it is no meaning: apple is looked up, and book is
    // then read as a word with the last line as its meaning. The list also covers bare "\n"
    // endings and a last line without one.
    list("apple\nbook\n" + kBook);
    ASSERT_EQ(vcAddFileToNoteBook(dict, "list.txt", 1), 2);
    EXPECT_EQ(records(), (std::vector<std::string>{"apple|[]|n." + kApple, "book|[buk]|" + kBook}));
    EXPECT_FALSE(exists(learner + "/nomeanword.txt"));
}

TEST_F(WordImportTest, AnImportWithoutAnyMeaningAddsNothingAndListsEveryWord) {
    // A left-over list from an earlier import, which must be replaced and not added to.
    write(learner + "/nomeanword.txt", "old");
    list("qqq\r\nxxyy zz\r\n");
    // Finding no meaning at all is not a failure: the result is 0, not -1.
    ASSERT_EQ(vcAddFileToNoteBook(dict, "list.txt", 1), 0);
    EXPECT_EQ(read(learner + "/nomeanword.txt"), kHeading + "\r\nqqq\r\nxxyy zz\r\n");
    EXPECT_TRUE(records().empty());
    list("book\r\n");
    ASSERT_EQ(vcAddFileToNoteBook(dict, "list.txt", 1), 1);
    EXPECT_FALSE(exists(learner + "/nomeanword.txt"));  // deleted at every import
}

TEST_F(WordImportTest, AppendingKeepsTheOldWordsAndTheirDegrees) {
    ASSERT_EQ(vcFullAppendNotebook("note3", "old", "n.x", ""), 0);
    auto tags = words_of(read(learner + "/note3.tag"));
    // Word 100 is the first after the header and so belongs to "old"; 4 is its degree.
    tags[100] = 4;
    write(learner + "/note3.tag", bytes_of(tags));
    list("apple\r\n");
    ASSERT_EQ(vcAddFileToNoteBook(dict, "list.txt", 0), 1);
    EXPECT_EQ(records(), (std::vector<std::string>{"old|[]|n.x", "apple|[]|n." + kApple}));
    // 100 header words and two records. The appended word starts at 0, while the 4 of the old word
    // must survive.
    std::vector<std::uint32_t> expected(102, 0);
    expected[100] = 4;
    EXPECT_EQ(words_of(read(learner + "/note3.tag")), expected);
}

TEST_F(WordImportTest, AFailedImportLeavesTheNotebookAsItWas) {
    ASSERT_EQ(vcFullAppendNotebook("note3", "old", "n.x", ""), 0);
    // Taken before both failures, so the comparison at the end covers the two of them.
    const std::string library = read(learner + "/note3.lib"), index = read(learner + "/note3");
    platform::NoticeRecorder notices;
    EXPECT_EQ(vcAddFileToNoteBook(dict, "missing.txt", 1), -1);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, kListCannotOpen);
    // A library that cannot be replaced: its folder is read-only.
    list("apple\r\n");
    // Without write permission on the folder no file in it can be created, renamed or deleted, so
    // list.txt has to be written first.
    std::filesystem::permissions(learner, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    // The result is kept and checked later, so that no failed assertion can leave the folder
    // read-only for the tear-down.
    const int result = vcAddFileToNoteBook(dict, "list.txt", 1);
    std::filesystem::permissions(learner, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    // Permission bits do not hold root back, so the import may succeed there and the outcome is
    // not checked.
    if (::geteuid() != 0) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(read(learner + "/note3.lib"), library);
        EXPECT_EQ(read(learner + "/note3"), index);
    }
}

TEST_F(WordImportTest, PairsAreTakenAsTheyStand) {
    // Lines go strictly by twos, word then meaning. "plain meaning" is accepted although it is not
    // Chinese, and zzzq needs no entry anywhere; the word is still cut at '[' and its
    // pronunciation looked up.
    list("book [x]\r\n" + kBook + "\r\nzzzq\r\nplain meaning\r\n");
    ASSERT_EQ(vcConvertGoodLibFileToNoteBook(dict, "list.txt"), 2);
    EXPECT_EQ(records(), (std::vector<std::string>{"book|[buk]|" + kBook, "zzzq|[]|plain meaning"}));
}

TEST_F(WordImportTest, ATextFileBecomesAMadeBookThroughTheScratchNotebook) {
    // Another notebook than the scratch one is made current, to see that the conversion puts the
    // choice back.
    vcSetCurNoteBook("note5");
    list("apple\r\nbook\r\n");
    ASSERT_EQ(vcConvertTxtFileToBook(dict, "mine", "list.txt"), 0);
    EXPECT_EQ(words_of(read(books + "/zjmine")).size(), 2u);
    EXPECT_NE(read(books + "/zjmine.lib").find("apple[]n."), std::string::npos);
    EXPECT_EQ(read(learner + "/note12.lib"), "$");  // emptied again
    // A record is put into note5 first so that the deletion has something to remove; the library
    // must then shrink to its lone "$".
    ASSERT_EQ(vcFullAppendNotebook("note5", "w", "n.x", ""), 0);
    ASSERT_EQ(vcDeleteNoteBook(), 0);  // the current notebook is note5 again
    EXPECT_EQ(read(learner + "/note5.lib"), "$");
    // A name that leads out of the folder gives -1, and no file appears at the place it points to.
    EXPECT_EQ(vcConvertTxtFileToBook(dict, "../evil", "list.txt"), -1);
    EXPECT_FALSE(exists(learner + "/../evil"));

    // The same list is now read as pairs, so apple takes "book" as its meaning and one record
    // results where the call above made two. The name gets no "zj" in front, and the book lands in
    // the learner folder.
    ASSERT_EQ(vcConvertTxtFileToBookGeneral(dict, "gen", "list.txt"), 0);
    EXPECT_EQ(words_of(read(learner + "/gen")).size(), 1u);  // one pair
}

TEST_F(WordImportTest, MeaningLibraryLookUps) {
    std::string meaning;
    // Look-up ignores case and returns the length of the meaning in bytes: 2 for "n." and 4 for
    // the two characters, so 6.
    EXPECT_EQ(vcGetExplainFromMeanLib("APPLE", meaning), static_cast<int>(("n." + kApple).size()));
    EXPECT_EQ(meaning, "n." + kApple);
    EXPECT_EQ(vcGetExplainFromMeanLib("pear", meaning), -1);
    // After closing, even a word that was found before gives -1. The tear-down then closes a
    // second time.
    vcCloseMeanLib();
    EXPECT_EQ(vcGetExplainFromMeanLib("apple", meaning), -1);
    EXPECT_EQ(vcOpenMeanLib("..\\dictlib\\none.idx"), -1);
}

}  // namespace
}  // namespace caddock
