// Book library and index: opening by id and by path, the record readers' cuts,
// the search match and the card library.
#include "learning-data/caddock/records/book_library.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/fixtures/book_fixture.h"

namespace caddock {
namespace {

using fixtures::BookWord;

// Works on real files: a test writes a library or an index, opens it through the vc functions and
// reads records back by offset. Records are separated by '$', and a book offset names the '$'
// before its record, so the first record is at 0. word_at and explain_at also check the returned
// length, which the two readers count differently.
class BookLibraryTest : public testing::LearnerFolderTest {
protected:
    // Writes the library bytes as book "t" and opens it.
    void open_library(const std::string& bytes) {
        write(books + "/t.lib", bytes);
        ASSERT_EQ(vcOpenBookLib("t"), static_cast<int>(bytes.size()));
    }
    std::string word_at(int offset) {
        std::string out;
        const int length = vcGetEnglishWordFromBook(offset, out);
        // EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns a string.
        EXPECT_EQ(length, static_cast<int>(out.size()));
        return out;
    }
    std::string pron_at(int offset) {
        std::string out;
        vcGetPronFromBook(offset, out);
        return out;
    }
    std::string explain_at(int offset) {
        std::string out;
        const int length = vcGetExplainFromBook(offset, out);
        // One more than the bytes in the text, unlike the word reader's result.
        EXPECT_EQ(length, static_cast<int>(out.size()) + 1);
        return out;
    }
    std::string game_mean_at(int offset) {
        std::string out;
        vcGetGameWordMean(offset, out);
        return out;
    }
};

TEST_F(BookLibraryTest, FixtureBookOpensAndReadsWordByWord) {
    const auto words = fixtures::numbered_words(15);
    ASSERT_TRUE(fixtures::write_book(books, "1b3", words));
    EXPECT_EQ(vcGetBookWordNum("1b3"), 15);
    ASSERT_EQ(vcOpenBookIdxAndReturnNum("1b3"), 15);
    std::vector<std::int32_t> index;
    ASSERT_EQ(vcReadBookIndex(index), 0);
    ASSERT_EQ(index.size(), 15u);
    ASSERT_GT(vcOpenBookLib("1b3"), 0);
    // Entry j of the index is the library offset of word j. The pronunciation comes back with its
    // brackets.
    for (std::size_t j = 0; j < words.size(); ++j) {
        EXPECT_EQ(word_at(index[j]), words[j].word);
        EXPECT_EQ(pron_at(index[j]), "[" + words[j].pron + "]");
        EXPECT_EQ(explain_at(index[j]), words[j].explanation);
        EXPECT_EQ(vcGetWordTypeFromBook(index[j]), 0);
    }
    std::string game;
    EXPECT_EQ(vcGetGameEnglishWord(index[3], game), static_cast<int>(words[3].word.size()) + 1);
    EXPECT_EQ(game, words[3].word);
}

TEST_F(BookLibraryTest, LearnerMadeBookWithAChineseName) {
    const std::string id = "zj\xD6\xD0\xCE\xC4";  // "zj中文" in GBK; the file name on disk is UTF-8
    ASSERT_TRUE(fixtures::write_book(books, id, fixtures::numbered_words(3)));
    EXPECT_TRUE(exists(books + "/zj\u4E2D\u6587.lib"));
    EXPECT_EQ(vcGetBookWordNum(id), 3);
    EXPECT_GT(vcOpenBookLib(id), 0);
    EXPECT_EQ(word_at(0), "word00000");
}

TEST_F(BookLibraryTest, WordCutsAtThirtyBytesAndDropsChineseTail) {
    const std::string thirty(30, 'w'), thirty_one(31, 'x');
    // "word 中文[..]": the Chinese before the bracket is dropped, the blank stays.
    open_library("$" + thirty + "[]n.a$" + thirty_one + "[]n.b$word \xD6\xD0\xCE\xC4[p]n.c$");
    // Thirty bytes still come back whole, but a word of 31 is cut to 29. The first record takes 1
    // + 30 + 2 + 3 = 36 bytes with its opening '$', so the second is at 36; that one takes 37,
    // which puts the third at 73.
    EXPECT_EQ(word_at(0), thirty);
    EXPECT_EQ(word_at(36), std::string(29, 'x'));
    EXPECT_EQ(word_at(73), "word ");
}

TEST_F(BookLibraryTest, WordsOfChineseCharactersReadBackWhole) {
    const std::string zhong_wen = "\xD6\xD0\xCE\xC4";  // 中文
    std::string sixteen;                               // 16 characters, 32 bytes
    for (int i = 0; i < 8; ++i) sixteen += zhong_wen;
    struct Case {
        const char* what;
        std::string word;  // as stored before its '['
        std::string read;
    };
    // A word that begins with Chinese is read up to its '[', blanks included; one that begins with
    // English ends at its first Chinese character. In the last row 32 bytes are cut to 29, which
    // is 14 characters and a lead byte, and without the lead byte 28 remain.
    const Case cases[] = {
        {"Chinese characters", zhong_wen, zhong_wen},
        {"a trail byte below 0x80", "\xB0\xA1\x81\x40", "\xB0\xA1\x81\x40"},  // 啊丂
        {"two Chinese words", zhong_wen + " " + zhong_wen, zhong_wen + " " + zhong_wen},
        {"Chinese after an English word: meaning run in", "fish" + zhong_wen, "fish"},
        {"Chinese after an English word and a blank", "word " + zhong_wen, "word "},
        {"longer than 30 bytes: 29 bytes, the half character gone", sixteen, sixteen.substr(0, 28)},
    };
    std::string library = "$";
    std::vector<int> offsets;
    for (const Case& c : cases) {
        // The '$' that closes one record opens the next, so the last byte written so far is the
        // new record's offset.
        offsets.push_back(static_cast<int>(library.size()) - 1);
        library += c.word + "[]n.x$";
    }
    open_library(library);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(word_at(offsets[i]), cases[i].read) << cases[i].what;
}

TEST_F(BookLibraryTest, RecordPartsAndWordClass) {
    // The second record is at 11: '$', "able", "[]", "a." and one two-byte character fill bytes 0
    // to 10.
    open_library("$able[]a.\xC4\xDC$go[g@U]~{07}v.\xC8\xA5~\xD7\xA2*x$");
    EXPECT_EQ(pron_at(0), "[]");
    EXPECT_EQ(vcGetWordTypeFromBook(0), 2);
    EXPECT_EQ(pron_at(11), "[g@U]");
    EXPECT_EQ(explain_at(11), "v.\xC8\xA5");             // no grade, no comment
    EXPECT_EQ(game_mean_at(11), "{07}v.\xC8\xA5");       // grade kept
    EXPECT_EQ(vcGetWordTypeFromBook(11), 3);  // the class is read where the grade stands
    write(books + "/v.lib", "$go[]~v.x$");
    vcOpenBookLib("v");
    // A '~' straight after the ']' is passed over, so the "v." behind it still gives the class; a
    // grade in that place does not let it through.
    EXPECT_EQ(vcGetWordTypeFromBook(0), 1);
}

TEST_F(BookLibraryTest, PronunciationNeedsABracketInItsWindow) {
    // In the first record '[' stands at 71, outside the window, so nothing is returned. The second
    // record is at 77; counted from its '$', the '[' is at 2, and the letters from 3 to 61 are the
    // 59 that stay.
    open_library("$" + std::string(70, 'q') + "[ab]n.$" + "w[" + std::string(70, 'p') + "]n.$");
    EXPECT_EQ(pron_at(0), "");
    // No ']' before position 62: position 62 becomes the ']'.
    EXPECT_EQ(pron_at(77), "[" + std::string(59, 'p') + "]");
}

TEST_F(BookLibraryTest, TrailByteThatLooksLikeASeparatorDoesNotCutTheExplanation) {
    // 0x81 0x7E is one GBK character whose second byte is '~'.
    open_library("$w[]n.\x81\x7E\xB0\xA1~note$");
    EXPECT_EQ(explain_at(0), "n.\x81\x7E\xB0\xA1");
}

TEST_F(BookLibraryTest, ExplanationCutNeverSplitsACharacter) {
    // 98-byte window from offset+1: "w[]" then 95 bytes; an odd byte count of
    // Chinese would end inside a character.
    std::string chinese;
    for (int i = 0; i < 60; ++i) chinese += "\xB0\xA1";
    open_library("$w[]n" + chinese + "$");
    std::string explanation = explain_at(0);
    // The word and its brackets use 3 of the 98 bytes and "n" one more, which leaves 94 for
    // two-byte characters.
    EXPECT_EQ(explanation.size(), 1u + 94u);  // "n" and 47 characters
}

TEST_F(BookLibraryTest, RunOfSeparatorsBetweenRecords) {
    open_library("$one[]n.a$$two[]n.b$$");
    // Of two '$' in a row the second is the record's offset; here they stand at 9 and 10.
    EXPECT_EQ(word_at(10), "two");
    EXPECT_EQ(explain_at(10), "n.b");
}

TEST_F(BookLibraryTest, SearchMatchesWordIgnoringCaseOrChineseOnCharacterBoundaries) {
    // 啊 B0A1, 安 B0B2: the bytes A1 B0 occur across the two characters only.
    open_library("$Apple[]n.\xB0\xA1\xB0\xB2$");
    EXPECT_EQ(vcIsWordToFindInBook(0, "aPPLE"), 1);
    // English has to match the whole word, while Chinese may stand anywhere in the explanation.
    EXPECT_EQ(vcIsWordToFindInBook(0, "appl"), 0);
    EXPECT_EQ(vcIsWordToFindInBook(0, "\xB0\xB2"), 1);
    EXPECT_EQ(vcIsWordToFindInBook(0, "\xA1\xB0"), 0);
}

TEST_F(BookLibraryTest, ReviewNotebookFlagTurnsIdsIntoLocalPaths) {
    write(learner + "/note3.lib", "$local[]n.$");
    write(books + "/note3.lib", "$installed[]n.$");
    write(learner + "/note3", bytes_of({0}));
    // -1 switches the flag on and 0 switches it off. The two libraries hold different words, so
    // each read shows which file was opened.
    EXPECT_EQ(vcSetReviewNoteBookFlag(-1), -1);
    ASSERT_GT(vcOpenBookLib("note3"), 0);
    EXPECT_EQ(word_at(0), "local");
    EXPECT_EQ(vcOpenBookIdxAndReturnNum("note3"), 1);
    vcSetReviewNoteBookFlag(0);
    ASSERT_GT(vcOpenBookLib("note3"), 0);
    EXPECT_EQ(word_at(0), "installed");
    // An index named note3 was written for the learner only, so this failure shows that the index
    // follows the flag too.
    EXPECT_EQ(vcOpenBookIdxAndReturnNum("note3"), -1);
    EXPECT_EQ(vcOpenBookLib("missing"), -1);
}

TEST_F(BookLibraryTest, WordCountOfMissingOrEmptyIndexAndShortRead) {
    write(books + "/empty", "");
    EXPECT_EQ(vcGetBookWordNum("empty"), -1);
    EXPECT_EQ(vcGetBookWordNum("none"), -1);
    write(books + "/b", bytes_of({0, 5, 9}));
    ASSERT_EQ(vcOpenBookIdxAndReturnNum("b"), 3);
    std::filesystem::resize_file(books + "/b", 8);  // shrinks under the open index
    std::vector<std::int32_t> index;
    // The count of 3 was taken on opening, but 8 bytes hold only two 4-byte entries.
    EXPECT_EQ(vcReadBookIndex(index), -2);
}

TEST_F(BookLibraryTest, ReadersWithoutLibraryAnswerEmpty) {
    vcCloseBookLib();
    vcCloseBookLib();
    EXPECT_EQ(word_at(0), "");
    EXPECT_EQ(vcGetWordTypeFromBook(0), 3);
}

TEST_F(BookLibraryTest, AppendedRecordsAreReadThroughTheOpenLibrary) {
    open_library("$a[]n.$");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the read. The old closing '$' at 6 opens the new record.
    std::ofstream(books + "/t.lib", std::ios::binary | std::ios::app) << "b[]v.$";
    EXPECT_EQ(word_at(6), "b");
}

TEST_F(BookLibraryTest, CardLibraryOffsetsPointAtTheWord) {
    // A card offset names the first byte of the word, not the '$' before it. "cat" is at 1 and its
    // record closes with the '$' at 17, so "dog" is at 18.
    write(learner + "/card.lib", "$cat[k&t]{03}n.\xC3\xA8$dog[]n.x$");
    ASSERT_EQ(vcOpenCardLib(), 0);
    std::string out;
    const int length = vcGetCardEnglishWord(1, out);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(out, "cat");
    vcGetCardPron(1, out);
    EXPECT_EQ(out, "[k&t]");
    vcGetCardExplain(1, out);
    EXPECT_EQ(out, "n.\xC3\xA8");
    vcGetCardEnglishWord(18, out);
    EXPECT_EQ(out, "dog");
    EXPECT_EQ(vcCloseCardLib(), 0);
    std::filesystem::remove(learner + "/card.lib");
    EXPECT_EQ(vcOpenCardLib(), -1);
}

}  // namespace
}  // namespace caddock
