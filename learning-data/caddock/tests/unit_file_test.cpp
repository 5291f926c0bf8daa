// Unit files: counting, reading, replacing, titles and the old-record conversion.
#include "learning-data/caddock/records/unit_file.h"

#include <cstring>

#include <gtest/gtest.h>

#include "learning-data/caddock/tests/test_folder.h"
#include "learning-data/fixtures/book_fixture.h"

namespace caddock {
namespace {

// Adds nothing to the base fixture except a suite name, which also becomes part of the work
// folder's name.
class UnitFileTest : public testing::LearnerFolderTest {};

TEST_F(UnitFileTest, CountReadAndTitles) {
    // Records are 128 bytes, so 300 bytes hold two and the remaining 44 are not counted.
    write(learner + "/part.dir", std::string(300, '\0'));
    EXPECT_EQ(vcGetTotalUnitsInFile("part.dir"), 2);
    EXPECT_EQ(vcGetTotalUnitsInFile("none.dir"), -1);
    std::vector<UnitRecord> units;
    EXPECT_EQ(vcReadAllBookUnits("none.dir", units), -1);

    // "第一单元" in GBK.
    const std::vector<UnitRecord> written = {fixtures::make_unit("\xB5\xDA\xD2\xBB\xB5\xA5\xD4\xAA", 0, 7),
                                             fixtures::make_unit("Unit 2", 7, 9)};
    ASSERT_TRUE(fixtures::write_book(books, "u", fixtures::numbered_words(16), written));
    // The path is relative to the learner's folder and uses backslashes, and its capitals differ
    // from the names on disk.
    ASSERT_EQ(vcReadAllBookUnits("..\\BDCLIB\\U.DIR", units), 2);  // names matched without regard to case
    std::string title;
    // The title's length is in bytes: four characters of two bytes each.
    EXPECT_EQ(vcGetUnitTitle(units[0], title), 8);
    EXPECT_EQ(title, "\xB5\xDA\xD2\xBB\xB5\xA5\xD4\xAA");
    EXPECT_EQ(units[1].first_word, 7);
    EXPECT_EQ(units[1].word_count, 9);
    // No unit carries a learn date yet. A missing file gives the same 0, so this call cannot tell
    // the two apart.
    EXPECT_EQ(vcIfBookLearnedByUnit("..\\bdclib\\u.dir"), 0);
    EXPECT_EQ(vcIfBookLearnedByUnit("none.dir"), 0);
}

TEST_F(UnitFileTest, WriteReplacesAndReportsFailure) {
    std::vector<UnitRecord> units = {fixtures::make_unit("a", 0, 3), fixtures::make_unit("b", 3, 3)};
    // One dated unit is enough for the whole book to count as learned below; the first unit stays
    // undated.
    vcSetPageLearnDate(units[1].head, 39000);
    ASSERT_EQ(vcWriteAllBookUnits("u.dir", 2, units), 0);
    EXPECT_EQ(read(learner + "/u.dir").size(), 256u);
    EXPECT_EQ(vcIfBookLearnedByUnit("u.dir"), 1);
    EXPECT_EQ(vcWriteAllBookUnits("nofolder\\u.dir", 2, units), -3);
    // A count larger than the vector is refused before the file is touched: it still holds 2 * 128
    // = 256 bytes.
    EXPECT_EQ(vcWriteAllBookUnits("u.dir", 3, units), -3);
    EXPECT_EQ(read(learner + "/u.dir").size(), 256u);
}

TEST_F(UnitFileTest, OldUnitRecordsConvert) {
    // Two old records of 56 bytes. Within a record the title is at 0, the second title at 20, the
    // first word at 40, the word count at 44 and the learn day at 52.
    std::string old(112, '\0');
    std::memcpy(old.data(), "Greetings", 9);
    std::memcpy(old.data() + 20, "Hello", 5);
    const std::int32_t first = 14, count = 7;
    const std::uint16_t learn_day = 37000;
    std::memcpy(old.data() + 40, &first, 4);
    std::memcpy(old.data() + 44, &count, 4);
    std::memcpy(old.data() + 52, &learn_day, 2);
    // Offset 56 is where the second record begins.
    std::memcpy(old.data() + 56, "Numbers", 7);  // no second title
    write(learner + "/old.dat", old + "tail");     // an incomplete record is dropped
    ASSERT_EQ(vcConvertOldUnitFile("old.dat", "new.dir"), 0);
    std::vector<UnitRecord> units;
    ASSERT_EQ(vcReadAllBookUnits("new.dir", units), 2);
    std::string title;
    vcGetUnitTitle(units[0], title);
    // Two old titles are joined with " = "; a lone title, as in the next record, stays as it is.
    EXPECT_EQ(title, "Greetings = Hello");
    vcGetUnitTitle(units[1], title);
    EXPECT_EQ(title, "Numbers");
    EXPECT_EQ(units[0].first_word, 14);
    EXPECT_EQ(units[0].word_count, 7);
    EXPECT_EQ(units[0].head.learn_day, 37000);
    EXPECT_EQ(units[0].head.reviews_done, 0);
    EXPECT_EQ(units[0].head.mark, 0);
    EXPECT_EQ(units[0].head.status, 0);

    // The conversion fails, yet the output exists afterwards: the count for it is 0, where an
    // absent file would give -1.
    EXPECT_EQ(vcConvertOldUnitFile("missing.dat", "empty.dir"), -1);
    EXPECT_EQ(vcGetTotalUnitsInFile("empty.dir"), 0);
}

}  // namespace
}  // namespace caddock
