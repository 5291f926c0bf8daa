// The review window's save of a first learning killed with SIGKILL at random
// moments of its write: once the book is opened again its word tags and its
// page records are both the old ones or both the new ones, never new degrees
// with old page dates, and no work file is left once the folder is written
// again. KALVO_KILLS sets the number of kills (50 by default).
#include <signal.h>

#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/word_tags.h"
#include "learning-data/fixtures/killed_writer.h"
#include "platform/files/files.h"
#include "programs/kalvo/review/tests/review_fixture.h"

namespace {

using caddock::fixtures::AwaitBegin;
using caddock::fixtures::Finish;
using caddock::fixtures::WorkFiles;

struct Records {
    std::string tags, pages;
    bool operator==(const Records&) const = default;
};

// The book's records once opened as the review window opens them, which
// completes or undoes what a killed save left.
Records OpenedRecords(const fs::path& learner) {
    fs::current_path(learner);
    caddock::vcOpenBookTagAndReturnNum("1b0");
    caddock::vcCloseBookTag();
    caddock::vcGetBookPageNumAndOpenPageFile("1b0");
    caddock::vcClosePageTagFile();
    return {ReadBytes(learner / "1b0.tag"), ReadBytes(learner / "1b0.pag")};
}

void Put(const fs::path& learner, const Records& records) {
    std::error_code error;
    ASSERT_TRUE(platform::replace_file_contents((learner / "1b0.tag").string(), records.tags, error));
    ASSERT_TRUE(platform::replace_file_contents((learner / "1b0.pag").string(), records.pages, error));
}

long long SaveOnce(const fs::path& learner, bool kill_it, std::mt19937& random, long long took) {
    caddock::fixtures::WriterRun run = caddock::fixtures::StartWriter(REVIEW_SAVE_WRITER, learner, {"1b0"});
    if (!AwaitBegin(run)) return -1;
    if (kill_it) {
        std::uniform_int_distribution<long long> when(0, took + took / 5);
        std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
        ::kill(run.pid, SIGKILL);
    }
    return Finish(run);
}

TEST(ReviewSaveKill, TagsAndPagesAreBothOldOrBothNew) {
    ReviewInstallation at = MakeReviewInstallation("save-kill");
    WriteBookOfPages(at, "1b0", 14000, 2000);
    const Records old_records = OpenedRecords(at.learner);

    std::mt19937 random(20261228);
    const long long took = SaveOnce(at.learner, false, random, 0);
    ASSERT_GT(took, 0);
    const Records new_records = OpenedRecords(at.learner);
    ASSERT_NE(new_records.tags, old_records.tags);
    ASSERT_NE(new_records.pages, old_records.pages);

    const int kills = caddock::fixtures::KillsPerCommand();
    int found_old = 0, found_new = 0, mixed = 0, left = 0;
    for (int k = 0; k < kills; ++k) {
        Put(at.learner, old_records);
        SaveOnce(at.learner, true, random, took);
        const Records after = OpenedRecords(at.learner);
        if (after == old_records) {
            ++found_old;
        } else if (after == new_records) {
            ++found_new;
        } else {
            ++mixed;
        }
        std::error_code error;
        platform::replace_file_contents((at.learner / "probe").string(), "x", error);
        left += WorkFiles(at.learner);
    }
    std::printf("review save: %d kills, %d old, %d new, %d mixed, %d work files left\n", kills, found_old, found_new,
                mixed, left);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(found_old + found_new, kills);
}

}  // namespace
