// The record maintenance of older learner folders: renames, exchanges and
// deletions by their fixed lists, with records missing where it matters.
#include <gtest/gtest.h>

#include "platform/paths/paths.h"
#include "programs/hollmarsh/record_maintenance.h"
#include "programs/hollmarsh/tests/fixture.h"

namespace {

using namespace upgrade_fixture;

// Starts from an empty folder and writes each file's own name into it. After a move the content
// still tells where a record came from: 1b5.tag reading "of 1b0.tag" was 1b0.tag.
fs::path MakeFolder(const std::string& name, const std::vector<std::string>& files) {
    const fs::path folder = fs::path(std::getenv("HOME")) / "maintenance" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& file : files) Write(folder / file, "of " + file);
    return folder;
}

std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

std::string Suite(const fs::path& folder) { return platform::to_suite_path(folder.string()); }

TEST(RecordMaintenance, ClassOneAndTwoExchangeAndMoveTheirRecords) {
    // 1b5 and 2b4 are absent, which tests an exchange with one side missing. 9b9.tag belongs to no
    // exchange and must survive.
    const fs::path folder = MakeFolder("exchange", {"1b0.tag", "1b0.day", "1b0.pag", "1b1.tag", "1b6.tag", "2b0.tag",
                                                    "2b0.pag", "2b1.tag", "2b5.tag", "2b7.pag", "9b9.tag"});
    hollmarsh::ConvertClass1And2RecordTo2001(Suite(folder));
    // Without 1b5, 1b0's record goes to 1b5 and none is left under 1b0; 1b1 and 1b6 trade.
    EXPECT_EQ(Read(folder / "1b5.tag"), "of 1b0.tag");
    EXPECT_EQ(Read(folder / "1b5.day"), "of 1b0.day");
    EXPECT_EQ(Read(folder / "1b5.pag"), "of 1b0.pag");
    EXPECT_EQ(Read(folder / "1b1.tag"), "of 1b6.tag");
    EXPECT_EQ(Read(folder / "1b6.tag"), "of 1b1.tag");
    // Without 2b4, 2b0's record is dropped; 2b5 takes 2b1's place, 2b7 that of 2b3.
    EXPECT_EQ(Read(folder / "2b1.tag"), "of 2b5.tag");
    EXPECT_EQ(Read(folder / "2b3.pag"), "of 2b7.pag");
    // The full listing shows what reading single files cannot, that no old name is left over.
    // Eleven files go in and eight come out: 2b0.tag, 2b0.pag and the former content of 2b1.tag
    // are gone.
    EXPECT_EQ(Files(folder), (std::set<std::string>{"1b5.tag", "1b5.day", "1b5.pag", "1b1.tag", "1b6.tag", "2b1.tag",
                                                    "2b3.pag", "9b9.tag"}));
}

TEST(RecordMaintenance, ClassZeroBecomesLearnerMadeBooksAndOldRecordsAreDeleted) {
    const fs::path folder = MakeFolder("class0", {"0b0.tag", "0b0.day", "0b0.pag", "0b2.tag", "0b3.tag"});
    hollmarsh::ConvertClass0RecordTo2001(Suite(folder));
    EXPECT_EQ(Files(folder), (std::set<std::string>{"zj留学考试词汇精选一.tag", "zj留学考试词汇精选一.day",
                                                    "zj留学考试词汇精选一.pag", "zj留学考试词汇精选三.tag", "0b3.tag"}));
    EXPECT_EQ(Read(folder / "zj留学考试词汇精选三.tag"), "of 0b2.tag");

    const fs::path old = MakeFolder("bad", {"1b0.tag", "1b1.pag", "1b2.tag", "10b2.tag", "13b1.pag", "13b0.tag",
                                            "13b0.pag", "13b0.day", "14b1.tag"});
    hollmarsh::DeleteOldBadBookRecord(Suite(old));
    // 1b0, 1b1, 10b2 and 13b1 are deleted. The tag and page files of 13b0 move to 14b0, while its
    // day file stays under the old number.
    EXPECT_EQ(Files(old), (std::set<std::string>{"1b2.tag", "14b0.tag", "14b0.pag", "13b0.day", "14b1.tag"}));
    EXPECT_EQ(Read(old / "14b0.pag"), "of 13b0.pag");
}

TEST(RecordMaintenance, FindLastSubstrInStrAnswersMinusOneWhenAbsent) {
    struct Case {
        const char* text;
        const char* sub;
        int position;
    };
    // Positions count from 1 and mark where the last match starts, overlaps included: in "aaa" the
    // last "aa" starts at the second letter, so 2. An empty search text counts as absent.
    const Case cases[] = {
        {"C:\\kalvo\\ann.kvr", "\\", 9}, {"ann.kvr", "\\", -1}, {"aaa", "aa", 2}, {"", "x", -1}, {"abc", "", -1},
        {"abcabc", "abc", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(hollmarsh::FindLastSubstrInStr(c.text, c.sub), c.position) << c.text;
}

}  // namespace
