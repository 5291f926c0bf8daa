// Writers of a learner's records killed at random moments of their write: once
// the library has opened the record set again it is the old one or the new one,
// byte for byte, and the next write leaves no work file behind. Then four
// processes appending to one notebook at once, and an append after a killed one.
// KALVO_KILLS sets the kills per kind of write (50 by default).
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
#include "learning-data/fixtures/killed_writer.h"
#include "platform/files/files.h"
#include "platform/files/record_sets.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string Word(std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// A notebook (or book) of `count` words "<stem><i>" with tags i % 6.
void MakeNotebook(const fs::path& folder, const std::string& name, const std::string& stem, int count,
                  bool with_tags = true) {
    std::string library = "$", index, tags(400, '\0');
    for (int i = 0; i < count; ++i) {
        index += Word(static_cast<std::uint32_t>(library.size() - 1));
        library += stem + std::to_string(i) + "[]n. the meaning of a word number " + std::to_string(i) + "$";
        tags += Word(static_cast<std::uint32_t>(i % 6));
    }
    Write(folder / (name + ".lib"), library);
    Write(folder / name, index);
    if (with_tags) Write(folder / (name + ".tag"), tags);
}

// The files of a record set as they stand ("<none>" for a missing one).
using Snapshot = std::map<std::string, std::string>;
Snapshot Take(const fs::path& folder, const std::vector<std::string>& names) {
    Snapshot snapshot;
    for (const std::string& name : names)
        snapshot[name] = fs::exists(folder / name) ? Read(folder / name) : std::string("<none>");
    return snapshot;
}

using Writer = caddock::fixtures::WriterRun;
using caddock::fixtures::AwaitBegin;
using caddock::fixtures::Finish;
using caddock::fixtures::WorkFiles;

Writer Start(const fs::path& folder, const std::vector<std::string>& args) {
    return caddock::fixtures::StartWriter(RECORD_WRITER, folder, args);
}
long long RunToEnd(const fs::path& folder, const std::vector<std::string>& args) {
    Writer run = Start(folder, args);
    if (!AwaitBegin(run)) return -1;
    return Finish(run);
}

// Opens a notebook as the review window does, which repairs it first.
void OpenNotebook(const fs::path& learner, const std::string& name) {
    fs::current_path(learner);
    caddock::vcSetReviewNoteBookFlag(1);
    caddock::vcOpenBookIdxAndReturnNum(name);
    caddock::vcCloseBookIdx();
    caddock::vcSetReviewNoteBookFlag(0);
}
void OpenBook(const fs::path& learner, const std::string& id) {
    fs::current_path(learner);
    caddock::vcOpenBookIdxAndReturnNum(id);
    caddock::vcCloseBookIdx();
}

struct KillCase {
    std::string what;
    std::function<void(const fs::path& learner, const fs::path& books)> fixture;
    std::vector<std::string> args;
    std::string set_folder;  // "learner" or "books"
    std::vector<std::string> set;
    std::function<void(const fs::path& learner)> open;
};

class RecordKill : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::current_path() / "kill";
        fs::remove_all(root_);
    }
    void TearDown() override { fs::current_path(root_.parent_path()); }
    // A fresh installation with a learner folder; the learner folder.
    fs::path Fresh(const KillCase& c) {
        fs::current_path(root_.parent_path());
        fs::remove_all(root_);
        fs::create_directories(root_ / "bdclib");
        fs::create_directories(root_ / "ann.KVR");
        c.fixture(root_ / "ann.KVR", root_ / "bdclib");
        return root_ / "ann.KVR";
    }
    fs::path root_;
};

TEST_F(RecordKill, EveryKilledWriteLeavesTheOldOrTheNewRecords) {
    const std::vector<KillCase> cases = {
        {"append", [](const fs::path& l, const fs::path&) { MakeNotebook(l, "note3", "w", 2000); },
         {"append", "note3", "added"}, "learner", {"note3", "note3.lib", "note3.tag"},
         [](const fs::path& l) { OpenNotebook(l, "note3"); }},
        {"rewrite", [](const fs::path& l, const fs::path&) { MakeNotebook(l, "note3", "w", 4000); },
         {"rewrite", "3"}, "learner", {"note3", "note3.lib", "note3.tag"},
         [](const fs::path& l) { OpenNotebook(l, "note3"); }},
        {"merge",
         [](const fs::path& l, const fs::path&) {
             MakeNotebook(l, "note3", "w", 2000);
             MakeNotebook(l, "note4", "v", 2000);
         },
         {"merge", "note4", "note3"}, "learner", {"note3", "note3.lib", "note3.tag", "note4", "note4.lib", "note4.tag"},
         [](const fs::path& l) { OpenNotebook(l, "note3"); }},
        {"made book",
         [](const fs::path&, const fs::path& b) {
             MakeNotebook(b, "zja", "w", 3000, false);
             MakeNotebook(b, "zjb", "v", 3000, false);
             MakeNotebook(b, "zjnew", "old", 10, false);
         },
         {"madebook", "zja", "zjb", "zjnew"}, "books", {"zjnew", "zjnew.lib"},
         [](const fs::path& l) { OpenBook(l, "zjnew"); }},
    };
    const int kills = caddock::fixtures::KillsPerCommand();
    std::mt19937 random(20261219);
    for (const KillCase& c : cases) {
        // The new records, and how long the write takes.
        fs::path learner = Fresh(c);
        const fs::path set_folder = c.set_folder == "books" ? root_ / "bdclib" : learner;
        const Snapshot old_set = Take(set_folder, c.set);
        long long took = RunToEnd(learner, c.args);
        ASSERT_GT(took, 0) << c.what;
        const Snapshot new_set = Take(set_folder, c.set);
        ASSERT_NE(old_set, new_set) << c.what;

        int found_old = 0, found_new = 0, mixed = 0, left = 0;
        for (int k = 0; k < kills; ++k) {
            learner = Fresh(c);
            Writer run = Start(learner, c.args);
            ASSERT_TRUE(AwaitBegin(run)) << c.what;
            std::uniform_int_distribution<long long> when(0, took + took / 5);
            std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
            ::kill(run.pid, SIGKILL);
            Finish(run);
            c.open(learner);
            const Snapshot after = Take(set_folder, c.set);
            if (after == old_set) {
                ++found_old;
            } else if (after == new_set) {
                ++found_new;
            } else {
                ++mixed;
            }
            // The next write into each folder removes what the killed writer left.
            std::error_code error;
            platform::replace_file_contents((learner / "probe").string(), "x", error);
            platform::replace_file_contents((root_ / "bdclib" / "probe").string(), "x", error);
            left += WorkFiles(learner) + WorkFiles(root_ / "bdclib");
        }
        std::printf("%s: %d kills, %d old, %d new, %d mixed, %d work files left\n", c.what.c_str(), kills,
                    found_old, found_new, mixed, left);
        EXPECT_EQ(mixed, 0) << c.what;
        EXPECT_EQ(left, 0) << c.what;
        EXPECT_EQ(found_old + found_new, kills) << c.what;
    }
}

// The words of a notebook as its index reaches them.
std::vector<std::string> WordsOf(const fs::path& learner, const std::string& name) {
    const std::string library = Read(learner / (name + ".lib"));
    const std::string index = Read(learner / name);
    std::vector<std::string> words;
    for (std::size_t i = 0; i + 4 <= index.size(); i += 4) {
        std::uint32_t offset;
        std::memcpy(&offset, index.data() + i, 4);
        if (offset >= library.size() || library[offset] != '$') {
            words.push_back("<bad offset>");
            continue;
        }
        words.push_back(library.substr(offset + 1, library.find('[', offset) - offset - 1));
    }
    return words;
}

TEST_F(RecordKill, FourWritersAppendingAtOnceLoseNoWord) {
    fs::path learner = root_ / "ann.KVR";
    fs::create_directories(learner);
    Write(learner / "note5.lib", "$");
    std::vector<Writer> runs;
    for (const char* writer : {"a", "b", "c", "d"}) runs.push_back(Start(learner, {"append", "note5", writer, "500"}));
    for (Writer& run : runs) ASSERT_GT(Finish(run), 0);

    const std::vector<std::string> words = WordsOf(learner, "note5");
    std::set<std::string> expected;
    for (const char* writer : {"a", "b", "c", "d"})
        for (int i = 0; i < 500; ++i) expected.insert(std::string(writer) + "-" + std::to_string(i));
    EXPECT_EQ(words.size(), 2000u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), expected) << "each word reachable once";
    EXPECT_EQ(fs::file_size(learner / "note5.tag"), 400u + 2000u * 4) << "one tag header, a tag per word";
    EXPECT_EQ(WorkFiles(learner), 0);
}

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
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(run.pid, SIGKILL);
        Finish(run);
        ASSERT_GT(RunToEnd(learner, {"append", "note2", "second"}), 0);

        const std::vector<std::string> words = WordsOf(learner, "note2");
        ASSERT_GE(words.size(), 301u);
        EXPECT_EQ(words.back(), "second-0");
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string expected = i < 300 ? "w" + std::to_string(i)
                                         : i + 1 == words.size() ? "second-0"
                                                                 : "first-" + std::to_string(i - 300);
            ASSERT_EQ(words[i], expected) << "word " << i << " of run " << k;
        }
        EXPECT_EQ(fs::file_size(learner / "note2.tag"), 400 + 4 * words.size());
    }
}

}  // namespace
