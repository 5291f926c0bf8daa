// Re-test records (names, the due rule in local time, postponing, books whose id
// begins another's), the strip's word list, the estimate's sample, date files.
#include "learning-data/caddock/records/retests.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "common/dictwriter/dictwriter.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "platform/clock/clock.h"

namespace caddock {
namespace {

// Held in the double-byte encoding the functions take and return. The same title appears on disk
// in UTF-8, so tests that look for the file spell it with different bytes.
const std::string kTitle = "\xCB\xC4\xBC\xB6\xB4\xCA\xBB\xE3";  // 四级词汇
// A day number, 10 September 2004. Record names carry it padded to eight digits, 00038240.
constexpr int kDay = 38240;

class RetestsTest : public testing::LearnerFolderTest {
protected:
    // The fixed time is process-wide, so leaving it set would freeze the clock for the tests that
    // follow.
    void TearDown() override {
        platform::set_fixed_now(std::nullopt);
        testing::LearnerFolderTest::TearDown();
    }
    // Fixes the local clock at `day` hh:mm.
    static void at(int day, int hour, int minute) {
        platform::LocalDateTime when = platform::from_day_serial(day);
        when.hour = hour;
        when.minute = minute;
        platform::set_fixed_now(when);
    }
    // Runs the search and keeps only the listed strings; its return value, a word total, is
    // dropped here and checked separately.
    static std::vector<std::string> listed(int today, std::string_view book, int all = 0) {
        platform::VectorListSink list;
        vcFindOldTestResult(today, all, book, list);
        return list.items;
    }
    const std::vector<std::int32_t> missed = {4, 9, 11};
};

// A name is eight digits of day, two of hour, two of minute, the book id, for ordinary books a
// dash and the title, then three digits of delay in hours. 38240 at 14:05 for 3b12 gives
// 000382401405, 3b12, the title and 006. Ids beginning with zj get no dash or title even when a
// title is passed.
TEST_F(RetestsTest, NamesCarryTheStampTheBookTheTitleAndTheDelay) {
    ASSERT_EQ(vcWriteTestTask("3b12", kTitle, kDay, 14, 5, missed, 3), 0);
    ASSERT_EQ(vcWriteTestTask("zjmine", kTitle, kDay, 14, 5, missed, 2), 0);
    // Chinese names are UTF-8 on disk.
    EXPECT_TRUE(exists(learner + "/0003824014053b12-\xE5\x9B\x9B\xE7\xBA\xA7\xE8\xAF\x8D\xE6\xB1\x87" "006.tes"));
    // The last argument is the number of words to write: 2 of the 3 missed words at 4 bytes each
    // make 8 bytes.
    EXPECT_EQ(read(learner + "/000382401405zjmine006.tes").size(), 8u);

    std::vector<std::int32_t> words;
    EXPECT_EQ(vcReadTestTask("0003824014053b12-" + kTitle + "006.tes", words), 3);
    EXPECT_EQ(words, missed);
    EXPECT_EQ(vcReadTestTask("missing.tes", words), -1);
}

// Titles and ids become part of a file name, so path separators, an embedded zero byte and half a
// double-byte character are refused, as is hour 24. The explicit length 3 keeps the zero byte
// inside the test string.
TEST_F(RetestsTest, NamesFromOutsideMustBeSafeFileNames) {
    for (std::string title : {std::string("a/b"), std::string("..\\x"), std::string("x\0y", 3), std::string("\xCB")}) {
        EXPECT_EQ(vcWriteTestTask("3b1", title, kDay, 14, 5, missed, 3), -1);
    }
    EXPECT_EQ(vcWriteTestTask("../x", kTitle, kDay, 14, 5, missed, 3), -1);
    EXPECT_EQ(vcWriteTestTask("3b1", kTitle, kDay, 24, 5, missed, 3), -1);
    // A refusal has to come before any file is created, so the folder must still be empty.
    EXPECT_TRUE(std::filesystem::is_empty(learner));
    std::vector<std::int32_t> words;
    EXPECT_EQ(vcReadTestTask("../ann.KVR/x.tes", words), -1);
}

TEST_F(RetestsTest, ARecordFallsDueWhenItsHoursHavePassedInLocalTime) {
    ASSERT_EQ(vcWriteTestTask("3b12", kTitle, kDay, 14, 5, missed, 3), 0);
    // The due time is the stamp's hour plus the delay, with the minutes dropped. 14:05 plus 6
    // hours falls due at 20:00, not 20:05, and 22:40 gives hour 28, which is 04:00 on the next
    // day.
    ASSERT_EQ(vcWriteTestTask("3b12", kTitle, kDay, 22, 40, missed, 2), 0);  // due 04:00 the next day
    // A listed item is the record's word count in five digits, a plus sign and the file name in
    // the double-byte encoding.
    const std::string first = "00003+0003824014053b12-" + kTitle + "006.tes";
    const std::string late = "00002+0003824022403b12-" + kTitle + "006.tes";
    struct Case {
        int day, hour, minute;
        std::vector<std::string> due;
    };
    // The cases sit one minute either side of each due time, then step back to the day before the
    // records were written, when nothing is due.
    const Case cases[] = {
        {kDay, 14, 5, {}},           {kDay, 19, 59, {}},          {kDay, 20, 0, {first}},
        {kDay, 23, 59, {first}},     {kDay + 1, 3, 59, {first}},  {kDay + 1, 4, 0, {first, late}},
        {kDay - 1, 23, 0, {}},
    };
    for (const Case& c : cases) {
        at(c.day, c.hour, c.minute);
        EXPECT_EQ(listed(c.day, "3b12"), c.due) << c.day << " " << c.hour << ":" << c.minute;
    }
    at(kDay, 14, 5);
    EXPECT_EQ(listed(kDay, "3b12", 1).size(), 2u);  // the list-all flag lists what is not due
    platform::VectorListSink list;
    // The result is the sum of the words in the listed records, 3 + 2, not the number of records.
    EXPECT_EQ(vcFindOldTestResult(kDay, 1, "3b12", list), 5);
}

// An ordinary id ends at the dash, a made book's id right before the three delay digits. Comparing
// only the beginning of the name would give 3b12's records to 3b1 and zjabc's to zjab.
TEST_F(RetestsTest, ABookIdThatBeginsAnotherNeverMatchesItsRecords) {
    ASSERT_EQ(vcWriteTestTask("3b1", kTitle, kDay, 8, 0, missed, 1), 0);
    ASSERT_EQ(vcWriteTestTask("3b12", kTitle, kDay, 8, 0, missed, 2), 0);
    ASSERT_EQ(vcWriteTestTask("zjab", kTitle, kDay, 8, 0, missed, 1), 0);
    ASSERT_EQ(vcWriteTestTask("zjabc", kTitle, kDay, 8, 0, missed, 3), 0);
    // Four bytes are one whole word, so the content is acceptable and only the name can keep this
    // file out of the lists.
    write(learner + "/000382400800zjab-x006.tes", "1234");  // not a made book's name
    at(kDay + 1, 8, 0);
    EXPECT_EQ(listed(kDay + 1, "3b1"), (std::vector<std::string>{"00001+0003824008003b1-" + kTitle + "006.tes"}));
    EXPECT_EQ(listed(kDay + 1, "zjab"), (std::vector<std::string>{"00001+000382400800zjab006.tes"}));
    EXPECT_EQ(listed(kDay + 1, "zjabc"), (std::vector<std::string>{"00003+000382400800zjabc006.tes"}));
    // The book argument is compared literally; an asterisk is no wildcard.
    EXPECT_TRUE(listed(kDay + 1, "*").empty());
}

TEST(RetestNames, ARecordBelongsToExactlyItsOwnBook) {
    struct Case {
        const char* file;
        const char* book;
        bool belongs;
    };
    const Case cases[] = {
        {"000382400800zjab006.tes", "zjab", true},
        {"000382400800ZJAB006.TES", "zjab", true},
        {"000382400800zjabc006.tes", "zjab", false},
        {"000382400800zjab-x006.tes", "zjab", false},  // a made book's records carry no title
        {"0003824008003b1-title006.tes", "3b1", true},
        {"0003824008003b12-title006.tes", "3b1", false},
        {"000382400800zjab006.txt", "zjab", false},
        {"zjab006.tes", "zjab", false},
        {"000382400800zjab006.tes", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_retest_record_of(c.file, c.book), c.belongs) << c.file << " " << c.book;
}

TEST_F(RetestsTest, PostponingMakesTheRecordFallDueThatManyHoursFromNow) {
    ASSERT_EQ(vcWriteTestTask("3b12", kTitle, kDay, 14, 5, missed, 3), 0);
    // The function takes the list item with its count prefix, not the bare file name. The stamp
    // stays at 14:05 and only the delay changes: from hour 14 to 20:00 the next day is 30 hours,
    // hence 030.
    ASSERT_EQ(vcDelayTestRecord(kDay, 20, "00003+0003824014053b12-" + kTitle + "006.tes", 24), 0);
    // The literal is split before 030 because a hex escape takes in every hex digit that follows
    // it.
    EXPECT_TRUE(exists(learner + "/0003824014053b12-\xE5\x9B\x9B\xE7\xBA\xA7\xE8\xAF\x8D\xE6\xB1\x87" "030.tes"));
    at(kDay + 1, 19, 59);
    EXPECT_TRUE(listed(kDay + 1, "3b12").empty());
    at(kDay + 1, 20, 0);
    EXPECT_EQ(listed(kDay + 1, "3b12").size(), 1u);
}

TEST_F(RetestsTest, PostponingAnOldRecordCountsFromNow) {
    // 45 days of hours do not fit the three delay digits.
    ASSERT_EQ(vcWriteTestTask("zjold", "", kDay, 9, 30, missed, 3), 0);
    // Counted from the old stamp the delay would be 45 * 24 + 6 = 1086 hours, so the record is
    // stamped anew: day 38285, hour 10, the old minute 30 and a delay of 005. It falls due at
    // 15:00.
    ASSERT_EQ(vcDelayTestRecord(kDay + 45, 10, "00003+000382400930zjold006.tes", 5), 0);
    EXPECT_TRUE(exists(learner + "/000382851030zjold005.tes"));
    at(kDay + 45, 14, 59);
    EXPECT_TRUE(listed(kDay + 45, "zjold").empty());
    at(kDay + 45, 15, 0);
    EXPECT_EQ(listed(kDay + 45, "zjold").size(), 1u);
    EXPECT_EQ(vcDelayTestRecord(kDay, 10, "00003+missing006.tes", 5), -1);
    EXPECT_EQ(vcDelayTestRecord(kDay, 10, "short", 5), -1);
}

// One side writes the list to ovtask.dat and the other reads it back in the same order, unsorted.
TEST_F(RetestsTest, StripWordsTravelThroughTheHandOverFile) {
    const std::vector<std::int32_t> words = {7, 3, 5};
    ASSERT_EQ(vcWriteWordsFromKalvoToOrvenda(words, 3), 0);
    std::vector<std::int32_t> got = {-1, -1, -1, -1};
    // Asking for more words than the file holds still succeeds. The surplus slots keep their old
    // values, so a caller must preset them to recognise the end.
    EXPECT_EQ(vcReadWordsFromKalvoToOrvenda(got, 4), 0);
    EXPECT_EQ(got, (std::vector<std::int32_t>{7, 3, 5, -1}));  // past the end: kept
    // A count larger than the vector is refused rather than read past its end.
    EXPECT_EQ(vcWriteWordsFromKalvoToOrvenda(words, 4), -1);
    std::filesystem::remove(learner + "/ovtask.dat");
    EXPECT_EQ(vcReadWordsFromKalvoToOrvenda(got, 4), -1);
}

// Without the word list the call fails and must not leave an empty notebook behind.
TEST_F(RetestsTest, TheSampleTakesDistinctWordsAndEndsWithTheList) {
    std::filesystem::create_directories(learner + "/../dictlib");
    EXPECT_EQ(vcGenNote50ForEvaluate(3), -1);
    EXPECT_FALSE(exists(learner + "/note50.lib"));
    std::vector<dictwriter::MeanEntry> entries = {
        {"able", "['eibl]", "a.\xC4\xDC"}, {"bake", "", "v.\xBA\xE6"}, {"cold", "[kould]", "a.\xC0\xE4"},
        {"dune", "", "n.\xC7\xF0"}, {"echo", "", "n.\xBB\xD8"}};
    std::string error;
    ASSERT_TRUE(dictwriter::write_meaning_library(learner + "/../dictlib/wm20000.idx", entries, error)) << error;

    // The result is the size of the word list, 5, not the number of words taken; the notebook's
    // own count shows the 3.
    EXPECT_EQ(vcGenNote50ForEvaluate(3), 5);
    EXPECT_EQ(vcGetNotebookWordNum("note50"), 3);
    EXPECT_EQ(vcGenNote50ForEvaluate(10), 5);  // asks for more than the list holds
    // Words are distinct within one call only. The second call adds all five to the three already
    // there, so three words now appear twice.
    EXPECT_EQ(vcGetNotebookWordNum("note50"), 8);
    const std::string library = read(learner + "/note50.lib");
    // Which words the first call picked is left open, so the content is checked only now, when the
    // whole list has been added.
    for (const auto& entry : entries) {
        EXPECT_NE(library.find("$" + entry.word + "["), std::string::npos) << entry.word;
    }
    // An entry without phonetics still gets its empty brackets, and one whose phonetics already
    // carry brackets does not get a second pair.
    EXPECT_NE(library.find("bake[]v."), std::string::npos);
    EXPECT_NE(library.find("able['eibl]a."), std::string::npos);
}

TEST_F(RetestsTest, TheOlderListStaysSortedAndShort) {
    const std::vector<std::int32_t> first = {9, 3, 3};
    EXPECT_EQ(vcAppendTestTask("old.lst", first, 3), 0);
    // The file starts with 8000 bytes, which are 2000 words, before the list itself. Three words
    // follow, so the doubled 3 is still stored after the first call.
    EXPECT_EQ(read(learner + "/old.lst").size(), 8000u + 12);
    const std::vector<std::int32_t> more = {1, 9};
    EXPECT_EQ(vcAppendTestTask("old.lst", more, 2), 3);
    auto words = words_of(read(learner + "/old.lst"));
    // Adding 1 and 9 to 9, 3, 3 leaves 1, 3, 9: the merge sorts and drops both duplicates.
    EXPECT_EQ(std::vector<std::uint32_t>(words.begin() + 2000, words.end()), (std::vector<std::uint32_t>{1, 3, 9}));
}

TEST_F(RetestsTest, DateFilesHoldTheLearnDayOfEachPage) {
    EXPECT_EQ(vcGetDateFileDays("bk"), -1);
    // The open file is state shared between calls: open, append, close, in that order. An append
    // after the close gives -3.
    ASSERT_EQ(vcOpenDateFileForWrite("bk"), 0);
    EXPECT_EQ(vcAppendDateFile({100, 0}), 0);
    EXPECT_EQ(vcAppendDateFile({105, 2}), 0);
    EXPECT_EQ(vcAppendDateFile({107, 9}), 0);  // a page the reader does not have
    vcCloseDateFile();
    EXPECT_EQ(vcAppendDateFile({1, 1}), -3);
    // Counts the stored entries, including the one for page 9 that the reader below skips.
    EXPECT_EQ(vcGetDateFileDays("bk"), 3);
    // Filled with 0 so that the -1 for pages 1 and 3 is seen to come from the reader, which marks
    // pages without an entry that way.
    std::vector<std::int32_t> days(4, 0);
    EXPECT_EQ(vcReadPageDate("bk", days, 4), 0);
    EXPECT_EQ(days, (std::vector<std::int32_t>{100, -1, 105, -1}));
}

}  // namespace
}  // namespace caddock
