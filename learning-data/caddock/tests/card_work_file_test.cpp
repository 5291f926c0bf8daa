// The card work file: written from book words and from cards, read line by line,
// and the printed meaning split into lines.
#include "learning-data/caddock/cards/card_work_file.h"

#include <gtest/gtest.h>

#include "common/text/line_breaks.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/fixtures/card_fixture.h"

namespace caddock {
namespace {

using fixtures::BookWord;
using fixtures::book_word;

// Both texts are made of two-byte characters, so one ASCII byte in front decides whether a cut
// falls between characters or inside one.
const std::string kApple = "\xC6\xBB\xB9\xFB";  // 苹果
const std::string kBook = "\xCA\xE9";           // 书

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Covers the work file from both ends: the writers turn book or card offsets into lines, and the
// readers take those lines back in order. The fronts come first, one word to a line, then the line
// "@@@@", then two lines for each back, the pronunciation between slashes and the meaning. The
// readers share one position in the open file, so the order of the calls has to follow the order
// of the lines.
class CardWorkFileTest : public testing::LearnerFolderTest {
protected:
    void TearDown() override {
        // The work file and the card library stay open between calls, so they are closed here even
        // when a test stops halfway.
        vcCloseCardWordTmp();
        vcCloseCardLib();
        LearnerFolderTest::TearDown();
    }
    // The writers put the file one level above the books folder, while the readers are given
    // theirs in the learner's folder.
    std::string written() const { return read(books + "/../realcard.tmp"); }

    // apple with a pronunciation, pear with "[]", a long explanation that starts
    // with one ASCII byte (so the 88-byte cut falls inside a character).
    const std::vector<BookWord> words{book_word("apple", "1pl", "n." + kApple), book_word("pear", "", "n.pear"),
                                      book_word("w", "a", "x" + repeated(kBook, 60))};
};

TEST_F(CardWorkFileTest, BookWordsGiveFrontsThenBacks) {
    const auto book = fixtures::make_book(words);
    write(books + "/t.lib", book.library);
    ASSERT_GT(vcOpenBookLib("t"), 0);
    const std::vector<std::int32_t> offsets(book.offsets.begin(), book.offsets.end());
    // The count comes first and may be smaller than the array. "x" and 60 characters are 121
    // bytes; the 88-byte cut would end inside the 44th character, so "x" and 43 characters remain,
    // 87 bytes.
    ASSERT_EQ(vcCreateRealCardPrintFile(3, offsets, 12345), 0);
    // The book reader gives 93 bytes of the long explanation; the cut keeps 87.
    EXPECT_EQ(written(),
              "apple\r\npear\r\nw\r\n@@@@\r\n"
              "/  Bpl/\r\nn." + kApple + "\r\n"
              "/  /\r\nn.pear\r\n"
              "/  a/\r\nx" + repeated(kBook, 43) + "\r\n");

    // No words still gives a complete file: the line between fronts and backs with nothing on
    // either side.
    ASSERT_EQ(vcCreateRealCardPrintFile(0, offsets, 0), 0);
    EXPECT_EQ(written(), "@@@@\r\n");
    EXPECT_EQ(vcCreateRealCardPrintFile(4, offsets, 0), -3);
    EXPECT_EQ(written(), "@@@@\r\n") << "a refused call leaves the old file";
}

TEST_F(CardWorkFileTest, CardsKeepTheirWholeExplanationAndEveryFieldStaysOnItsLine) {
    auto cards = fixtures::make_card_library(words);
    // A card without a pronunciation (the word reader's window reaches into the
    // next card, which the file must not show), then one whose explanation holds
    // a line break.
    const auto bare = static_cast<std::int32_t>(cards.library.size());
    cards.library += "ab$";
    const auto broken = static_cast<std::int32_t>(cards.library.size());
    cards.library += "cd[k]n.line\r\nbreak$";
    ASSERT_TRUE(fixtures::write_card_boxes(learner, cards, {}));
    ASSERT_EQ(vcOpenCardLib(), 0);
    const std::vector<std::int32_t> offsets{static_cast<std::int32_t>(cards.offsets[2]), broken, bare};
    // The count of 2 leaves out the bare card, which has a call of its own below. The long
    // explanation comes whole here, and the two bytes of the line break become two blanks, since a
    // real break would shift the lines that follow.
    ASSERT_EQ(vcCreateRealCardPrintFileFromCards(2, offsets, 0), 0);
    EXPECT_EQ(written(), "w\r\ncd\r\n@@@@\r\n/  a/\r\nx" + repeated(kBook, 60) + "\r\n/  k/\r\nn.line  break\r\n");
    ASSERT_EQ(vcCreateRealCardPrintFileFromCards(1, std::vector<std::int32_t>{bare}, 0), 0);
    // Ten bytes are the front and the separating line, enough to show that nothing of the next
    // card ran into the word.
    EXPECT_EQ(written().substr(0, 10), "ab\r\n@@@@\r\n");
}

TEST_F(CardWorkFileTest, WrittenFileReadsBackThroughTheReaders) {
    const auto cards = fixtures::make_card_library(words);
    ASSERT_TRUE(fixtures::write_card_boxes(learner, cards, {}));
    ASSERT_EQ(vcOpenCardLib(), 0);
    const std::vector<std::int32_t> all(cards.offsets.begin(), cards.offsets.end());
    ASSERT_EQ(vcCreateRealCardPrintFileFromCards(3, all, 0), 0);
    // Copies the written file to where the readers look for it.
    write(learner + "/realcard.tmp", written());

    ASSERT_EQ(vcOpenCardWordTmp(), 0);
    std::string line;
    EXPECT_EQ(vcGetWordFromRealCardFile(line), 5);
    EXPECT_EQ(line, "apple");
    EXPECT_EQ(vcGetWordFromRealCardFile(line), 4);
    EXPECT_EQ(vcGetWordFromRealCardFile(line), 1);
    // This call also moves past the separating line; without it the pronunciation reader would
    // start one line too early.
    EXPECT_EQ(vcGetWordFromRealCardFile(line), 0) << "the line between fronts and backs";
    EXPECT_EQ(vcGetPronFromRealCardFile(line), 7);
    EXPECT_EQ(line, "/  Bpl/");
    EXPECT_EQ(vcGetMeanFromRealCardFile(line), 6);
    EXPECT_EQ(line, "n." + kApple);
}

TEST_F(CardWorkFileTest, ReadersCutLinesAtTheirLimits) {
    const std::string word_45(45, 'w'), word_39(39, 'v');
    const std::string meaning_100 = repeated(kBook, 50);
    write(learner + "/realcard.tmp", "apple\r\n" + word_45 + "\r\n" + word_39 + "\r\n@@@@\r\n/  Bpl/ \t\r\n" +
                                         meaning_100 + "\r\nnext\r\n");
    std::string line;
    EXPECT_EQ(vcGetWordFromRealCardFile(line), -1) << "nothing open";
    ASSERT_EQ(vcOpenCardWordTmp(), 0);
    EXPECT_EQ(vcGetWordFromRealCardFile(line), 5);
    // The limit is 39 bytes, so 45 come as 39 and then 6. The rest of a long word stays for the
    // next call, whereas the meaning reader drops it.
    EXPECT_EQ(vcGetWordFromRealCardFile(line), 39) << "a longer line comes in pieces";
    EXPECT_EQ(vcGetWordFromRealCardFile(line), 6);
    EXPECT_EQ(line, std::string(6, 'w'));
    EXPECT_EQ(vcGetWordFromRealCardFile(line), 39) << "a line at the limit comes whole";
    EXPECT_EQ(line, word_39);
    EXPECT_EQ(vcGetWordFromRealCardFile(line), 0);
    // The blank and the tab after the closing slash are not returned.
    EXPECT_EQ(vcGetPronFromRealCardFile(line), 7);
    EXPECT_EQ(line, "/  Bpl/");

    // 89 bytes would end inside a character: 88 are kept, then broken for 22 columns.
    std::string expected = meaning_100.substr(0, 88);
    brambix::BreakLine(expected, 22);
    // Makes sure the text really was broken; if not, the comparison below would say nothing about
    // the breaking.
    ASSERT_NE(expected.find("\r\n"), std::string::npos);
    EXPECT_EQ(vcGetMeanFromRealCardFile(line), static_cast<int>(expected.size()));
    EXPECT_EQ(line, expected);
    EXPECT_EQ(vcGetMeanFromRealCardFile(line), 4) << "the rest of the long line was skipped";
    EXPECT_EQ(line, "next");
    EXPECT_EQ(vcGetMeanFromRealCardFile(line), -1);
    EXPECT_EQ(vcGetWordFromRealCardFile(line), -1);

    vcCloseCardWordTmp();
    ASSERT_EQ(std::remove((learner + "/realcard.tmp").c_str()), 0);
    EXPECT_EQ(vcOpenCardWordTmp(), -1);
}

// The function keeps its place in the meaning from one call to the next. Mode 0 gives the next
// line and -1 at the end; mode -1 goes back to the start. The result counts characters, not bytes,
// so two Chinese characters give 2.
TEST(PreparePrintedCardMean, OneLinePerCall) {
    struct Case {
        std::string meaning;
        std::vector<std::pair<int, std::string>> calls;  // result and line, until -1
    };
    // 31 bytes against a line of at most 30. The 30th byte would be half a character, so the first
    // line is "x" and 14 characters: 29 bytes, counted as 15. The last character follows as a line
    // of its own.
    const std::string thirty_one = "x" + repeated(kBook, 15);
    const std::vector<Case> cases{
        {"a\r\nb", {{1, "a"}, {1, "b"}, {-1, ""}}},
        {"a\nb", {{1, "a"}, {1, "b"}, {-1, ""}}},
        {"a\rb", {{1, "a"}, {1, "b"}, {-1, ""}}},
        {std::string(40, 'x'), {{30, std::string(30, 'x')}, {10, std::string(10, 'x')}, {-1, ""}}},
        {thirty_one, {{15, thirty_one.substr(0, 29)}, {1, kBook}, {-1, ""}}},  // never half a character
        {kBook + kBook, {{2, kBook + kBook}, {-1, ""}}},
        {"", {{-1, ""}}},
    };
    for (const Case& c : cases) {
        std::string out;
        // Each case starts with a reset, so that it does not depend on where the one before it
        // ended.
        ASSERT_EQ(vcPreparePrintedCardMean(c.meaning, 0, out, -1), -1);
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const int length = static_cast<int>(c.meaning.size());
            EXPECT_EQ(vcPreparePrintedCardMean(c.meaning, length, out, 0), c.calls[i].first) << c.meaning << " #" << i;
            EXPECT_EQ(out, c.calls[i].second) << c.meaning << " #" << i;
        }
    }
    // Mode -1 starts over.
    std::string out;
    vcPreparePrintedCardMean("", 0, out, -1);
    EXPECT_EQ(vcPreparePrintedCardMean("a\r\nb", 4, out, 0), 1);
    EXPECT_EQ(vcPreparePrintedCardMean("a\r\nb", 4, out, -1), -1);
    // Without the reset this call would go on with "b".
    EXPECT_EQ(vcPreparePrintedCardMean("a\r\nb", 4, out, 0), 1);
    EXPECT_EQ(out, "a");
}

}  // namespace
}  // namespace caddock
