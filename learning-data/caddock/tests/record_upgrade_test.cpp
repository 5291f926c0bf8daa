// The upgrade of 2001 and 2003 record folders through their map files, and the
// converters of the older layouts, on folders the tests make.
#include "learning-data/caddock/older/record_upgrade.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/notify/recorder.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

namespace fs = std::filesystem;

// GBK texts of the tests, with their UTF-8 file names on disk.
const std::string kTitleYingyu = "\xD3\xA2\xD3\xEF";         // 英语
const std::string kTitleMyBook = "\xCE\xD2\xB5\xC4\xCA\xE9";  // 我的书

// Sets an old installation beside the new one and builds the 2001 files from plain numbers, so
// that a test can state a page or a day directly and read the converted pages back as PageTag
// records.
class RecordUpgradeTest : public testing::LearnerFolderTest {
protected:
    void SetUp() override {
        // The base class comes first, because the paths below are built from its learner and
        // books.
        LearnerFolderTest::SetUp();
        old_learner = learner + "/../old/ann.KVR";
        old_books = learner + "/../old/bdclib";
        new_books = books;
        fs::create_directories(old_learner);
        fs::create_directories(old_books);
    }
    std::string old_learner, old_books, new_books;

    // A 2001 page file has 100 header words before its first page, so two pages make 102 words.
    static std::string pages_2001(const std::vector<std::uint32_t>& values) {
        std::vector<std::uint32_t> words(100, 0);
        words.insert(words.end(), values.begin(), values.end());
        return bytes_of(words);
    }
    // A 2001 day file has no header: {{40000, 2}} is just the words 40000 and 2, the day before
    // the page it belongs to.
    static std::string days_2001(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& days) {
        std::vector<std::uint32_t> words;
        for (auto [day, page] : days) words.insert(words.end(), {day, page});
        return bytes_of(words);
    }
    // The converted page file is read from its first byte, without a header. A partial record at
    // the end would be dropped by the division, so the tests check the number of pages too.
    static std::vector<PageTag> pages_of(const std::string& bytes) {
        std::vector<PageTag> pages(bytes.size() / sizeof(PageTag));
        std::memcpy(pages.data(), bytes.data(), pages.size() * sizeof(PageTag));
        return pages;
    }
};

TEST_F(RecordUpgradeTest, The2001CatalogNumbersClassesFromItsFirstMarkAndMakesLearnerMadeBooks) {
    // A "####" line starts the next class, and the lines after it count its books from 0: First is
    // 1b0, the GBK title is 1b1 and Second is 2b1.
    write(learner + "/bookindex_2001.txt", "####\r\nFirst\r\n" + kTitleYingyu + "\r\n####\r\n\r\nSecond\r\n");
    const std::string tags = bytes_of(std::vector<std::uint32_t>(104, 3));
    write(old_learner + "/1b1.tag", tags);
    // Four pages go in and five records come out, the fifth being the final record that the
    // conversion adds.
    write(old_learner + "/1b1.pag", pages_2001({0xE000, 0x8000, 0, 0x4000}));
    // Pages count from 0, so 40000 goes to the third page. Page 9 is past the end of this book,
    // and its day must appear nowhere in the result.
    write(old_learner + "/1b1.day", days_2001({{40000, 2}, {41000, 9}}));
    write(old_books + "/1b1", bytes_of({1, 20}));
    write(old_books + "/1b1.lib", "$apple[]x$pear[]y$");
    write(old_learner + "/2b1.tag", tags);  // "Second": the empty line before it is book 2b0
    write(old_books + "/2b1.lib", "$");

    vc2001OriBookRecTo7(old_learner, learner, old_books, new_books);

    // The made name is "zj", the title turned from GBK into UTF-8, and the year's suffix.
    const std::string book = "zj英语(2001版)";
    EXPECT_EQ(read(new_books + "/" + book), bytes_of({1, 20}));
    EXPECT_EQ(read(new_books + "/" + book + ".lib"), "$apple[]x$pear[]y$");
    EXPECT_EQ(read(learner + "/" + book + ".tag"), tags);
    std::vector<PageTag> pages = pages_of(read(learner + "/" + book + ".pag"));
    ASSERT_EQ(pages.size(), 5u);
    struct Expected { std::uint16_t status, mark, learn_day; };
    // 0xE000 gives status 3 and, through its 0x2000 bit, mark 5; 0x8000 gives status 2; 0 and
    // 0x4000 both end as status 1. The last row is the added final record.
    const Expected expected[] = {{3, 5, kNoDay}, {2, 6, kNoDay}, {1, 6, 40000}, {1, 6, kNoDay}, {1, 6, kNoDay}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].status, expected[i].status);
        EXPECT_EQ(pages[i].mark, expected[i].mark);
        EXPECT_EQ(pages[i].learn_day, expected[i].learn_day);
        EXPECT_EQ(pages[i].reviews_done, 0);
        EXPECT_EQ(pages[i].review_days[0], 0);
    }
    // This book had no page, day or index file, yet its library and tags are still brought over.
    EXPECT_TRUE(exists(new_books + "/zjSecond(2001版).lib"));
    EXPECT_TRUE(exists(learner + "/zjSecond(2001版).tag"));
    EXPECT_FALSE(exists(learner + "/zjFirst(2001版).tag"));  // no records of 1b0
}

TEST_F(RecordUpgradeTest, The2001UnitBooksGetTheirUnitFilesConverted) {
    // Seven "####" lines come before Roots, and the first line stands ahead of them all, so Roots
    // is book 7b0.
    write(learner + "/bookindex_2001.txt", "a\n####\nb\n####\nc\n####\nd\n####\ne\n####\nf\n####\ng\n####\nRoots\n");
    write(old_learner + "/7b0.tag", bytes_of(std::vector<std::uint32_t>(107, 0)));
    // An old unit record is 56 bytes and a converted one 128.
    std::string unit(56, '\0');
    std::memcpy(unit.data(), "U1", 2);
    write(old_learner + "/root.mdb", unit + unit);
    write(old_books + "/root.mdb", unit);

    vc2001OriBookRecTo7(old_learner, learner, old_books, new_books);

    // The learner's unit file and the books' one are converted separately: two records give 256
    // bytes here, one gives 128 below.
    EXPECT_EQ(read(learner + "/zjRoots(2001版).dir").size(), 2 * 128u);
    EXPECT_EQ(read(new_books + "/zjRoots(2001版).dir").size(), 128u);
}

TEST_F(RecordUpgradeTest, AMissingMapFileIsToldAndChangesNothing) {
    write(old_learner + "/0b2.tag", "x");
    // Neither map file was written, so both upgrades take the same way out. The recorder is made
    // anew in the loop, so that each upgrade must give exactly one notice of its own.
    for (auto upgrade : {vc2001OriBookRecTo7, vc2003OriBookRecTo7}) {
        platform::NoticeRecorder notices;
        upgrade(old_learner, learner, old_books, new_books);
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].caption, "Kalvo7.0");
        EXPECT_EQ(notices.notices[0].text, UpgradeFiles::kMissingMapText);
    }
    EXPECT_TRUE(fs::is_empty(new_books));
}

TEST_F(RecordUpgradeTest, The2003MapCopiesRecordsAndLearnerMadeBooksUpToItsFirstEmptyLine) {
    // A line reads old book, new book, title. With "*" as the new book the name is made from the
    // title, so zj5 becomes a learner-made book; 0b2 and 7b0 simply take the new numbers.
    write(learner + "/upgrade_2003_7.txt",
          "0b2#0b3#\r\nzj5#*#" + kTitleMyBook + "\r\n..#..#\r\n7b0#7b9#Roots\r\n\r\n0b4#0b5#after\r\n");
    write(old_learner + "/0b2.tag", "tags02");
    write(old_learner + "/0b2.pag", "pages02");
    write(old_learner + "/zj5.tag", "tags5");
    write(old_learner + "/zj5.pag", "pages5");
    // These contents are not valid records, which shows that the 2003 files are copied byte for
    // byte and not converted.
    write(old_books + "/zj5", "index5");
    write(old_books + "/zj5.lib", "$lib5$");
    write(old_learner + "/7b0.tag", "tags70");
    write(old_learner + "/root.mdb", std::string(56, '\0'));
    // This file exists so that the missing 0b5.tag at the end can be put down to the empty line
    // and not to a missing source.
    write(old_learner + "/0b4.tag", "tags04");

    vc2003OriBookRecTo7(old_learner, learner, old_books, new_books);

    EXPECT_EQ(read(learner + "/0b3.tag"), "tags02");
    EXPECT_EQ(read(learner + "/0b3.pag"), "pages02");
    const std::string made = "zj我的书(2003版)";
    EXPECT_EQ(read(learner + "/" + made + ".tag"), "tags5");
    EXPECT_EQ(read(learner + "/" + made + ".pag"), "pages5");
    EXPECT_EQ(read(new_books + "/" + made), "index5");
    EXPECT_EQ(read(new_books + "/" + made + ".lib"), "$lib5$");
    EXPECT_EQ(read(learner + "/7b9.tag"), "tags70");
    // The unit file is the exception to plain copying: its single 56-byte record becomes 128
    // bytes, under the new book's number.
    EXPECT_EQ(read(learner + "/7b9.dir").size(), 128u);
    EXPECT_FALSE(exists(learner + "/0b5.tag"));  // after the empty line
}

// The three conversions build on one another: a page file and then a day file are added to the
// same old book, and the same target is written again.
TEST_F(RecordUpgradeTest, OneBookConversionResults) {
    const std::string tags = bytes_of(std::vector<std::uint32_t>(101, 1));
    write(old_learner + "/a.tag", tags);
    EXPECT_EQ(vcConvert2001BookRecTo2003("a", "n", old_learner, learner), 0);  // no page file: tags only
    EXPECT_EQ(read(learner + "/n.tag"), tags);
    EXPECT_FALSE(exists(learner + "/n.pag"));

    write(old_learner + "/a.pag", pages_2001({0xC000, 0x2000}));
    // The result is -1, yet the tags and pages are written, with no learn days; a caller must not
    // take -1 to mean that the target is untouched.
    EXPECT_EQ(vcConvert2001BookRecTo2003("a", "n", old_learner, learner), -1);  // no day file
    std::vector<PageTag> pages = pages_of(read(learner + "/n.pag"));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].learn_day, kNoDay);
    EXPECT_EQ(pages[1].mark, PageValues::kMarkBookmarked);

    write(old_learner + "/a.day", days_2001({{40000, 1}, {50000, 2}}));  // page 2 is the final record's place
    // Page 1 is the second of the two real pages and gets its day. Index 2 exists in the converted
    // file, but as the added final record it must keep kNoDay.
    EXPECT_EQ(vcConvert2001BookRecTo2003("a", "n", old_learner, learner), 0);
    pages = pages_of(read(learner + "/n.pag"));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].learn_day, 40000);
    EXPECT_EQ(pages[2].learn_day, kNoDay);
    EXPECT_EQ(pages[2].status, 1);
}

TEST(RecordUpgradeValues, PageValuesNamesAndTheOlderTags) {
    // The status comes from the 0xC000 bits: both set give 3, 0x8000 alone gives 2, none gives 1,
    // and 0x4000 alone comes back as it is. Higher bits are ignored, as 0x1C000 shows. The mark is
    // returned as the bit 0x2000, not as 1.
    struct { std::uint32_t value; int status, marked; } cases[] = {
        {0xE000, 3, 0x2000}, {0x8000, 2, 0}, {0, 1, 0}, {0x4000, 0x4000, 0}, {0x1C000, 3, 0}};
    for (auto c : cases) {
        EXPECT_EQ(vc2001GetPageStatus(c.value), c.status) << c.value;
        EXPECT_EQ(vc2001IsMarkedPage(c.value), c.marked) << c.value;
    }
    std::string name;
    // The result counts characters, not bytes: the GBK character takes two bytes, so the name has
    // 6 bytes but the result is 5.
    EXPECT_EQ(vcGetUserNameFromPath("D:\\old\\\xBC\xD7.KVR", name), 5);  // 甲.KVR
    EXPECT_EQ(name, "\xBC\xD7.KVR");
    EXPECT_EQ(vcGetUserNameFromPath("ann.KVR", name), 7);
    EXPECT_EQ(name, "ann.KVR");

    // 0x700 becomes 7, 0x705 becomes 2 and 0x0F3 becomes 3. The count passed is 3, so the fourth
    // value lies outside the call and must stay 5.
    std::vector<std::int32_t> tags = {0x700, 0x705, 0x0F3, 5};
    vcConvert2000Tag(tags, 3);
    EXPECT_EQ(tags, (std::vector<std::int32_t>{7, 2, 3, 5}));
    EXPECT_EQ(vcIsAllDigit("0123"), 1);
    EXPECT_EQ(vcIsAllDigit("12a"), 0);
}

TEST_F(RecordUpgradeTest, The98LayoutsBecomeThirtyTwoBitFiles) {
    // The 98 files hold 16-bit values: 100 header entries, here all 9 so that leftovers would
    // show, and then the two tags 2 and 9.
    std::vector<std::uint16_t> old_tags(102, 9);
    old_tags[100] = 2;
    write(old_learner + "/0b1.tag", std::string(reinterpret_cast<char*>(old_tags.data()), old_tags.size() * 2));
    const std::uint16_t old_pages[] = {7, 0xC000, 0x8000};
    write(old_learner + "/0b1.pag", std::string(reinterpret_cast<const char*>(old_pages), sizeof old_pages));
    // A 98 day entry is six bytes, a 32-bit day and a 16-bit page. It is put together by hand
    // because a struct of the two would usually be padded to eight.
    std::string day(6, '\0');
    const std::int32_t a = 40000;
    const std::int16_t b = -2;
    std::memcpy(day.data(), &a, 4);
    std::memcpy(day.data() + 4, &b, 2);
    write(old_learner + "/0b1.day", day);

    EXPECT_EQ(vcConvertAll98TagFile(old_learner, learner), 0);
    EXPECT_EQ(vcConvertAll98PagFile(old_learner, learner), 0);
    EXPECT_EQ(vcConvertAll98DayFile(old_learner, learner), 0);
    // old_books exists but holds no day file, and that is reported as -1.
    EXPECT_EQ(vcConvertAll98DayFile(old_books, learner), -1);

    std::vector<std::uint32_t> tags = words_of(read(learner + "/0b1.tag"));
    ASSERT_EQ(tags.size(), 102u);
    // The old header is not carried over: its 9 becomes 0 here, while the tags from entry 100 on
    // are widened with their values kept.
    EXPECT_EQ(tags[0], 0u);
    EXPECT_EQ(tags[100], 2u);
    EXPECT_EQ(tags[101], 9u);
    EXPECT_NE(tags[10], 0u);  // the check value: stamping it again changes nothing
    const std::string converted = read(learner + "/0b1.tag");
    EXPECT_EQ(StampTagChecksum(learner + "/0b1.tag"), 0);
    EXPECT_EQ(read(learner + "/0b1.tag"), converted);
    EXPECT_EQ(StampTagChecksum(learner + "/missing.tag"), -1);
    // The first value, 7, is cleared and the others are widened without a sign: 0xC000 stays
    // 0xC000.
    EXPECT_EQ(words_of(read(learner + "/0b1.pag")), (std::vector<std::uint32_t>{0, 0xC000, 0x8000}));
    // The page is widened with its sign, so -2 becomes 0xFFFFFFFE.
    EXPECT_EQ(words_of(read(learner + "/0b1.day")), (std::vector<std::uint32_t>{40000, 0xFFFFFFFE}));

    // The target folder comes first here, the reverse of the converters above, and both paths
    // carry their closing slash.
    EXPECT_EQ(vcCopyAllFile(new_books + "/", old_learner + "/"), 0);
    EXPECT_EQ(read(new_books + "/0b1.day"), day);
}

TEST_F(RecordUpgradeTest, The2000RecordsGetTheTagRemapAndTheirBooksRenamed) {
    write(books + "/root.mdb", "units");
    write(books + "/flc.mdb", "flc units");
    // Bits 8-10 all set over degree 0 becomes 7; a degree of 2 alone stays 2.
    std::vector<std::uint32_t> tags(100, 5);
    tags.insert(tags.end(), {0x700, 2, 0xFFFF0000});
    write(learner + "/0b2.tag", bytes_of(tags));
    write(learner + "/0b4.pag", "pages of 0b4");
    // This belongs to the former 0b1. It has to go before 0b2 takes that name, or the renamed book
    // would pick up another book's days.
    write(learner + "/0b1.day", "old 0b1");
    write(learner + "/7b0.tag", bytes_of(tags));
    write(learner + "/keep.tmp", "not a tag file");

    vcConvertRecordToArvenny3(0, "", "");
    // The 100 header words of 5 are cleared, and of the three tags 0xFFFF0000 loses its high bits
    // and becomes 0.
    std::vector<std::uint32_t> expected(100, 0);
    expected.insert(expected.end(), {7, 2, 0});
    EXPECT_EQ(words_of(read(learner + "/0b1.tag")), expected);  // 0b2 renamed to 0b1, then remapped
    EXPECT_FALSE(exists(learner + "/0b2.tag"));
    // The page file of 0b4 has moved to 0b2, the name that the first rename left free.
    EXPECT_EQ(read(learner + "/0b2.pag"), "pages of 0b4");
    EXPECT_FALSE(exists(learner + "/0b1.day"));
    EXPECT_FALSE(exists(learner + "/7b0.tag"));
    EXPECT_EQ(read(learner + "/root.mdb"), "units");
    EXPECT_EQ(read(learner + "/keep.tmp"), "not a tag file");  // only tag files are rewritten

    // Flag non-zero: 0b2..0b5 move up by three without overwriting one another.
    for (const char* book : {"0b2", "0b3", "0b4", "0b5"}) write(learner + "/" + book + ".tag", book);
    // Each file holds its own old name, so the contents tell where it went. 0b5 has to move to 0b8
    // before 0b2 moves to 0b5, or its records would be overwritten.
    vcConvertRecord(1);
    EXPECT_EQ(read(learner + "/0b5.tag"), "0b2");
    EXPECT_EQ(read(learner + "/0b8.tag"), "0b5");
    EXPECT_FALSE(exists(learner + "/0b2.tag"));
    EXPECT_EQ(read(learner + "/flc.mdb"), "flc units");

    vcConvertRecordToArvenny3(2, "", "");  // other kinds do nothing
    EXPECT_EQ(read(learner + "/0b5.tag"), "0b2");
}

TEST_F(RecordUpgradeTest, AppendingAWordBookToAnotherLibrary) {
    // An offset points at the '$' before its word. "$x" in front of the first indexed word and
    // "tail" after the last '$' belong to no indexed word and must not be copied.
    write(old_books + "/src.lib", "$x$apple[]a$pear[]b$tail");
    write(old_books + "/src", bytes_of({2, 11}));  // apple at 2, pear at 11
    write(new_books + "/sea.lib", "$one[]c$");
    EXPECT_EQ(vcAppendZarpwordsToSea(old_books + "/src", old_books + "/src.lib", new_books + "/sea",
                                     new_books + "/sea.lib"),
              0);
    EXPECT_EQ(read(new_books + "/sea.lib"), "$one[]c$$apple[]a$pear[]b$@");
    // The target library was 8 bytes long and copying starts at source offset 2, so an offset
    // moves by 8 - 2 = 6: 2 becomes 8 and 11 becomes 17.
    EXPECT_EQ(words_of(read(new_books + "/sea")), (std::vector<std::uint32_t>{8, 17}));

    EXPECT_EQ(vcAppendZarpwordsToSea(old_books + "/none", old_books + "/src.lib", new_books + "/sea2",
                                     new_books + "/sea.lib"),
              -1);
    write(old_books + "/bad", bytes_of({2, 400}));  // past the library's end: nothing is written
    EXPECT_EQ(vcAppendZarpwordsToSea(old_books + "/bad", old_books + "/src.lib", new_books + "/sea3",
                                     new_books + "/sea.lib"),
              -1);
    EXPECT_FALSE(exists(new_books + "/sea3"));
    // The folder of the target index does not exist, so the index cannot be created; this has a
    // result of its own, 2, apart from the -1 for an unusable source.
    EXPECT_EQ(vcAppendZarpwordsToSea(old_books + "/src", old_books + "/src.lib", new_books + "/no/such/x",
                                     new_books + "/sea.lib"),
              2);
    // After three failed calls the library still holds just what the first call appended, so a
    // failure must be noticed before the library is written.
    EXPECT_EQ(read(new_books + "/sea.lib"), "$one[]c$$apple[]a$pear[]b$@");
}

TEST_F(RecordUpgradeTest, UpgradeFromADisc) {
    const std::string disc = learner + "/../disc";
    fs::create_directories(disc + "/upgrade/bdclib");
    write(disc + "/upgrade/kalvo", "new program");
    write(disc + "/upgrade/bdclib/9b0.lib", "$new$");
    const std::string installation = learner + "/..";
    write(installation + "/kalvo", "old program");
    // The disc is the second root, so the search has to go on past a root that has no upgrade
    // folder.
    platform::set_drive_roots({"/", disc});
    EXPECT_EQ(vcUpgrade(installation), 0);
    EXPECT_EQ(read(installation + "/kalvo"), "new program");
    EXPECT_EQ(read(books + "/9b0.lib"), "$new$");
    // This runs while the disc is still among the roots, so that the 2 comes from the target
    // folder and not from a missing disc, which gives 1 below.
    EXPECT_EQ(vcUpgrade(learner), 2);  // no program there
    platform::set_drive_roots({"/"});
    EXPECT_EQ(vcUpgrade(installation), 1);
    // The roots outlive this test, so they are put back for the tests that follow. The checks
    // above are EXPECTs, and a failed one does not skip this line.
    platform::use_default_drive_roots();
}

}  // namespace
}  // namespace caddock
