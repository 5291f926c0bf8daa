// Card boxes: creating, writing, appending and reading boxes, copying book
// records into cards, the search, the trash compaction and the box lists.
#include "learning-data/caddock/cards/card_boxes.h"

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/fixtures/card_fixture.h"

namespace caddock {
namespace {

using fixtures::BookWord;
using fixtures::book_word;
using fixtures::CardBoxContents;

// GBK texts
const std::string kApple = "\xC6\xBB\xB9\xFB";          // 苹果
const std::string kPear = "\xC0\xE6";                   // 梨
const std::string kBook = "\xCA\xE9";                   // 书
const std::string kTildeTrail = "\x81\x7E";             // a GBK character whose second byte is '~'

// Checks the card functions against the raw files they leave behind. A box file is a header of ten
// 32-bit words followed by one word per card, the card's offset in card.lib; the library itself
// begins with '$' and each card in it ends with one. Tests usually fill a book or a box, call one
// operation, then compare both the box entries and the library bytes, since the two have to agree.
class CardBoxTest : public testing::LearnerFolderTest {
protected:
    void TearDown() override {
        // The open files belong to the card functions, not to this object, so a test that stops
        // early would leave them open for the next one in the same process. They are closed before
        // the base class does its own teardown.
        vcCloseCardFile();
        vcCloseCardLib();
        LearnerFolderTest::TearDown();
    }
    std::string box(int n) const { return read(learner + "/card" + std::to_string(n)); }
    std::vector<std::uint32_t> box_cards(int n) const {
        auto words = words_of(box(n));
        // Ten words are the header. A box shorter than that gives an empty list, because begin() +
        // 10 would lie past the end of the array.
        return words.size() < 10 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>(words.begin() + 10, words.end());
    }
    std::string card_library() const { return read(learner + "/card.lib"); }
    // Writes the library bytes as book "t" and opens it.
    void open_book(const std::string& library) {
        write(books + "/t.lib", library);
        ASSERT_GT(vcOpenBookLib("t"), 0);
    }
    std::string card_word(std::int32_t offset) {
        std::string word;
        vcGetCardEnglishWord(offset, word);
        return word;
    }
    // The bytes of a box that has this header value and no cards.
    static std::string header(std::uint32_t value) { return fixtures::card_box_bytes({value, {}}); }
};

TEST_F(CardBoxTest, NewBoxesAreEmptyAndOpeningAnEmptyBoxLeavesNoneOpen) {
    // A box that already has a value and two entries, to show that creating the boxes replaces old
    // contents.
    write(learner + "/card3", header(4) + std::string(8, '\x01'));
    ASSERT_EQ(vcCreateCardFile(), 0);
    for (int n = 0; n < 9; ++n) EXPECT_EQ(box(n), std::string(40, '\0')) << n;
    EXPECT_EQ(card_library(), "$");
    EXPECT_EQ(vcOpenAndGetCardNum(3), 0);
    std::vector<std::int32_t> cards;
    std::int32_t value = -1;
    // Opening a box with no cards reports 0 and keeps nothing open, so the read has no box to work
    // on.
    EXPECT_EQ(vcReadCardFile(cards, value), -2);
    EXPECT_EQ(vcOpenAndGetCardNum(5), 0);
    EXPECT_EQ(vcOpenAndGetCardNum(9), -1);
}

TEST_F(CardBoxTest, WrittenBoxReadsBackItsCardsAndValue) {
    const std::vector<std::int32_t> offsets{1, 20, 33, 47, 90};
    // The arguments are the offsets, how many of them to write, the box number and the header
    // value. Five cards make 40 + 5 * 4 = 60 bytes.
    ASSERT_EQ(vcWriteCardFile(offsets, 5, 2, 7), 0);
    const std::string written = box(2);
    ASSERT_EQ(written.size(), 60u);
    const auto words = words_of(written);
    EXPECT_EQ(words[1], 7u);
    for (int w : {0, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(words[w], 0u) << w;

    ASSERT_EQ(vcOpenAndGetCardNum(2), 5);
    std::vector<std::int32_t> cards;
    std::int32_t value = 0;
    ASSERT_EQ(vcReadCardFile(cards, value), 0);
    EXPECT_EQ(cards, offsets);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(vcReadCardFile(cards, value), -2) << "the read closed the box";

    // A count past the array is refused and the box stays as it was.
    EXPECT_EQ(vcWriteCardFile(offsets, 6, 2, 9), -3);
    EXPECT_EQ(vcWriteCardFile(offsets, -1, 2, 9), -3);
    EXPECT_EQ(box(2), written);
}

TEST_F(CardBoxTest, BoxNumbersOutsideTheNineAreRefused) {
    const std::vector<std::int32_t> offsets{1};
    for (int n : {-1, 9, 100}) {
        EXPECT_EQ(vcCreateACardFile(n), -3) << n;
        EXPECT_EQ(vcOpenAndGetCardNum(n), -1) << n;
        EXPECT_EQ(vcWriteCardFile(offsets, 1, n, 0), -3) << n;
        EXPECT_EQ(vcAppendCardFile(n, offsets, 1), -3) << n;
        // A refused number must not leave a stray file such as card9 either.
        EXPECT_FALSE(exists(learner + "/card" + std::to_string(n))) << n;
    }
}

TEST_F(CardBoxTest, AppendAddsToAnExistingBoxOnly) {
    ASSERT_EQ(vcCreateACardFile(4), 0);
    const std::vector<std::int32_t> offsets{5, 6, 7};
    // The count decides, not the size of the array: 7 is left out. A count of 0 succeeds and adds
    // nothing.
    EXPECT_EQ(vcAppendCardFile(4, offsets, 2), 0);
    EXPECT_EQ(vcAppendCardFile(4, offsets, 0), 0);
    EXPECT_EQ(box_cards(4), (std::vector<std::uint32_t>{5, 6}));
    EXPECT_EQ(vcOpenAndGetCardNum(4), 2);

    // A missing box is not made without its header.
    EXPECT_EQ(vcAppendCardFile(5, offsets, 1), -3);
    EXPECT_FALSE(exists(learner + "/card5"));
}

TEST_F(CardBoxTest, DraggedRecordsFollowOneAnotherInTheCardLibrary) {
    std::vector<BookWord> words{book_word("apple", "1pl", "n." + kApple), book_word("pear", "p62", "n." + kPear)};
    words[0].comment = "extra";
    words[0].comment_mark = '*';
    const auto book = fixtures::make_book(words);
    open_book(book.library);
    ASSERT_EQ(vcCreateCardFile(), 0);
    ASSERT_EQ(vcDragIntoCardBox(0, book.offsets[0]), 0);
    ASSERT_EQ(vcDragIntoCardBox(0, book.offsets[1]), 0);

    // This card is 23 bytes long with its '$'. The library opens with one '$', so the first card
    // is at 1 and the second at 1 + 23 = 24.
    const std::string first = "apple[1pl]n." + kApple + "*extra$";  // whole, comment included
    EXPECT_EQ(card_library(), "$" + first + "pear[p62]n." + kPear + "$");
    EXPECT_EQ(box_cards(0), (std::vector<std::uint32_t>{1, static_cast<std::uint32_t>(1 + first.size())}));
    ASSERT_EQ(vcOpenCardLib(), 0);
    EXPECT_EQ(card_word(1), "apple");
    EXPECT_EQ(card_word(static_cast<std::int32_t>(1 + first.size())), "pear");
}

TEST_F(CardBoxTest, DraggingNeverTakesBytesOfAnotherRecord) {
    // The only brackets belong to the second record, so a copy that looked for a ']' before the
    // closing '$' would run on into "cd[x]y".
    open_book("$ab$cd[x]y$");  // the first record has no pronunciation
    ASSERT_EQ(vcCreateCardFile(), 0);
    ASSERT_EQ(vcDragIntoCardBox(1, 0), 0);
    EXPECT_EQ(card_library(), "$ab$");

    // No record at the offset, or no box to list it in: the card library stays.
    EXPECT_EQ(vcDragIntoCardBox(1, 5), -2);
    EXPECT_EQ(vcDragIntoCardBox(1, 10), -2);
    EXPECT_EQ(vcDragIntoCardBox(1, 400), -2);
    ASSERT_EQ(std::remove((learner + "/card2").c_str()), 0);
    // Offset 3 is a good record, so it is the missing box that fails the call. The library must
    // not gain a card that no box lists.
    EXPECT_EQ(vcDragIntoCardBox(2, 3), -3);
    EXPECT_EQ(card_library(), "$ab$");
    EXPECT_EQ(box_cards(1), (std::vector<std::uint32_t>{1}));
}

TEST_F(CardBoxTest, BatchCardsEndAtTheComment) {
    struct Case {
        std::string record;  // without its '$' on either side
        std::string card;    // with its closing '$'
    };
    // 600 characters of two bytes each, 1200 bytes, to go well past the limit for one card.
    const std::string long_explanation = [] {
        std::string text;
        for (int i = 0; i < 600; ++i) text += kBook;
        return text;
    }();
    // A '~' straight after the ']' is part of the card; a later '~' or a '*' starts the comment
    // and ends it. That is why "fig[f]~~second tilde" keeps one tilde. In the last row the 4 bytes
    // of "w[a]" and 496 whole characters make 996, and the closing '$' is the 997th byte.
    const std::vector<Case> cases{
        {"apple[ap]~n." + kApple + "*extra", "apple[ap]~n." + kApple + "$"},
        {"pear[p]n." + kPear + "~a comment", "pear[p]n." + kPear + "$"},
        {"fig[f]~~second tilde", "fig[f]~$"},
        {"plain[p]n." + kTildeTrail + "x", "plain[p]n." + kTildeTrail + "x$"},  // a trail byte '~' ends nothing
        // Cut by 998 bytes, on a character boundary: the pair at 997 does not fit.
        {"w[a]" + long_explanation, "w[a]" + long_explanation.substr(0, 992) + "$"},
    };
    std::string library = "$";
    std::vector<std::int32_t> offsets;
    for (const Case& c : cases) {
        // Book offsets name the '$' before the record, hence the - 1; the card offsets collected
        // further down name the first byte of the word.
        offsets.push_back(static_cast<std::int32_t>(library.size() - 1));
        library += c.record + "$";
    }
    open_book(library);
    ASSERT_EQ(vcCreateCardFile(), 0);
    ASSERT_EQ(vcBatMakeCards(6, offsets, static_cast<int>(offsets.size())), 0);

    std::string expected = "$";
    std::vector<std::uint32_t> expected_offsets;
    for (const Case& c : cases) {
        // Taken before the card is added, so it is the place where the card will begin. The first
        // is at 1; its card is 17 bytes long, so the second is at 18.
        expected_offsets.push_back(static_cast<std::uint32_t>(expected.size()));
        expected += c.card;
    }
    EXPECT_EQ(card_library(), expected);
    EXPECT_EQ(box_cards(6), expected_offsets);
    EXPECT_EQ(vcBatMakeCards(6, offsets, 9), -3) << "a count past the array";
}

// Adds a ready card library in memory to the box fixture. Nothing is on disk until a test calls
// write_card_boxes, so each test chooses its own boxes.
class CardLibraryTest : public CardBoxTest {
protected:
    // apple, pear, fig, pineapple; a fifth card without brackets.
    void SetUp() override {
        CardBoxTest::SetUp();
        cards = fixtures::make_card_library({book_word("apple", "1pl", "n." + kApple),
                                             book_word("pear", "p62", "n." + kPear),
                                             book_word("fig", "fig", "n." + kBook),
                                             book_word("pineapple", "p4in1pl", "n.pine")});
        // The offset has to be taken before the text is appended, as it is the position where the
        // new card starts.
        cards.offsets.push_back(static_cast<std::uint32_t>(cards.library.size()));
        cards.library += "apple pie n. no brackets$";
    }
    fixtures::CardLibrary cards;
};

TEST_F(CardLibraryTest, SearchGoesOnFromTheCardFoundLast) {
    ASSERT_TRUE(fixtures::write_card_boxes(learner, cards, {}));
    EXPECT_EQ(vcFindWordInCardLib("apple"), -1) << "no card library open";
    ASSERT_EQ(vcOpenCardLib(), 0);
    EXPECT_EQ(vcFindWordInCardLib("apple"), static_cast<int>(cards.offsets[0]));
    // The search matches inside a word, so "pineapple" is the next hit.
    EXPECT_EQ(vcFindNextWordInCardLib("apple"), static_cast<int>(cards.offsets[3]));
    EXPECT_EQ(vcFindNextWordInCardLib("apple"), -1) << "the last card has no pronunciation";
    EXPECT_EQ(vcFindNextWordInCardLib("apple"), -1);
    // Anywhere in the card, the explanation too; never across two characters.
    EXPECT_EQ(vcFindWordInCardLib(kApple), static_cast<int>(cards.offsets[0]));
    // These are the second byte of one character and the first byte of the next, so a plain byte
    // search would find them in the explanation of the first card.
    EXPECT_EQ(vcFindWordInCardLib("\xBB\xB9"), -1);
    // The search for a new word starts from the beginning again, whatever the calls before it
    // found, and brackets are matched like other text.
    EXPECT_EQ(vcFindWordInCardLib("[p62]"), static_cast<int>(cards.offsets[1]));
}

TEST_F(CardLibraryTest, CompactionKeepsOnlyTheCardsOfBoxesZeroToSeven) {
    // Boxes 0 to 2 list apple and fig, and box 2 also has an entry outside the library. Pear and
    // pineapple are listed only in box 8, the trash, and the card without brackets nowhere, so
    // these three have to vanish.
    const auto& at = cards.offsets;
    ASSERT_TRUE(fixtures::write_card_boxes(
        learner, cards,
        {{3, {at[0], at[2]}}, {0, {at[2]}}, {0, {at[0], 9999}}, {}, {}, {}, {}, {}, {8, {at[1], at[3]}}}));
    ASSERT_EQ(vcOpenCardLib(), 0);
    vcDumpCardTrash();

    const std::string apple = "apple[1pl]n." + kApple + "$", fig = "fig[fig]n." + kBook + "$";
    EXPECT_EQ(card_library(), "$" + apple + fig + fig + apple) << "a card listed twice is copied twice";
    // Cards are copied box by box and the entries rewritten to match. Apple takes 17 bytes and fig
    // 13, so box 0 gets 1 and 18, box 1 gets 18 + 13 = 31, and the apple of box 2 lands at 44.
    const auto fig_at = static_cast<std::uint32_t>(1 + apple.size());
    EXPECT_EQ(box_cards(0), (std::vector<std::uint32_t>{1, fig_at}));
    EXPECT_EQ(words_of(box(0))[1], 3u) << "headers are kept";
    EXPECT_EQ(box_cards(1), (std::vector<std::uint32_t>{fig_at + static_cast<std::uint32_t>(fig.size())}));
    EXPECT_EQ(box_cards(2).size(), 1u) << "an entry outside the library is dropped";
    EXPECT_EQ(box(8), header(8)) << "the trash is emptied";
    // The library is open again, with the new contents.
    EXPECT_EQ(card_word(static_cast<std::int32_t>(box_cards(1)[0])), "fig");
    EXPECT_EQ(card_word(static_cast<std::int32_t>(box_cards(2)[0])), "apple");
}

TEST_F(CardLibraryTest, FailedCompactionChangesNothing) {
    ASSERT_TRUE(fixtures::write_card_boxes(learner, cards, {{0, {cards.offsets[0]}}, {}, {}, {}, {}, {}, {}, {},
                                                            {0, {cards.offsets[1]}}}));
    // One missing box is enough to make the compaction fail. The copies for comparison are taken
    // after this removal, so they show the boxes as the call finds them.
    ASSERT_EQ(std::remove((learner + "/card3").c_str()), 0);
    std::vector<std::string> before;
    for (int n = 0; n < 9; ++n) before.push_back(box(n));
    ASSERT_EQ(vcOpenCardLib(), 0);
    vcDumpCardTrash();
    EXPECT_EQ(card_library(), cards.library);
    for (int n = 0; n < 9; ++n) EXPECT_EQ(box(n), before[n]) << n;
    // The library is still open and the old offsets still hold; pear, which is only in the trash,
    // has not been dropped.
    EXPECT_EQ(card_word(static_cast<std::int32_t>(cards.offsets[1])), "pear");
}

TEST_F(CardLibraryTest, BoxListsAndWordChecks) {
    ASSERT_TRUE(fixtures::write_card_boxes(learner, cards, {{0, {cards.offsets[3], cards.offsets[0]}}}));
    platform::VectorListSink list;
    // No card library has been opened here: the call manages without one. The list follows the
    // order of the box, not that of the library.
    ASSERT_EQ(vcFillCardList(list, 0), 0);
    EXPECT_EQ(list.items, (std::vector<std::string>{"pineapple", "apple"}));
    EXPECT_EQ(vcIfWordInCardBox(0, "APPLE"), 1);
    EXPECT_EQ(vcIfWordInCardBox(0, "pear"), 0);
    EXPECT_EQ(vcIfWordInCardBox(1, "apple"), 0);

    // An open card library stays open for its caller.
    ASSERT_EQ(vcOpenCardLib(), 0);
    EXPECT_EQ(vcIfWordInCardBox(0, "apple"), 1);
    EXPECT_EQ(vcFillCardList(list, 1), 0);
    // Reads through the library opened above, which fails if one of the two calls before it had
    // closed it.
    EXPECT_EQ(card_word(static_cast<std::int32_t>(cards.offsets[1])), "pear");
    vcCloseCardLib();

    // A fresh sink, since the other one already has entries; it must stay empty through the
    // failing calls.
    platform::VectorListSink none;
    EXPECT_EQ(vcFillCardList(none, 9), -1);
    ASSERT_EQ(std::remove((learner + "/card.lib").c_str()), 0);
    EXPECT_EQ(vcFillCardList(none, 0), -1);
    EXPECT_EQ(vcIfWordInCardBox(0, "apple"), 0);
    EXPECT_TRUE(none.items.empty());
}

}  // namespace
}  // namespace caddock
