// The notebook manager's sort, copy and merge killed with SIGKILL at random
// moments of their write: once the notebooks are opened again each is its old
// self or its new self, byte for byte, and no work file is left once the folder
// is written again. KALVO_KILLS sets the kills per command (50 by default).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/fixtures/killed_writer.h"
#include "platform/files/files.h"
#include "platform/files/record_sets.h"
#include "programs/kalvo/books/tests/notebook_fixture.h"

namespace {

using Writer = caddock::fixtures::WriterRun;
using caddock::fixtures::AwaitBegin;
using caddock::fixtures::Finish;
using caddock::fixtures::WorkFiles;

Writer Start(const fs::path& folder, const std::vector<std::string>& args) {
    return caddock::fixtures::StartWriter(NOTEBOOK_COMMAND_WRITER, folder, args);
}

// Opens notebook n as the review window does, which completes or undoes what a killed writer left.
void OpenNotebook(const fs::path& learner, int n) {
    // The notebook is opened by its bare name, so the working directory must be the learner's
    // folder. It stays there on return, and callers that need another directory change it
    // themselves.
    fs::current_path(learner);
    // The flag is set before the open and put back to 0 after the close, so the next call starts
    // from the same state.
    caddock::vcSetReviewNoteBookFlag(-1);
    caddock::vcOpenBookIdxAndReturnNum("note" + std::to_string(n));
    caddock::vcCloseBookIdx();
    caddock::vcSetReviewNoteBookFlag(0);
}

TEST(NotebookKill, ASortCopyOrMergeKilledLeavesEachNotebookOldOrNew) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"sort", {"sort", "3", "1"}},
        {"copy", {"copy", "4", "3"}},
        {"merge", {"merge", "4", "3", "0"}},
        {"merge emptying its source", {"merge", "4", "3", "1"}},
    };
    // Taken as an absolute path before anything changes the working directory, so it stays valid
    // after OpenNotebook moves into the folder.
    const fs::path learner = fs::current_path() / "kill" / "ann.KVR";
    auto fresh = [&] {
        // Steps out of the tree before deleting it, since the previous round's OpenNotebook left
        // the process inside the learner's folder.
        fs::current_path(learner.parent_path().parent_path());
        fs::remove_all(learner.parent_path());
        fs::create_directories(learner);
        // 6000 words give a 24000-byte index and a 24400-byte tag file, 400 of them header.
        WriteNotebook(learner, 3, Numbered("word", 6000));
        WriteNotebook(learner, 4, Numbered("other", 4000));
    };
    const int kills = caddock::fixtures::KillsPerCommand();
    std::mt19937 random(20261219);
    for (const Case& c : cases) {
        fresh();
        const std::vector<std::string> old3 = NotebookFiles(learner, 3), old4 = NotebookFiles(learner, 4);
        // An undisturbed run supplies both the expected new bytes and the duration that scales the
        // kill delays.
        Writer whole = Start(learner, c.args);
        ASSERT_TRUE(AwaitBegin(whole)) << c.what;
        const long long took = Finish(whole);
        ASSERT_GT(took, 0) << c.what;
        const std::vector<std::string> new3 = NotebookFiles(learner, 3), new4 = NotebookFiles(learner, 4);
        // Every command must change notebook 3; otherwise old and new could not be told apart
        // below.
        ASSERT_NE(old3, new3) << c.what;

        int old_found = 0, new_found = 0, mixed = 0, left = 0;
        for (int k = 0; k < kills; ++k) {
            fresh();
            Writer run = Start(learner, c.args);
            ASSERT_TRUE(AwaitBegin(run)) << c.what;
            // The range runs a fifth past the measured time: for took = 10000 the delay is 0 to
            // 12000 microseconds, so some kills can come after the write is done.
            std::uniform_int_distribution<long long> when(0, took + took / 5);
            std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
            ::kill(run.pid, SIGKILL);
            Finish(run);
            OpenNotebook(learner, 3);
            OpenNotebook(learner, 4);
            const std::vector<std::string> now3 = NotebookFiles(learner, 3), now4 = NotebookFiles(learner, 4);
            // Each notebook is judged alone, so a new 3 beside an old 4 passes. If a command
            // leaves 4 unchanged, old4 equals new4 and both comparisons agree.
            const bool whole3 = now3 == old3 || now3 == new3, whole4 = now4 == old4 || now4 == new4;
            if (!whole3 || !whole4) {
                // Only notebook 3 decides between old and new here; 4 counts only towards mixed.
                ++mixed;
            } else if (now3 == new3) {
                ++new_found;
            } else {
                ++old_found;
            }
            // This write comes before the count because leftover work files need only be gone once
            // the folder is written again.
            std::error_code error;
            platform::replace_file_contents((learner / "probe").string(), "x", error);
            left += WorkFiles(learner);
        }
        std::printf("%s: %d kills, %d old, %d new, %d mixed, %d work files left\n", c.what, kills, old_found,
                    new_found, mixed, left);
        EXPECT_EQ(mixed, 0) << c.what;
        EXPECT_EQ(left, 0) << c.what;
    }
    fs::current_path(learner.parent_path().parent_path());
}

}  // namespace
