// Page files: creation from the book's size, read and write, the learned test
// and page navigation.
#include "learning-data/caddock/records/page_records.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/fixtures/book_fixture.h"

namespace caddock {
namespace {

// Opening a page file and reading it are two linked calls: the open returns the page count and
// leaves the file for the read, which fills the vector and closes it.
class PageRecordsTest : public testing::LearnerFolderTest {
protected:
    // The checks are EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value; after a failed open the read still runs, so callers index the result only once its
    // size is known or implied.
    std::vector<PageTag> open_and_read(const std::string& book, int expected_pages) {
        EXPECT_EQ(vcGetBookPageNumAndOpenPageFile(book), expected_pages);
        std::vector<PageTag> pages;
        EXPECT_EQ(vcReadPageTagThenCloseIt(pages), 0);
        return pages;
    }
};

// Page counts round up: 15 words need 3 pages, 14 fill exactly 2. The file holds one record more
// than that, so b15 takes 4 * 24 = 96 bytes.
TEST_F(PageRecordsTest, NewPageFileHasOneRecordPerSevenWordsAndTheFinalRecord) {
    ASSERT_TRUE(fixtures::write_book(books, "b15", fixtures::numbered_words(15)));
    ASSERT_TRUE(fixtures::write_book(books, "b14", fixtures::numbered_words(14)));
    std::vector<PageTag> pages = open_and_read("b15", 3);
    EXPECT_EQ(read(learner + "/b15.pag").size(), 96u);
    // The explicit length 24 keeps the embedded NULs, at which a plain literal would end.
    ASSERT_EQ(pages.size(), 4u);
    // A new page: no reviews, not learned, plain, new.
    const std::string new_page("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xFF\xFF\x06\0\x01\0\0\0\0\0", 24);
    EXPECT_EQ(read(learner + "/b15.pag").substr(0, 24), new_page);
    EXPECT_EQ(pages[3].status, 0);  // first learning starts at page 0
    EXPECT_EQ(pages[3].learn_day, kNoDay);
    EXPECT_EQ(open_and_read("b14", 2).size(), 3u);
    EXPECT_EQ(vcGetBookPageNumAndOpenPageFile("nobook"), -1);
    EXPECT_FALSE(exists(learner + "/nobook.pag"));
}

TEST_F(PageRecordsTest, RecordsSurviveWriteAndRead) {
    fixtures::LearnerBook records;
    records.pages = {fixtures::learned_page(38000, {38000, 38002}), PageTag{}, PageTag{}};
    records.pages[1].mark = PageValues::kMarkBookmarked;
    // The resume page comes back as the status of the record after the last page, here pages[3].
    records.resume_page = 2;
    ASSERT_TRUE(fixtures::write_learner_book(learner, "bk", records));
    std::vector<PageTag> pages = open_and_read("bk", 3);
    EXPECT_EQ(pages[0].review_days[1], 38002);
    EXPECT_EQ(pages[0].reviews_done, 2);
    EXPECT_EQ(pages[3].status, 2);
    vcSetPageLearnDate(pages[1], 38005);
    pages[1].status = PageValues::kStatusLearnedNow;
    // The count includes the final record: 3 pages + 1 = 4.
    ASSERT_EQ(vcWritePageTagFile("bk", pages, 4), 0);
    EXPECT_EQ(vcWritePageTagFile("bk", pages, 5), -3);  // more than the caller holds
    // Reading again replaces the vector, so the checks below see what reached the disk, not the
    // edits in memory.
    pages = open_and_read("bk", 3);
    EXPECT_EQ(vcGetPageOrUnitLearnDate(pages[1]), 38005);
    EXPECT_EQ(vcGetPageOrUnitLearnDate(pages[2]), -1);
    EXPECT_EQ(vcGetPageStatus(pages[1]), 3);
    vcTurnNewToOld(pages, 3);
    EXPECT_EQ(pages[1].status, PageValues::kStatusLearned);
}

TEST_F(PageRecordsTest, ShortReadAndDamagedFile) {
    // Five records of 24 bytes count as 4 pages plus the final one.
    write(learner + "/x.pag", std::string(24 * 5, '\0'));
    ASSERT_EQ(vcGetBookPageNumAndOpenPageFile("x"), 4);
    // Shrinking comes after the open, so 4 pages are already promised when only one whole record
    // and 6 bytes remain.
    std::filesystem::resize_file(learner + "/x.pag", 30);
    std::vector<PageTag> pages;
    EXPECT_EQ(vcReadPageTagThenCloseIt(pages), -2);
    write(learner + "/y.pag", std::string(10, '\0'));  // not even the final record
    EXPECT_EQ(vcGetBookPageNumAndOpenPageFile("y"), -1);
}

TEST_F(PageRecordsTest, BookIsLearnedWhenAnyPageHasALearnDay) {
    EXPECT_EQ(vcIfBookLearned("none"), 0);
    fixtures::LearnerBook records;
    records.pages = {PageTag{}, PageTag{}};
    ASSERT_TRUE(fixtures::write_learner_book(learner, "bk", records));
    EXPECT_EQ(vcIfBookLearned("bk"), 0);
    // Only the second page is learned, so a check of page 0 alone would fail here.
    records.pages[1] = fixtures::learned_page(40000);
    ASSERT_TRUE(fixtures::write_learner_book(learner, "bk", records));
    EXPECT_EQ(vcIfBookLearned("bk"), 1);
}

TEST_F(PageRecordsTest, NavigationByStatusAndMark) {
    std::vector<PageTag> pages(6);
    const std::uint16_t status[] = {2, 2, 3, 1, 2, 1};
    for (int p = 0; p < 6; ++p) pages[p].status = status[p];
    pages[4].mark = PageValues::kMarkBookmarked;
    struct Case {
        // Both searches leave out the starting page: kind 3 from page 2 finds nothing, though page
        // 2 itself has status 3. Kind 4 from page 3 finds page 5 ahead (status 1) and page 2
        // behind (status 3).
        int kind, page, next, last;
    } cases[] = {
        {4, 0, 2, -1},  // status 1 or 3
        {4, 3, 5, 2},   {1, 0, 3, -1}, {2, 1, 4, 0}, {3, 2, -1, -1},
        {5, 0, 4, -1},  // bookmarked
        {5, 5, -1, 4},  {6, 4, 5, 3},  {9, 0, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vcGetNextPage(c.kind, c.page, 6, pages), c.next) << c.kind << " " << c.page;
        EXPECT_EQ(vcGetLastPage(c.kind, c.page, pages), c.last) << c.kind << " " << c.page;
    }
    EXPECT_EQ(vcGetLastPage(2, 0, pages), -1);
    // With a count of 4 the search ends at page 3, which still qualifies.
    EXPECT_EQ(vcGetNextPage(1, 0, 4, pages), 3);
    EXPECT_EQ(vcGetNextPage(1, 3, 99, pages), 5);  // never past the records held
}

}  // namespace
}  // namespace caddock
