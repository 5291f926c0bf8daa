// Word tags: creating on first open, reading and writing with the header, the
// degree bits, and the stamp and check over a folder.
#include "learning-data/caddock/records/word_tags.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/fixtures/book_fixture.h"

namespace caddock {
namespace {

// Runs the tag-file calls on real files in a temporary learner folder and checks return codes,
// contents and single bits. A tag file is a row of 32-bit words: 100 of header, then one for each
// word of the book. The calls share state: opening a tag file leaves it open for the read that
// follows, and opening a book index leaves the word count that the writers check against. Tests
// that write therefore open the index first. The last test covers the stamp and check values kept
// in the header across a whole folder.
class WordTagsTest : public testing::LearnerFolderTest {};

TEST_F(WordTagsTest, FirstOpenCreatesZeroTagsForEveryWord) {
    ASSERT_TRUE(fixtures::write_book(books, "1b0", fixtures::numbered_words(15)));
    EXPECT_EQ(vcOpenBookTagAndReturnNum("1b0"), 15);
    // 100 header words and 15 tags of 4 bytes each make 460 bytes, all zero.
    EXPECT_EQ(read(learner + "/1b0.tag"), std::string(460, '\0'));
    std::vector<WordTag> tags;
    EXPECT_EQ(vcReadWordTagThenCloseTag(tags), 0);
    // The array read back includes the header, so the tag of word n stands at index 100 + n,
    // counted from 0.
    EXPECT_EQ(tags.size(), 115u);
    EXPECT_EQ(vcGetBookWordNumFromTagFile("1b0"), 15);
    // Without a book there is no count to size a file by, so the open fails and creates nothing.
    EXPECT_EQ(vcOpenBookTagAndReturnNum("nobook"), -1);
    EXPECT_FALSE(exists(learner + "/nobook.tag"));
}

TEST_F(WordTagsTest, NotebookWithoutTagsHasNoWords) {
    // With the flag set, a missing tag file means a notebook with 0 words: not the -1 of an
    // unknown book, and no file is made.
    vcSetReviewNoteBookFlag(1);
    EXPECT_EQ(vcOpenBookTagAndReturnNum("note3"), 0);
    EXPECT_FALSE(exists(learner + "/note3.tag"));
}

TEST_F(WordTagsTest, DamagedOrEmptyTagFiles) {
    // 40 bytes are 10 words, less than the header needs.
    write(learner + "/short.tag", std::string(40, '\0'));
    EXPECT_EQ(vcOpenBookTagAndReturnNum("short"), -1);
    EXPECT_EQ(vcGetBookWordNumFromTagFile("short"), -1);
    // Exactly the header and no tags: this too counts as an error, not as a book of 0 words.
    write(learner + "/header.tag", std::string(400, '\0'));
    EXPECT_EQ(vcGetBookWordNumFromTagFile("header"), -1);
    EXPECT_EQ(vcGetBookWordNumFromTagFile("missing"), -1);
}

TEST_F(WordTagsTest, HeaderTravelsThroughReadAndWrite) {
    ASSERT_TRUE(fixtures::write_book(books, "2b1", fixtures::numbered_words(20)));
    std::vector<std::uint32_t> file(120, 0);
    // Words 4 and 10 lie in the header, word 105 is the tag of the sixth word. Distinct values
    // show whether each one comes back in its own place.
    file[4] = 0xAAAA;
    file[10] = 0x1234;
    file[105] = 0x10000003;
    write(learner + "/2b1.tag", bytes_of(file));

    ASSERT_EQ(vcOpenBookIdxAndReturnNum("2b1"), 20);
    vcCloseBookIdx();  // the count it found stays for the writer
    ASSERT_EQ(vcOpenBookTagAndReturnNum("2b1"), 20);
    std::vector<WordTag> tags;
    ASSERT_EQ(vcReadWordTagThenCloseTag(tags), 0);
    // Changes the low bits alone: 0x10000003 becomes 0x10000002.
    vcSetPriority(tags[105], 2);
    tags.resize(150, 0xFFFFFFFF);  // beyond the book's words: never written
    ASSERT_EQ(vcWriteWordTagFile("2b1", tags), 0);
    std::vector<std::uint32_t> written = words_of(read(learner + "/2b1.tag"));
    // 100 + 20 words: the size comes from the count left by the index, not from the 150 in the
    // array.
    ASSERT_EQ(written.size(), 120u);
    EXPECT_EQ(written[4], 0xAAAAu);
    EXPECT_EQ(written[10], 0x1234u);
    EXPECT_EQ(written[105], 0x10000002u);
}

TEST_F(WordTagsTest, WriteRefusesAnArrayShorterThanTheBook) {
    ASSERT_TRUE(fixtures::write_book(books, "3b0", fixtures::numbered_words(20)));
    const std::string old(480, '\x01');
    write(learner + "/3b0.tag", old);
    ASSERT_EQ(vcOpenBookIdxAndReturnNum("3b0"), 20);
    // The book needs 120 words, so 110 are refused with -3 before the old file is touched.
    std::vector<WordTag> short_array(110, 0);
    EXPECT_EQ(vcWriteWordTagFile("3b0", short_array), -3);
    EXPECT_EQ(read(learner + "/3b0.tag"), old);
    // The failed open also drops the earlier count of 20, so even an array of 200 is refused.
    vcOpenBookIdxAndReturnNum("none");  // no index: no count to write
    EXPECT_EQ(vcWriteWordTagFile("3b0", std::vector<WordTag>(200, 0)), -3);
    EXPECT_EQ(read(learner + "/3b0.tag"), old);
}

// Tags and page records as one change: each part that cannot be made is said,
// the other still written; a replacement that fails leaves both files old.
TEST_F(WordTagsTest, TagsAndPagesAreWrittenTogetherOrTheGoodPartAlone) {
    ASSERT_TRUE(fixtures::write_book(books, "3b0", fixtures::numbered_words(20)));
    const std::string old_tags(480, '\x01');
    const std::vector<PageTag> pages(4, fixtures::learned_page(1000));
    // The page file is expected to hold the records' memory bytes one after another, without a
    // header.
    const std::string new_pages(reinterpret_cast<const char*>(pages.data()), pages.size() * sizeof(PageTag));
    const std::string old_pages(new_pages.size(), '\0');
    struct Case {
        const char* what;
        std::size_t tag_count;
        int page_count;
        bool page_file_blocked;  // a folder stands where the page file goes
        TagAndPageResults results;
        bool tags_written, pages_written;
    };
    // The index asks for 120 tags and there are 4 page records, so 110 tags or a page count of 5
    // spoils one part and leaves the other to be written. In the last case both parts are good,
    // but the page file cannot be replaced, so the tags must stay old as well.
    const Case cases[] = {
        {"both", 120, 4, false, {0, 0}, true, true},
        {"tags short of the index: the pages alone", 110, 4, false, {-3, 0}, false, true},
        {"a count past the records: the tags alone", 120, 5, false, {0, -3}, true, false},
        {"the replacement fails: both old", 120, 4, true, {-3, -3}, false, false},
    };
    for (const Case& c : cases) {
        write(learner + "/3b0.tag", old_tags);
        // Clears what the round before left, be it a file or a folder.
        std::filesystem::remove_all(learner + "/3b0.pag");
        // The folder has another inside it, so it can neither be overwritten by a file nor deleted
        // as an empty folder.
        if (c.page_file_blocked) std::filesystem::create_directories(learner + "/3b0.pag/in-the-way");
        else write(learner + "/3b0.pag", old_pages);
        ASSERT_EQ(vcOpenBookIdxAndReturnNum("3b0"), 20);
        // Tags of 2 differ from the old bytes of 1, so any write shows.
        const TagAndPageResults results =
            vcWriteWordTagAndPageTagFiles("3b0", std::vector<WordTag>(c.tag_count, 2), pages, c.page_count);
        EXPECT_EQ(results.tags, c.results.tags) << c.what;
        EXPECT_EQ(results.pages, c.results.pages) << c.what;
        EXPECT_EQ(read(learner + "/3b0.tag") == old_tags, !c.tags_written) << c.what;
        // With a folder in the way there is no page file to read, so the check is left out.
        if (!c.page_file_blocked) EXPECT_EQ(read(learner + "/3b0.pag"), c.pages_written ? new_pages : old_pages) << c.what;
    }
    std::filesystem::remove_all(learner + "/3b0.pag");
}

TEST_F(WordTagsTest, ShortReadClosesTheHandle) {
    write(learner + "/s.tag", std::string(480, '\0'));
    ASSERT_EQ(vcOpenBookTagAndReturnNum("s"), 20);
    // Cut after the open has counted 20 words: 420 bytes hold 105 words, so only 5 of the tags are
    // left to read.
    std::filesystem::resize_file(learner + "/s.tag", 420);
    std::vector<WordTag> tags;
    EXPECT_EQ(vcReadWordTagThenCloseTag(tags), -2);
    EXPECT_EQ(vcReadWordTagThenCloseTag(tags), -2);  // nothing open any more
}

TEST_F(WordTagsTest, DegreeAndOtherBitFields) {
    struct Case {
        WordTag tag;
        // The degree is the low three bits, capped at 5: 6 and 7 give 5, and 0xFFFFFFF9 ends in
        // binary 001 and gives 1.
        int degree;
    } reads[] = {{0, 0}, {5, 5}, {6, 5}, {7, 5}, {0x10000003, 3}, {0xFFFFFFF9, 1}};
    for (const Case& c : reads) EXPECT_EQ(vcGetPriority(c.tag), c.degree) << std::hex << c.tag;

    WordTag tag = 0x10000005;
    // The setter returns a reference to the very tag it was given, not to a copy.
    EXPECT_EQ(&vcSetPriority(tag, 2), &tag);
    EXPECT_EQ(tag, 0x10000002u);
    tag = 0xABCDEF17;
    EXPECT_EQ(vcGetTagQtWordPosition(tag), 1);
    // The fields overlap: 0xBCD is the second to fourth hex digit, the type is the first digit,
    // and the note word priority is the first two. Setting one of them can change another.
    EXPECT_EQ(vcGetTagQtNo(tag), 0xBCD);
    EXPECT_EQ(vcGetTagType(tag), 0xAu);
    EXPECT_EQ(vcGetNoteWordPriority(tag), 0xABu);
    // Only the low eight bits of 0x1FF fit, so the top byte becomes 0xFF and the other 24 bits
    // stay.
    vcSetNoteWordPriority(tag, 0x1FF);
    EXPECT_EQ(tag, 0xFFCDEF17u);
}

TEST_F(WordTagsTest, StampAndCheckTheFolder) {
    // Starting at 9 shows whether a call really sets the values.
    std::uint32_t first = 9, second = 9;
    // Both calls return 1 while the folder holds no tag file.
    EXPECT_EQ(vcScanTagFile(first, second), 1);
    EXPECT_EQ(vcSetTagFile(1, 2), 1);

    write(learner + "/note12.tag", std::string(404, '\x05'));  // never stamped nor checked
    // With note12.tag alone the scan returns 3, as for a folder in order, and sets the first value
    // to 0.
    EXPECT_EQ(vcScanTagFile(first, second), 3);
    EXPECT_EQ(first, 0u);

    std::vector<std::uint32_t> a(103, 0), b(101, 0);
    a[101] = 77;
    write(learner + "/a.tag", bytes_of(a));
    write(learner + "/b.tag", bytes_of(b));
    // The two values are written into the header of each file stamped, and the tags behind it,
    // such as the 77, stay.
    EXPECT_EQ(vcSetTagFile(41, 42), 3);
    EXPECT_EQ(words_of(read(learner + "/a.tag"))[4], 41u);
    EXPECT_EQ(words_of(read(learner + "/a.tag"))[101], 77u);
    EXPECT_EQ(read(learner + "/note12.tag"), std::string(404, '\x05'));
    EXPECT_EQ(vcScanTagFile(first, second), 3);
    EXPECT_EQ(first, 41u);
    EXPECT_EQ(second, 42u);

    // Short tag files are stamped too, and the files after them as well: one of
    // 12 bytes grows to the check word, one with a partial last word keeps it.
    write(learner + "/0short.tag", std::string("\x01\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00", 12));
    // 20 whole words and 2 bytes, 82 in all: long enough for every stamped word, so the size must
    // not change.
    std::string partial = bytes_of(std::vector<std::uint32_t>(20, 6)) + "xy";
    write(learner + "/1partial.tag", partial);
    EXPECT_EQ(vcSetTagFile(51, 52), 3);
    std::vector<std::uint32_t> grown = words_of(read(learner + "/0short.tag"));
    // 44 bytes are 11 words, so the check word is word 10. The gap behind the three old words is
    // filled with zeros, as word 3 shows.
    ASSERT_EQ(read(learner + "/0short.tag").size(), 44u);
    EXPECT_EQ((std::vector<std::uint32_t>(grown.begin(), grown.begin() + 4)), (std::vector<std::uint32_t>{1, 2, 3, 0}));
    EXPECT_EQ(grown[4], 51u);
    EXPECT_EQ(grown[8], 52u);
    std::string stamped_partial = read(learner + "/1partial.tag");
    ASSERT_EQ(stamped_partial.size(), partial.size());
    EXPECT_EQ(stamped_partial.substr(80), "xy");
    EXPECT_EQ(words_of(stamped_partial)[4], 51u);
    EXPECT_EQ(words_of(read(learner + "/a.tag"))[4], 51u) << "the files after a short one are stamped";
    EXPECT_EQ(vcScanTagFile(first, second), 3);
    EXPECT_EQ(first, 51u);

    // Read again to get the stamped header, as the array in memory still has the unstamped one.
    // The changed tag is then the sole difference, and the scan answers 4 instead of 3.
    a = words_of(read(learner + "/a.tag"));
    a[102] = 1;  // a changed tag no longer matches the check value
    write(learner + "/a.tag", bytes_of(a));
    EXPECT_EQ(vcScanTagFile(first, second), 4);
}

}  // namespace
}  // namespace caddock
