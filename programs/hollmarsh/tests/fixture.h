// Fabricated installations for the upgrade's tests: the current one (its
// learner-made books folder, its notes database with one note, the map files a
// test asks for) as KALVO_HOME, and old ones of the 2001 and 2003 editions with a
// learner "ann": a catalogue book's records in the edition's layout, a
// learner-made book, a notebook and the old installation's notes database.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/usernote.h"
#include "programs/hollmarsh/upgrade_texts.h"

namespace upgrade_fixture {

namespace fs = std::filesystem;

inline std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

inline void Write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::string Words(const std::vector<std::uint32_t>& words) {
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

// A 2001 page file: 100 header words, then one word per page (0x8000 learned, 0x2000 marked).
inline std::string Pages2001(const std::vector<std::uint32_t>& pages) {
    std::vector<std::uint32_t> words(100, 0);
    words.insert(words.end(), pages.begin(), pages.end());
    return Words(words);
}

// A word-tag file of `count` words, each of degree 3.
inline std::string Tags(int count) {
    std::vector<std::uint32_t> words(100, 0);
    words.resize(100 + static_cast<std::size_t>(count), 3);
    return Words(words);
}

inline void NotesDatabase(const fs::path& path, std::string_view word, std::string_view note) {
    std::string error;
    fs::create_directories(path.parent_path());
    fs::remove(path);
    ASSERT_TRUE(usernote::CreateEmptyDatabase(path.string(), error)) << error;
    usernote::NotesDatabase notes;
    ASSERT_TRUE(notes.Open(path.string()));
    ASSERT_TRUE(notes.Put(word, note));
    notes.Close();
}

inline std::string NoteOf(const fs::path& database, std::string_view word) {
    usernote::NotesDatabase notes;
    if (!notes.Open(database.string())) return "(no database)";
    return notes.LookUp(word).value_or("(none)");
}

// Every path below a folder with its size, to show that a refusal wrote nothing.
inline std::set<std::string> Snapshot(const fs::path& root) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        paths.insert(entry.path().string() + "#" +
                     (entry.is_regular_file() ? std::to_string(fs::file_size(entry.path())) : "dir"));
    return paths;
}

// The current installation, made the installation folder of this process.
inline fs::path MakeNewInstallation(const std::string& name) {
    const fs::path root = fs::path(std::getenv("HOME")) / "upgrades" / name;
    fs::remove_all(root);
    const fs::path current = root / "kalvo7";
    fs::create_directories(current / "bdclib");
    fs::create_directories(current / "tom.KVR");
    NotesDatabase(current / "usernote.mdb", "apple", "ours");
    setenv("KALVO_HOME", current.c_str(), 1);
    fs::current_path(current);
    return current;
}

inline void WriteMaps(const fs::path& current) {
    // The 2001 catalogue: class 1 holds 四级词汇 (1b0) and 六级词汇 (1b1).
    Write(current / "bookindex_2001.txt", Gbk("####\r\n四级词汇\r\n六级词汇\r\n"));
    // The 2003 map: 1b0 stays 1b0, 1b1 became 1b2, 2b3 changed (a learner-made book now).
    Write(current / "upgrade_2003_7.txt", Gbk("1b0#1b0#四级词汇\r\n1b1#1b2#六级词汇\r\n2b3#*#旧课本\r\n"));
}

// An old installation beside the current one, with ann's folder "ann.KVR".
struct OldInstallation {
    fs::path root, learner, books;
};

inline OldInstallation MakeOld2001(const fs::path& current) {
    OldInstallation old{current.parent_path() / "old2001", {}, {}};
    old.learner = old.root / "ann.KVR";
    old.books = old.root / "bdclib";
    Write(old.learner / "1b0.tag", Tags(14));
    Write(old.learner / "1b0.pag", Pages2001({0xA000, 0x8000}));  // page 0 learned and marked, page 1 learned
    Write(old.learner / "1b0.day", Words({40100, 0, 40102, 1}));
    Write(old.books / "1b0", Words({1, 20}));
    Write(old.books / "1b0.lib", "$apple[]x$pear[]y$");
    Write(old.learner / "zjMine.tag", Tags(7));
    Write(old.learner / "zjMine.pag", Pages2001({0x8000}));
    Write(old.learner / "zjMine.day", Words({40200, 0}));
    Write(old.books / "zjMine", Words({1}));
    Write(old.books / "zjMine.lib", "$mine[]m$");
    Write(old.learner / "note0.lib", "$old note$");
    Write(old.learner / "note0", Words({0}));
    Write(old.learner / "note0.tag", Tags(1));
    Write(old.root / "usernote.mdb", std::string("Standard Jet DB") + std::string(100, '\0'));  // the older format
    return old;
}

inline OldInstallation MakeOld2003(const fs::path& current) {
    OldInstallation old{current.parent_path() / "old2003", {}, {}};
    old.learner = old.root / "ann.KVR";
    old.books = old.root / "bdclib";
    Write(old.learner / "1b0.tag", "tags 1b0");
    Write(old.learner / "1b0.pag", "pages 1b0");
    Write(old.learner / "1b1.tag", "tags 1b1");
    Write(old.learner / "1b1.pag", "pages 1b1");
    Write(old.learner / "2b3.tag", "tags 2b3");
    Write(old.learner / "2b3.pag", "pages 2b3");
    Write(old.books / "2b3", "index 2b3");
    Write(old.books / "2b3.lib", "$old$");
    Write(old.learner / "zjMine.tag", "tags zjMine");
    Write(old.learner / "zjMine.pag", "pages zjMine");
    Write(old.books / "zjMine", "index zjMine");
    Write(old.books / "zjMine.lib", "$mine$");
    Write(old.learner / "note3.lib", "$note three$");
    Write(old.learner / "note3", "offsets");
    NotesDatabase(old.root / "usernote.mdb", "apple", "theirs");
    return old;
}

// The notifier of a run: records every notice and answers the two questions as told.
class Answers {
public:
    Answers(bool write_into_existing_folder, bool replace_annotations)
        : previous_(platform::set_notifier([=, this](const platform::Notice& notice) {
              notices.push_back(notice);
              if (notice.buttons != platform::NoticeButtons::YesNo) return int(platform::kAnswerOk);
              const bool yes = notice.text == UpgradeTexts::kReplaceAnnotations ? replace_annotations
                                                                                 : write_into_existing_folder;
              return int(yes ? platform::kAnswerYes : platform::kAnswerNo);
          })) {}
    ~Answers() { platform::set_notifier(std::move(previous_)); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const platform::Notice& notice : notices) texts.push_back(notice.text);
        return texts;
    }

    std::vector<platform::Notice> notices;

private:
    platform::Notifier previous_;
};

}  // namespace upgrade_fixture
