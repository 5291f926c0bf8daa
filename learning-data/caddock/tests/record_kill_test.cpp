// Writers of a learner's records killed at random moments of their write: once
// another record was saved and the library has opened the record set again it
// is the old one or the new one, byte for byte, and the next write leaves no
// work file behind. Then four processes appending to one notebook at once, two
// whose runtime folders differ, and an append after a killed one.
// KALVO_KILLS sets the random kills per kind of write (50 by default).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/word_tags.h"
#include "learning-data/caddock/tests/record_kill_cases.h"
#include "learning-data/fixtures/killed_writer.h"
#include "platform/files/files.h"
#include "platform/files/record_sets.h"

namespace fs = std::filesystem;

namespace {

using namespace caddock::kill_cases;

// One undisturbed run of a kind of write supplies the old snapshot, the new snapshot and the time
// taken. The killed rounds then rebuild the same fixture and compare what a reader finds
// afterwards with those two.
TEST_F(RecordKill, EveryKilledWriteLeavesTheOldOrTheNewRecords) {
    const int kills = caddock::fixtures::KillsPerCommand();
    // The fixed seed repeats the same sequence of drawn delays from run to run, though where a
    // kill lands in the write still depends on the machine's timing.
    std::mt19937 random(20261219);
    for (const KillCase& c : KindsOfWrite()) {
        // The new records, and how long the write takes.
        constexpr int kWords = 2000;
        fs::path learner = Fresh(c, kWords);
        // Taken before the writer starts, since the run changes these same files in place.
        const Snapshot old_set = Take(root_, c.set);
        // The time comes back as -1 if the writer did not begin, so the check below catches that
        // as well as a failed write.
        long long took = RunToEnd(learner, c.args);
        ASSERT_GT(took, 0) << c.what;
        const Snapshot new_set = Take(root_, c.set);
        // With equal snapshots the old and the new outcome could not be told apart, and the rounds
        // below would show nothing.
        ASSERT_NE(old_set, new_set) << c.what;

        caddock::fixtures::Outcomes outcomes;
        int left = 0;
        for (int k = 0; k < kills; ++k) {
            // The last round's kill and reopening changed the files; old_set and new_set hold only
            // for a writer that starts from this exact fixture.
            learner = Fresh(c, kWords);
            Writer run = Start(learner, c.args);
            // Waiting for the writer to begin keeps its start-up out of the delay, which was
            // measured on the write.
            ASSERT_TRUE(AwaitBegin(run)) << c.what;
            // The range runs a fifth past the measured time, so some kills can come late or after
            // the end: took = 1000 draws from 0 to 1200 microseconds.
            std::uniform_int_distribution<long long> when(0, took + took / 5);
            std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
            ::kill(run.pid, SIGKILL);
            // The result is not looked at: the writer may have been cut off or may have finished
            // before the signal.
            Finish(run);
            // AfterwardsAndLeft saves another record, opens the set and returns its snapshot, and
            // adds the work files it finds to left, which thus sums over the rounds of this kind
            // of write.
            outcomes.count(AfterwardsAndLeft(c, learner, left), old_set, new_set, "kill " + std::to_string(k));
        }
        std::printf("%s: %d kills, %d old, %d new, %zu mixed, %d work files left\n", c.what.c_str(), kills,
                    outcomes.old_sets, outcomes.new_sets, outcomes.mixed.size(), left);
        // Comparing with an empty list instead of checking the size makes a failure print which
        // rounds were mixed.
        EXPECT_EQ(outcomes.mixed, std::vector<std::string>{}) << c.what;
        EXPECT_EQ(left, 0) << c.what;
    }
}

// The words of a notebook as its index reaches them.
std::vector<std::string> WordsOf(const fs::path& learner, const std::string& name) {
    const std::string library = Read(learner / (name + ".lib"));
    const std::string index = Read(learner / name);
    std::vector<std::string> words;
    // The index is a row of 4-byte offsets; a torn entry of fewer than four bytes at the end is
    // left out.
    for (std::size_t i = 0; i + 4 <= index.size(); i += 4) {
        std::uint32_t offset;
        std::memcpy(&offset, index.data() + i, 4);
        // An offset must point at the '$' in front of a word. The placeholder keeps the entry in
        // the count, so the callers' comparisons fail instead of passing over it.
        if (offset >= library.size() || library[offset] != '$') {
            words.push_back("<bad offset>");
            continue;
        }
        // In "$w0[]n. ..." with offset 0 the '[' is at 3, so 3 - 0 - 1 = 2 characters are taken:
        // "w0".
        words.push_back(library.substr(offset + 1, library.find('[', offset) - offset - 1));
    }
    return words;
}

TEST_F(RecordKill, FourWritersAppendingAtOnceLoseNoWord) {
    fs::path learner = root_ / "ann.KVR";
    fs::create_directories(learner);
    // There is no index and no tag file yet, so the writers also compete to create these.
    Write(learner / "note5.lib", "$");
    std::vector<Writer> runs;
    // Start all four before waiting for one, or the appends would run one after another and not
    // overlap.
    for (const char* writer : {"a", "b", "c", "d"}) runs.push_back(Start(learner, {"append", "note5", writer, "500"}));
    for (Writer& run : runs) ASSERT_GT(Finish(run), 0);

    const std::vector<std::string> words = WordsOf(learner, "note5");
    std::set<std::string> expected;
    for (const char* writer : {"a", "b", "c", "d"})
        for (int i = 0; i < 500; ++i) expected.insert(std::string(writer) + "-" + std::to_string(i));
    // The count and the set are needed together: the set alone would hide a word indexed twice,
    // the count alone a damaged word in place of a lost one.
    EXPECT_EQ(words.size(), 2000u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), expected) << "each word reachable once";
    // That is 8400 bytes; a header written by a second writer as well would make the file 400
    // bytes longer.
    EXPECT_EQ(fs::file_size(learner / "note5.tag"), 400u + 2000u * 4) << "one tag header, a tag per word";
    EXPECT_EQ(WorkFiles(learner), 0);
}

// Two writers whose runtime folders differ (one has none) still exclude each
// other: the record lock is found from the notebook alone.
TEST_F(RecordKill, WritersWithDifferentRuntimeFoldersLoseNoWord) {
    fs::path learner = root_ / "ann.KVR";
    fs::create_directories(learner);
    fs::create_directories(root_ / "runtime-a");
    Write(learner / "note6.lib", "$");
    std::vector<Writer> runs;
    runs.push_back(caddock::fixtures::StartWriter(RECORD_WRITER, learner, {"append", "note6", "a", "300"},
                                                  {"XDG_RUNTIME_DIR=" + (root_ / "runtime-a").string()}));
    // The entry has no '=' and value: this is the writer without a runtime folder.
    runs.push_back(caddock::fixtures::StartWriter(RECORD_WRITER, learner, {"append", "note6", "b", "300"},
                                                  {"XDG_RUNTIME_DIR"}));
    for (Writer& run : runs) ASSERT_GT(Finish(run), 0);

    const std::vector<std::string> words = WordsOf(learner, "note6");
    std::set<std::string> expected;
    for (const char* writer : {"a", "b"})
        for (int i = 0; i < 300; ++i) expected.insert(std::string(writer) + "-" + std::to_string(i));
    EXPECT_EQ(words.size(), 600u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), expected) << "each word once";
    EXPECT_EQ(fs::file_size(learner / "note6.tag"), 400u + 600u * 4);
}

// The killed append may keep some of its 50 words, but they must be a run from the first one on,
// with the later append's word directly after them.
TEST_F(RecordKill, AnAppendAfterAKilledOneKeepsWholeWords) {
    std::mt19937 random(7);
    for (int k = 0; k < 20; ++k) {
        fs::current_path(root_.parent_path());
        fs::remove_all(root_);
        fs::path learner = root_ / "ann.KVR";
        fs::create_directories(learner);
        MakeNotebook(learner, "note2", "w", 300);
        Writer run = Start(learner, {"append", "note2", "first", "50"});
        ASSERT_TRUE(AwaitBegin(run));
        // The delay is drawn from a fixed range of up to 20 milliseconds, not from a measured run.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(run.pid, SIGKILL);
        Finish(run);
        // A result above 0 shows that the second append began and finished in spite of what the
        // killed one left behind.
        ASSERT_GT(RunToEnd(learner, {"append", "note2", "second"}), 0);

        const std::vector<std::string> words = WordsOf(learner, "note2");
        // The smallest case is the 300 words of the fixture plus "second-0", when nothing of the
        // first append was kept.
        ASSERT_GE(words.size(), 301u);
        EXPECT_EQ(words.back(), "second-0");
        for (std::size_t i = 0; i < words.size(); ++i) {
            // With 313 words, 0 to 299 are w0 to w299, 300 to 311 are first-0 to first-11, and 312
            // is second-0.
            const std::string expected = i < 300 ? "w" + std::to_string(i)
                                         : i + 1 == words.size() ? "second-0"
                                                                 : "first-" + std::to_string(i - 300);
            ASSERT_EQ(words[i], expected) << "word " << i << " of run " << k;
        }
        // The tags must stay in step with the index: a tag kept for a word that was dropped would
        // shift the tags of the words appended later.
        EXPECT_EQ(fs::file_size(learner / "note2.tag"), 400 + 4 * words.size());
    }
}

}  // namespace
