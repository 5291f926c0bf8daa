// What the kill tests of the learner's records share: the kinds of write with
// their fixtures, the writer program, snapshots of a record set, and the test
// fixture of a fresh installation.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/fixtures/killed_writer.h"
#include "platform/files/files.h"

namespace caddock::kill_cases {

namespace fs = std::filesystem;

inline std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
inline void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
inline std::string Word(std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// A notebook (or book) of `count` words "<stem><i>" with tags i % 6.
inline void MakeNotebook(const fs::path& folder, const std::string& name, const std::string& stem, int count,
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
inline Snapshot Take(const fs::path& folder, const std::vector<std::string>& names) {
    Snapshot snapshot;
    for (const std::string& name : names)
        snapshot[name] = fs::exists(folder / name) ? Read(folder / name) : std::string("<none>");
    return snapshot;
}

using Writer = caddock::fixtures::WriterRun;
using caddock::fixtures::AwaitBegin;
using caddock::fixtures::Finish;
using caddock::fixtures::WorkFiles;

inline Writer Start(const fs::path& folder, const std::vector<std::string>& args) {
    return caddock::fixtures::StartWriter(RECORD_WRITER, folder, args);
}
inline long long RunToEnd(const fs::path& folder, const std::vector<std::string>& args) {
    Writer run = Start(folder, args);
    if (!AwaitBegin(run)) return -1;
    return Finish(run);
}

// Opens a notebook as the review window does, which repairs it first.
inline void OpenNotebook(const fs::path& learner, const std::string& name) {
    fs::current_path(learner);
    caddock::vcSetReviewNoteBookFlag(1);
    caddock::vcOpenBookIdxAndReturnNum(name);
    caddock::vcCloseBookIdx();
    caddock::vcSetReviewNoteBookFlag(0);
}
inline void OpenBook(const fs::path& learner, const std::string& id) {
    fs::current_path(learner);
    caddock::vcOpenBookIdxAndReturnNum(id);
    caddock::vcCloseBookIdx();
}

// A kind of write: its fixture (of about `words` words), the writer's command,
// the record set (paths below the installation) and how a reader opens it.
struct KillCase {
    std::string what;
    std::function<void(const fs::path& learner, const fs::path& books, int words)> fixture;
    std::vector<std::string> args;
    std::vector<std::string> set;
    std::function<void(const fs::path& learner)> open;
};

// A book's learner records: a tag per word (i % 6) and a page file.
inline void MakeLearnerBook(const fs::path& learner, const std::string& book, int words) {
    std::string tags(400, '\0');
    for (int i = 0; i < words; ++i) tags += Word(static_cast<std::uint32_t>(i % 6));
    Write(learner / (book + ".tag"), tags);
    Write(learner / (book + ".pag"), std::string(24 * ((words + 6) / 7 + 1), '\0'));
}

inline std::vector<KillCase> KindsOfWrite() {
    const std::vector<std::string> note3 = {"ann.KVR/note3", "ann.KVR/note3.lib", "ann.KVR/note3.tag"};
    return {
        {"append", [](const fs::path& l, const fs::path&, int n) { MakeNotebook(l, "note3", "w", n); },
         {"append", "note3", "added"}, note3, [](const fs::path& l) { OpenNotebook(l, "note3"); }},
        {"rewrite", [](const fs::path& l, const fs::path&, int n) { MakeNotebook(l, "note3", "w", 2 * n); },
         {"rewrite", "3"}, note3, [](const fs::path& l) { OpenNotebook(l, "note3"); }},
        {"merge",
         [](const fs::path& l, const fs::path&, int n) {
             MakeNotebook(l, "note3", "w", n);
             MakeNotebook(l, "note4", "v", n);
         },
         {"merge", "note4", "note3"},
         {"ann.KVR/note3", "ann.KVR/note3.lib", "ann.KVR/note3.tag", "ann.KVR/note4", "ann.KVR/note4.lib",
          "ann.KVR/note4.tag"},
         [](const fs::path& l) { OpenNotebook(l, "note3"); }},
        {"made book",
         [](const fs::path&, const fs::path& b, int n) {
             MakeNotebook(b, "zja", "w", 3 * n / 2, false);
             MakeNotebook(b, "zjb", "v", 3 * n / 2, false);
             MakeNotebook(b, "zjnew", "old", 10, false);
         },
         {"madebook", "zja", "zjb", "zjnew"}, {"bdclib/zjnew", "bdclib/zjnew.lib"},
         [](const fs::path& l) { OpenBook(l, "zjnew"); }},
        // The book's files in "bdclib", its tags and pages in the learner's folder.
        {"notebook into book",
         [](const fs::path& l, const fs::path& b, int n) {
             MakeNotebook(b, "zjmine", "old", n, false);
             MakeLearnerBook(l, "zjmine", n);
             MakeNotebook(l, "note4", "v", n);
         },
         {"intobook", "note4", "zjmine", "1"},
         {"bdclib/zjmine", "bdclib/zjmine.lib", "ann.KVR/zjmine.tag", "ann.KVR/zjmine.pag"},
         [](const fs::path& l) { OpenBook(l, "zjmine"); }},
        {"regroup",
         [](const fs::path& l, const fs::path& b, int n) {
             MakeNotebook(b, "zjsrc", "w", n, false);
             MakeLearnerBook(l, "zjsrc", n);
             MakeNotebook(b, "zjre", "old", 10, false);
             MakeLearnerBook(l, "zjre", 10);
         },
         {"regroup", "zjsrc", "zjre"}, {"bdclib/zjre", "bdclib/zjre.lib", "ann.KVR/zjre.tag"},
         [](const fs::path& l) { OpenBook(l, "zjre"); }},
    };
}

class RecordKill : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::current_path() / "kill";
        fs::remove_all(root_);
    }
    void TearDown() override { fs::current_path(root_.parent_path()); }
    // A fresh installation with a learner folder; the learner folder.
    fs::path Fresh(const KillCase& c, int words) {
        fs::current_path(root_.parent_path());
        fs::remove_all(root_);
        fs::create_directories(root_ / "bdclib");
        fs::create_directories(root_ / "ann.KVR");
        c.fixture(root_ / "ann.KVR", root_ / "bdclib", words);
        return root_ / "ann.KVR";
    }
    // After a write was cut off: another record of the learner saved (its tidy
    // comes first), then the set opened as a reader does; what the set is then,
    // and the work files left once the next write into each folder is done.
    Snapshot AfterwardsAndLeft(const KillCase& c, const fs::path& learner, int& left) {
        std::error_code error;
        platform::replace_file_contents((learner / "note9.tag").string(), std::string(400, '\0'), error);
        c.open(learner);
        const Snapshot after = Take(root_, c.set);
        platform::replace_file_contents((learner / "probe").string(), "x", error);
        platform::replace_file_contents((root_ / "bdclib" / "probe").string(), "x", error);
        left += WorkFiles(learner) + WorkFiles(root_ / "bdclib");
        return after;
    }
    fs::path root_;
};

}  // namespace caddock::kill_cases
