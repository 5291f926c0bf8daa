// Made books (sum and difference), sorting with tags, the index and tag writers
// (appending with page records), preset degrees and record resets.
#include "learning-data/caddock/notebooks/made_books.h"
#include "learning-data/caddock/notebooks/notebooks.h"

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/notify/recorder.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

using fixtures::BookWord;

const std::string kNothingToAdd =  // 第二本书的单词，在第一本书里全部都有。
    "\xB5\xDA\xB6\xFE\xB1\xBE\xCA\xE9\xB5\xC4\xB5\xA5\xB4\xCA\xA3\xAC\xD4\xDA\xB5\xDA\xD2\xBB\xB1\xBE\xCA\xE9"
    "\xC0\xEF\xC8\xAB\xB2\xBF\xB6\xBC\xD3\xD0\xA1\xA3";

// Every word gets the pronunciation "p" and the explanation "n.x " plus its own name, so a test
// can tell from an explanation alone which record an offset really points at.
std::vector<BookWord> words_named(const std::vector<std::string>& names) {
    std::vector<BookWord> words;
    for (const std::string& name : names) {
        BookWord word;
        word.word = name;
        word.pron = "p";
        word.explanation = "n.x " + name;
        words.push_back(word);
    }
    return words;
}

class MadeBooksTest : public testing::LearnerFolderTest {
protected:
    // The functions that make books take paths in this backslash form, while the open calls,
    // write_sorted_book and write_notebook_into_book take the bare name. Passing one form where
    // the other is expected would aim at a different file.
    std::string book(const std::string& id) { return "..\\bdclib\\" + id; }
    // The words of a book as the review window reads them.
    std::vector<std::string> words(const std::string& id) {
        std::vector<std::string> found;
        // A library or index that cannot be opened gives an empty list, so a missing book fails
        // the comparison in the test instead of stopping it here. On success the book stays open,
        // and explanation() depends on that.
        if (vcOpenBookLib(id) < 0 || vcOpenBookIdxAndReturnNum(id) < 0) return found;
        std::vector<std::int32_t> index;
        vcReadBookIndex(index);
        for (std::int32_t offset : index) {
            std::string word;
            vcGetEnglishWordFromBook(offset, word);
            found.push_back(word);
        }
        return found;
    }
    // Reads from whichever library was opened last, so a test calls words() on the book, or
    // another function that opens it, before asking for an explanation at one of its offsets.
    std::string explanation(std::int32_t offset) {
        std::string text;
        vcGetExplainFromBook(offset, text);
        return text;
    }
};

// The length limit is pinned from both sides: "Ab_9" plus 21 letters makes 25 characters and
// passes, while 26 letters fail. The empty name, a space, a hyphen and bytes outside ASCII are
// refused too.
TEST(BookNames, OnlyShortNamesOfLettersDigitsAndUnderscores) {
    const std::pair<std::string, int> cases[] = {
        {"", 0},          {std::string(26, 'a'), 0}, {"my book", 0}, {"my-book", 0},
        {"\xCA\xE9", 0},  {"Ab_9" + std::string(21, 'x'), 1}, {"a", 1},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(vcIsGoodNewBookName(name), expected) << name;
}

// The second book shares four words with the first, one of them only when case is ignored, and
// brings six new ones, so the sum holds 30 + 6 = 36 words. The first book's words keep their
// places 0 to 29 and the new ones follow in the second book's order.
TEST_F(MadeBooksTest, SumAddsTheWordsOfTheSecondBookThatTheFirstLacks) {
    auto a = fixtures::numbered_words(30);
    auto b = words_named({"word00001", "WORD00002", "word00003", "word00004", "extra1", "extra2", "extra3",
                          "extra4", "extra5", "extra6"});
    ASSERT_TRUE(fixtures::write_book(books, "a", a));
    ASSERT_TRUE(fixtures::write_book(books, "b", b));
    // Taken before the merge, because the offsets of the added words are measured from the end of
    // the first library.
    const auto a_library_size = static_cast<std::int32_t>(read(books + "/a.lib").size());
    platform::NoticeRecorder notices;

    ASSERT_EQ(vcMergeTwoBook(book("a"), book("a.lib"), book("b"), book("b.lib"), book("zjsum"), book("zjsum.lib")), 36);
    EXPECT_TRUE(notices.notices.empty());
    auto merged = words("zjsum");
    ASSERT_EQ(merged.size(), 36u);
    EXPECT_EQ(merged[29], "word00029");
    EXPECT_EQ(merged[30], "extra1");
    EXPECT_EQ(merged[35], "extra6");
    const auto index = words_of(read(books + "/zjsum"));
    EXPECT_EQ(index[30], static_cast<std::uint32_t>(a_library_size));  // right after A's final '$'
    // Reading through the stored offset shows that the index and the library agree for an added
    // word. The library is still open from the call to words() above.
    EXPECT_EQ(explanation(static_cast<std::int32_t>(index[31])), "n.x extra2");
    // The first library is copied byte for byte to the front of the sum, which is why the first
    // book's offsets can be used in the new index unchanged.
    EXPECT_EQ(read(books + "/zjsum.lib").substr(0, a_library_size), read(books + "/a.lib"));
}

// The result counts the words of the sum, not the words added, so it is 5 here although nothing
// was new. The lack of new words is told only through the notice, and the book is written all the
// same.
TEST_F(MadeBooksTest, SumOfABookWithItselfAddsNothingAndSaysSo) {
    ASSERT_TRUE(fixtures::write_book(books, "a", fixtures::numbered_words(5)));
    platform::NoticeRecorder notices;
    EXPECT_EQ(vcMergeTwoBook(book("a"), book("a.lib"), book("a"), book("a.lib"), book("zjs"), book("zjs.lib")), 5);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, kNothingToAdd);
    EXPECT_EQ(notices.notices[0].caption, "Kalvo2003");
    // With nothing to add, the library is a plain copy: not even an extra separator is appended.
    EXPECT_EQ(read(books + "/zjs.lib"), read(books + "/a.lib"));
}

// Both functions check their sources before they create any output, so a failure leaves neither an
// index without a library nor a library without an index.
TEST_F(MadeBooksTest, AMissingSourceWritesNothing) {
    ASSERT_TRUE(fixtures::write_book(books, "a", fixtures::numbered_words(5)));
    EXPECT_EQ(vcMergeTwoBook(book("a"), book("a.lib"), book("no"), book("no.lib"), book("zjs"), book("zjs.lib")), -1);
    EXPECT_EQ(vcSubOneBook(book("a"), book("a.lib"), book("no"), book("no.lib"), book("zjs"), book("zjs.lib")), -1);
    EXPECT_FALSE(exists(books + "/zjs"));
    EXPECT_FALSE(exists(books + "/zjs.lib"));
}

// Words are compared without regard to case: "Bear" meets "bear" and "dog" meets "DOG", so only
// "apple" and "cat" remain. "emu" stands only in the second book and plays no part.
TEST_F(MadeBooksTest, DifferenceKeepsTheWordsOfTheFirstBookThatTheSecondLacks) {
    ASSERT_TRUE(fixtures::write_book(books, "a", words_named({"apple", "Bear", "cat", "dog"})));
    ASSERT_TRUE(fixtures::write_book(books, "b", words_named({"bear", "DOG", "emu"})));
    ASSERT_EQ(vcSubOneBook(book("a"), book("a.lib"), book("b"), book("b.lib"), book("zjd"), book("zjd.lib")), 2);
    EXPECT_EQ(words("zjd"), (std::vector<std::string>{"apple", "cat"}));
    const auto index = words_of(read(books + "/zjd"));
    // The difference gets a library of its own, so its offsets are counted anew from 0. "cat" must
    // be found at its new place, not at the one it had in the first book.
    EXPECT_EQ(index[0], 0u);
    EXPECT_EQ(explanation(static_cast<std::int32_t>(index[1])), "n.x cat");
    // A separator at each end is what lets the first record start at offset 0 and closes the last
    // one.
    const std::string library = read(books + "/zjd.lib");
    EXPECT_EQ(library.front(), '$');
    EXPECT_EQ(library.back(), '$');
}

TEST_F(MadeBooksTest, DifferenceOfABookWithItselfLeavesNoFiles) {
    ASSERT_TRUE(fixtures::write_book(books, "a", fixtures::numbered_words(4)));
    // An index left from an earlier run must go as well. Otherwise an empty difference would leave
    // the old book looking like the result.
    write(books + "/zjd", "old");
    EXPECT_EQ(vcSubOneBook(book("a"), book("a.lib"), book("a"), book("a.lib"), book("zjd"), book("zjd.lib")), 0);
    EXPECT_FALSE(exists(books + "/zjd"));
    EXPECT_FALSE(exists(books + "/zjd.lib"));
}

// load() leaves book "s" open, with offsets and tags running in parallel. The tags here carry no
// 100-word header, because vcSortBook expects tags[i] to belong to offsets[i].
class SortTest : public MadeBooksTest {
protected:
    std::vector<std::int32_t> offsets;
    std::vector<WordTag> tags;
    // The ASSERT macros need a function returning void, and a failure in here ends only load(),
    // not the test that called it.
    void load(const std::vector<std::string>& names) {
        ASSERT_TRUE(fixtures::write_book(books, "s", words_named(names)));
        ASSERT_GT(vcOpenBookLib("s"), 0);
        ASSERT_EQ(vcOpenBookIdxAndReturnNum("s"), static_cast<int>(names.size()));
        vcReadBookIndex(offsets);
        tags.clear();
        // Each tag records the word's place before sorting: the word loaded at position 2 gets
        // 102. After a sort the tag therefore tells which word it started with.
        for (std::size_t i = 0; i < names.size(); ++i) tags.push_back(static_cast<WordTag>(100 + i));
    }
    // Sorting moves only the offsets, so the word at a position is found by reading the open
    // library through the moved offset.
    std::string word_at(std::size_t i) {
        std::string word;
        vcGetEnglishWordFromBook(offsets[i], word);
        return word;
    }
};

TEST_F(SortTest, EveryKindKeepsEachTagWithItsWord) {
    const std::vector<std::string> names = {"singing", "Apple", "dancing", "apple", "zoo", "bird"};
    for (int kind : {0, 1, 2, 3, -1}) {
        // Sorting works in place, so every kind needs the book loaded afresh. Otherwise it would
        // start from the order the previous kind left.
        load(names);
        vcSortBook(static_cast<int>(names.size()), offsets, tags, kind);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // This search minds case, which keeps "Apple" at 1 apart from "apple" at 3. Their
            // tags, 101 and 103, must not be exchanged even though the two words sort as equals.
            const auto original = std::find(names.begin(), names.end(), word_at(i)) - names.begin();
            EXPECT_EQ(tags[i], static_cast<WordTag>(100 + original)) << "kind " << kind;
        }
        std::vector<std::string> sorted;
        // Lowered first, because the test does not fix which of "Apple" and "apple" comes before
        // the other.
        for (std::size_t i = 0; i < names.size(); ++i) sorted.push_back(platform::ascii_lower(word_at(i)));
        if (kind == 0) {
            EXPECT_EQ(sorted, (std::vector<std::string>{"apple", "apple", "bird", "dancing", "singing", "zoo"}));
        }
        if (kind == 1) {
            // by the reversed word: "...gnicnad" and "...gnignis" come together
            const auto dancing = std::find(sorted.begin(), sorted.end(), "dancing") - sorted.begin();
            const auto singing = std::find(sorted.begin(), sorted.end(), "singing") - sorted.begin();
            EXPECT_EQ(std::abs(dancing - singing), 1);
        }
        // For these two kinds the first word loaded must still be first. Kind 2 has no check of
        // its order, only the check above that tags follow their words.
        if (kind == 3 || kind == -1) {
            EXPECT_EQ(word_at(0), "singing");
        }
    }
}

// One attempt proves nothing, since a random order may equally be the old one. If both orders are
// equally likely, 200 attempts without a change are practically impossible, so the test does not
// fail by chance.
TEST_F(SortTest, ARandomOrderOfTwoWordsCanChange) {
    bool changed = false;
    for (int attempt = 0; attempt < 200 && !changed; ++attempt) {
        load({"first", "second"});
        vcSortBook(2, offsets, tags, SortKinds::kRandom);
        changed = word_at(0) == "second";
        if (changed) {
            // "second" was loaded at position 1 and so carries tag 101. The tag must have moved to
            // the front together with it.
            EXPECT_EQ(tags[0], 101u);
        }
    }
    EXPECT_TRUE(changed);
}

// The last argument picks the mode. With 0 the index becomes exactly the offsets given. With 1
// they are added at the end, each raised by the library's size: 0 becomes library_size and 7
// becomes library_size + 7.
TEST_F(MadeBooksTest, IndexWriterReplacesOrAppendsAfterTheLibrary) {
    ASSERT_TRUE(fixtures::write_book(books, "x", fixtures::numbered_words(3)));
    const auto library_size = static_cast<std::int32_t>(read(books + "/x.lib").size());
    std::vector<std::int32_t> offsets = {5, 1};
    // The offsets 5 and 1 are not real record starts, and the writer stores them as given. It
    // checks how many there are, not where they point.
    EXPECT_EQ(vcWriteSortedBook(book("x"), offsets, 2, 0), 0);
    EXPECT_EQ(words_of(read(books + "/x")), (std::vector<std::uint32_t>{5, 1}));
    std::vector<std::int32_t> more = {0, 7};
    EXPECT_EQ(vcWriteSortedBook(book("x"), more, 2, 1), 0);
    EXPECT_EQ(words_of(read(books + "/x")),
              (std::vector<std::uint32_t>{5, 1, static_cast<std::uint32_t>(library_size),
                                          static_cast<std::uint32_t>(library_size + 7)}));
    EXPECT_EQ(vcWriteSortedBook(book("none"), more, 2, 1), -1);
    EXPECT_EQ(vcWriteSortedBook(book("x"), more, 3, 0), -3);  // fewer offsets than asked

    // This writer takes the bare name and a count: one of the two offsets is written and the four
    // entries from before are gone.
    EXPECT_EQ(vcWriteBookIndex("x", offsets, 1), 0);
    EXPECT_EQ(words_of(read(books + "/x")), (std::vector<std::uint32_t>{5}));
}

// Appending tags to a book with a page file: the last page fills up first.
TEST_F(MadeBooksTest, AppendedTagsFillTheLastPageThenAddPages) {
    // A page holds seven words. 15 words fill three pages with one word on the last, so six more
    // still fit and the count stays 3, while ten more make 25 words and need a fourth page. 14
    // words fill two pages exactly, so any addition opens a new one.
    struct Case {
        int old_words, added, pages_after;
    };
    for (Case c : {Case{15, 10, 4}, Case{14, 5, 3}, Case{14, 0, 2}, Case{15, 6, 3}}) {
        fixtures::LearnerBook records;
        records.tags.assign(c.old_words, 3);
        // Rounds up to whole pages: (15 + 6) / 7 is 3 and (14 + 6) / 7 is 2.
        records.pages.assign((c.old_words + 6) / 7, fixtures::learned_page(100));
        records.resume_page = 1;
        ASSERT_TRUE(fixtures::write_learner_book(learner, "bk", records));
        const std::string old_pages = read(learner + "/bk.pag");
        // Even when appending, the caller passes a buffer with the 100-word header in front. Only
        // the tags behind it are added, so the file ends up with a single header.
        std::vector<WordTag> tags(100 + c.added, 0);
        for (int i = 0; i < c.added; ++i) tags[100 + i] = 9;

        ASSERT_EQ(vcWriteSortedTagFile("bk", tags, c.added, 1), 0);
        auto all_tags = words_of(read(learner + "/bk.tag"));
        ASSERT_EQ(all_tags.size(), static_cast<std::size_t>(100 + c.old_words + c.added));
        // The last old tag must still stand right before the first new one.
        EXPECT_EQ(all_tags[100 + c.old_words - 1], 3u);
        if (c.added) {
            EXPECT_EQ(all_tags.back(), 9u);
        }
        const std::string pages = read(learner + "/bk.pag");
        // The file holds one 24-byte record for each page and one more at the end, so four pages
        // make 24 * 5 = 120 bytes.
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(24 * (c.pages_after + 1))) << c.old_words << "+" << c.added;
        EXPECT_EQ(pages.substr(pages.size() - 24), old_pages.substr(old_pages.size() - 24));  // final record kept
        // New page records go in between: the old pages stay as they were at the front, and the
        // final record moves behind the new ones.
        EXPECT_EQ(pages.substr(0, old_pages.size() - 24), old_pages.substr(0, old_pages.size() - 24));
    }
}

TEST_F(MadeBooksTest, ASortedNotebookKeepsEachDegreeWithItsWord) {
    ASSERT_EQ(vcFullAppendNotebook("note2", "b", "n.", ""), 0);
    ASSERT_EQ(vcFullAppendNotebook("note2", "a", "n.", ""), 0);
    std::vector<std::int32_t> offsets;
    for (std::uint32_t o : words_of(read(learner + "/note2"))) offsets.push_back(static_cast<std::int32_t>(o));
    // 100 header words and then one tag for each word, in the order of the index: "b" was added
    // first and "a" second.
    std::vector<WordTag> tags(102, 0);
    tags[100] = 2;  // b
    tags[101] = 5;  // a
    // The flag makes the open look for a notebook instead of a book. It is set back to 0 below
    // because it outlives the call.
    vcSetReviewNoteBookFlag(1);
    ASSERT_GE(vcOpenBookLib("note2"), 0);
    // The sort pairs tags with offsets from position 0, so the header is cut off with subspan. The
    // span shares memory with the vector, so the full buffer is in its new order when it is
    // written next.
    vcSortBook(2, offsets, std::span<WordTag>(tags).subspan(100), SortKinds::kByWord);
    ASSERT_EQ(write_sorted_book("note2", offsets, "note2", tags, 2), 0);
    EXPECT_EQ(words("note2"), (std::vector<std::string>{"a", "b"}));
    vcSetReviewNoteBookFlag(0);
    EXPECT_EQ(words_of(read(learner + "/note2.tag")), ([] {
                  std::vector<std::uint32_t> all(102, 0);
                  all[100] = 5;
                  all[101] = 2;
                  return all;
              }()));
    // Three words are asked for but only two offsets given, so the call is refused.
    EXPECT_EQ(write_sorted_book("note2", offsets, "note2", tags, 3), -3);
}

// A notebook added to the end of a made book, then made into a new one, each as
// one change of the book's files.
TEST_F(MadeBooksTest, ANotebookGoesIntoABookWholeAsOneChange) {
    ASSERT_TRUE(fixtures::write_book(books, "zjmine", words_named({"old1", "old2"})));
    const std::string old_library = read(books + "/zjmine.lib");
    fixtures::LearnerBook records;
    records.tags.assign(2, 3);
    records.pages.assign(1, fixtures::learned_page(100));
    ASSERT_TRUE(fixtures::write_learner_book(learner, "zjmine", records));
    ASSERT_EQ(vcFullAppendNotebook("note1", "new1", "n.a", ""), 0);
    ASSERT_EQ(vcFullAppendNotebook("note1", "new2", "n.b", ""), 0);
    const std::vector<std::uint32_t> note_offsets = words_of(read(learner + "/note1"));
    ASSERT_EQ(note_offsets.size(), 2u);
    // These offsets count from the start of the notebook's own library. Entry 1 is "new2", and 0
    // is "new1".
    const std::vector<std::int32_t> offsets = {static_cast<std::int32_t>(note_offsets[1]), 0};  // sorted: new2 first
    std::vector<WordTag> tags(102, 0);
    tags[100] = 5;
    tags[101] = 4;

    // The last argument 1 adds to the book, and 0 further down makes a new one. The offsets and
    // tags are given in sorted order, and the book takes them over in that order.
    ASSERT_EQ(write_notebook_into_book("zjmine", offsets, tags, 2, "note1", 1), 0);
    EXPECT_EQ(words("zjmine"), (std::vector<std::string>{"old1", "old2", "new2", "new1"}));
    // The notebook's library is added whole and unsorted. Only the index carries the sorted order,
    // with each offset raised by the size of the old library.
    EXPECT_EQ(read(books + "/zjmine.lib"), old_library + read(learner + "/note1.lib"));
    EXPECT_EQ(words_of(read(learner + "/zjmine.tag")), ([] {
                  std::vector<std::uint32_t> all(104, 0);
                  all[100] = all[101] = 3;
                  all[102] = 5;
                  all[103] = 4;
                  return all;
              }()));
    // Four words fit one seven-word page, so the file stays at that page record and the final one.
    EXPECT_EQ(read(learner + "/zjmine.pag").size(), 24u * 2) << "the two new words fit the last page";

    ASSERT_EQ(write_notebook_into_book("zjnew", offsets, tags, 2, "note1", 0), 0);
    EXPECT_EQ(words("zjnew"), (std::vector<std::string>{"new2", "new1"}));
    EXPECT_EQ(words_of(read(learner + "/zjnew.tag")).size(), 102u);
    EXPECT_EQ(write_notebook_into_book("zjnew", offsets, tags, 2, "note9", 0), -1) << "no such notebook";
    EXPECT_EQ(write_notebook_into_book("zjnew", offsets, tags, 3, "note1", 0), -3) << "fewer offsets than asked";
}

// Replacing writes the caller's header too, so entry 7 comes back as 77. When appending, the
// header in the buffer is left out instead.
TEST_F(MadeBooksTest, TagWriterReplacesWithTheHeader) {
    std::vector<WordTag> tags(103, 0);
    tags[7] = 77;
    tags[102] = 5;
    EXPECT_EQ(vcWriteSortedTagFile("bk", tags, 3, 0), 0);
    auto written = words_of(read(learner + "/bk.tag"));
    ASSERT_EQ(written.size(), 103u);
    EXPECT_EQ(written[7], 77u);
    EXPECT_EQ(written[102], 5u);
    // Four words would need 104 entries and the buffer has 103. The refusal comes before anything
    // is written, so the file from the first call is untouched.
    EXPECT_EQ(vcWriteSortedTagFile("bk", tags, 4, 0), -3);
    EXPECT_EQ(words_of(read(learner + "/bk.tag")).size(), 103u);
}

// The tag file is made from the book's word count: 100 header words left at zero and nine tags,
// 109 in all. The checks at 99 and 100 mark the border between the two.
TEST_F(MadeBooksTest, PresetDegreeGivesEveryWordTheValue) {
    ASSERT_TRUE(fixtures::write_book(books, "p", fixtures::numbered_words(9)));
    ASSERT_EQ(vcPresetDegree("p", 4), 0);
    auto tags = words_of(read(learner + "/p.tag"));
    ASSERT_EQ(tags.size(), 109u);
    EXPECT_EQ(tags[99], 0u);
    EXPECT_EQ(tags[100], 4u);
    EXPECT_EQ(tags[108], 4u);
    EXPECT_EQ(vcPresetDegree("missing", 4), -1);
}

// Mode 0 removes only the page file, and mode 1 removes all the book's records. "b12" begins with
// the same letters as "b1" and must survive both.
TEST_F(MadeBooksTest, RecoverDeletesThePagesOrEveryRecordOfTheBookOnly) {
    for (const char* name : {"b1.pag", "b1.tag", "b1.dir", "b12.pag", "b12.tag"}) write(learner + "/" + name, "x");
    EXPECT_EQ(vcRecoverBook("b1", 0), 0);
    EXPECT_FALSE(exists(learner + "/b1.pag"));
    EXPECT_TRUE(exists(learner + "/b1.tag"));
    EXPECT_EQ(vcRecoverBook("b1", 1), 0);
    EXPECT_FALSE(exists(learner + "/b1.tag"));
    EXPECT_FALSE(exists(learner + "/b1.dir"));
    EXPECT_TRUE(exists(learner + "/b12.pag"));
    EXPECT_EQ(vcRecoverBook("nothing", 1), -1);
    EXPECT_EQ(vcRecoverBook("*", 1), -1);  // never a pattern of its own
    // A name that leads out of the folder is refused like one without records.
    EXPECT_EQ(vcRecoverBook("..\\x", 1), -1);
    EXPECT_TRUE(exists(learner + "/b12.tag"));
}

TEST_F(MadeBooksTest, AnEditedWordIsAppendedAndTheLibraryReopened) {
    ASSERT_TRUE(fixtures::write_book(books, "e", fixtures::numbered_words(2)));
    // The old size is where the added record begins, so it serves below as the offset of the new
    // word.
    const auto before = static_cast<std::int32_t>(read(books + "/e.lib").size());
    std::int32_t success = 0;
    const int size = vcAppendBookLibWord("e", "n.new\r\nsecond", "", "edited", success);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(size, static_cast<int>(read(books + "/e.lib").size()));
    std::string word;
    // The test never opens the library itself. The read works because the append leaves the
    // enlarged library open.
    vcGetEnglishWordFromBook(before, word);
    EXPECT_EQ(word, "edited");
    // Only the first line of the meaning comes back, although "second" was passed along with it.
    EXPECT_EQ(explanation(before), "n.new");
    EXPECT_EQ(vcAppendBookLibWord("none", "m", "p", "w", success), -1);
    // The flag still holds 1 from the call that worked, so a failing call has to clear it.
    EXPECT_EQ(success, 0);
    EXPECT_FALSE(exists(books + "/none.lib"));
}

}  // namespace
}  // namespace caddock
