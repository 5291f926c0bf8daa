// Each file-changing call of each kind of write of a learner's records made to
// fail once, and the writer killed just before and just after it (the writer's
// calls stand in for the C library's, learning-data/fixtures/file_faults.h).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "learning-data/caddock/tests/record_kill_cases.h"

namespace {

using namespace caddock::kill_cases;

// Each file-changing call of each kind of write made to fail once, and the
// writer killed just before it and just after it: the set is old or new every
// time, and the next write leaves no work file. A kill just before call n
// leaves the files as a kill just after call n - 1 does (nothing changes a file
// in between), so beyond the first call only the kill after is run.
TEST_F(RecordKill, EachFileCallFailedOrKilledLeavesTheOldOrTheNewRecords) {
    for (const KillCase& c : KindsOfWrite()) {
        constexpr int kWords = 20;
        fs::path learner = Fresh(c, kWords);
        const Snapshot old_set = Take(root_, c.set);
        long calls = 0;
        Writer whole = Start(learner, c.args);
        ASSERT_TRUE(AwaitBegin(whole)) << c.what;
        ASSERT_GT(Finish(whole, &calls), 0) << c.what;
        ASSERT_GT(calls, 0) << c.what;
        const Snapshot new_set = Take(root_, c.set);

        caddock::fixtures::Outcomes outcomes;
        int left = 0;
        for (long call = 1; call <= calls; ++call) {
            for (const std::string fault : {"fail", "kill-before", "kill-after"}) {
                if (fault == "kill-before" && call > 1) continue;
                learner = Fresh(c, kWords);
                const std::string setting = fault + ":" + std::to_string(call);
                Writer run = caddock::fixtures::StartWriter(RECORD_WRITER, learner, c.args,
                                                            {"KALVO_FILE_FAULT=" + setting});
                Finish(run);
                outcomes.count(AfterwardsAndLeft(c, learner, left), old_set, new_set, setting);
            }
        }
        std::printf("%s: %ld calls, %d old, %d new, %zu mixed, %d work files left\n", c.what.c_str(), calls,
                    outcomes.old_sets, outcomes.new_sets, outcomes.mixed.size(), left);
        EXPECT_EQ(outcomes.mixed, std::vector<std::string>{}) << c.what;
        EXPECT_EQ(left, 0) << c.what;
    }
}

}  // namespace
