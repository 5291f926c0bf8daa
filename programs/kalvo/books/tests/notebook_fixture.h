// Notebooks for the manager's tests, written byte for byte in the learner's
// folder ("note<n>.lib" from '$' on, "note<n>" the offsets of the '$' before
// each record, "note<n>.tag" a header then the tags), and read back as the
// words the index reaches with their tags.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "programs/kalvo/books/tests/fixture.h"

struct NoteWord {
    std::string word;
    std::uint32_t tag = 0;
    bool operator==(const NoteWord&) const = default;
};
inline void PrintTo(const NoteWord& w, std::ostream* out) { *out << w.word << ":" << w.tag; }

inline std::string Word32(std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// The header's words are 1000 + i, so a test sees that they come back unchanged.
inline std::string TagHeader() {
    std::string header;
    for (std::uint32_t i = 0; i < 100; ++i) header += Word32(1000 + i);
    return header;
}

inline void WriteNotebook(const fs::path& learner, int n, const std::vector<NoteWord>& words) {
    const std::string name = "note" + std::to_string(n);
    std::string library = "$", index, tags = TagHeader();
    for (const NoteWord& w : words) {
        index += Word32(static_cast<std::uint32_t>(library.size() - 1));
        library += w.word + "[pron]" + Gbk("释义") + w.word + "$";
        tags += Word32(w.tag);
    }
    WriteBytes(learner / (name + ".lib"), library);
    if (words.empty()) {
        fs::remove(learner / name);
        fs::remove(learner / (name + ".tag"));
        return;
    }
    WriteBytes(learner / name, index);
    WriteBytes(learner / (name + ".tag"), tags);
}

// "w<i>" for i in 0..count-1 with the tag i % 6 (stem "w").
inline std::vector<NoteWord> Numbered(const std::string& stem, int count) {
    std::vector<NoteWord> words;
    for (int i = 0; i < count; ++i) words.push_back({stem + std::to_string(i), static_cast<std::uint32_t>(i % 6)});
    return words;
}

// The words of the book or notebook with the index `index_path` (its library
// beside it, "<index>.lib"), in index order, with their tags from `tag_path`.
inline std::vector<NoteWord> ReadIndexedWords(const fs::path& index_path, const fs::path& tag_path) {
    const std::string library = ReadBytes(fs::path(index_path.string() + ".lib"));
    const std::string index = ReadBytes(index_path);
    const std::string tags = fs::exists(tag_path) ? ReadBytes(tag_path) : "";
    std::vector<NoteWord> words;
    for (std::size_t i = 0; i + 4 <= index.size(); i += 4) {
        std::uint32_t offset = 0, tag = 0xFFFFFFFF;
        std::memcpy(&offset, index.data() + i, 4);
        if (400 + i + 4 <= tags.size()) std::memcpy(&tag, tags.data() + 400 + i, 4);
        std::string word = "<bad offset>";
        if (offset < library.size() && library[offset] == '$') {
            std::size_t start = offset + 1;
            while (start < library.size() && library[start] == '$') ++start;  // a rewritten library's second '$'
            word = library.substr(start, library.find('[', start) - start);
        }
        words.push_back({word, tag});
    }
    return words;
}

inline std::vector<NoteWord> ReadNotebook(const fs::path& learner, int n) {
    const std::string name = "note" + std::to_string(n);
    if (!fs::exists(learner / name)) return {};
    return ReadIndexedWords(learner / name, learner / (name + ".tag"));
}

// The three files of notebook n ("<none>" for a missing one), to compare byte for byte.
inline std::vector<std::string> NotebookFiles(const fs::path& learner, int n) {
    const std::string name = "note" + std::to_string(n);
    std::vector<std::string> files;
    for (const std::string& file : {name, name + ".lib", name + ".tag"})
        files.push_back(fs::exists(learner / file) ? ReadBytes(learner / file) : std::string("<none>"));
    return files;
}

#include "common/dictwriter/dictwriter.h"
#include "platform/notify/notify.h"
#include "programs/common/detail.h"

// Every notice, and scripted answers to the questions in turn (OK or Yes for
// true; when the script runs out, yes).
struct Notices {
    std::vector<platform::Notice> shown;
    std::vector<bool> answers;
    std::size_t next = 0;
    platform::Notifier previous;
    explicit Notices(std::vector<bool> scripted = {})
        : answers(std::move(scripted)), previous(platform::set_notifier([this](const platform::Notice& notice) {
              shown.push_back(notice);
              const bool yes = next < answers.size() ? answers[next++] : true;
              switch (notice.buttons) {
              case platform::NoticeButtons::Ok: return int(platform::kAnswerOk);
              case platform::NoticeButtons::OkCancel: return int(yes ? platform::kAnswerOk : platform::kAnswerCancel);
              default: return int(yes ? platform::kAnswerYes : platform::kAnswerNo);
              }
          })) {}
    ~Notices() { platform::set_notifier(std::move(previous)); }
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const platform::Notice& notice : shown) texts.push_back(notice.text);
        return texts;
    }
};

// The program's two dictionaries and the meaning library of the installation,
// opened as the program opens them at its start: apple and book in the word
// dictionary, "look up" in the expression one, pear only in the meaning library.
inline void OpenFixtureDictionaries(const fs::path& root) {
    const fs::path dictlib = root / "dictlib";
    fs::create_directories(dictlib);
    std::string error;
    std::vector<dictwriter::WordEntry> words(2);
    const std::vector<std::string> apple = {"n." + Gbk("苹果"), "n." + Gbk("苹果树")};
    words[0].word = "apple";
    words[0].sections[0] = dictwriter::meaning_section("'aepl", apple);
    const std::vector<std::string> book = {"n." + Gbk("书")};
    words[1].word = "book";
    words[1].sections[0] = dictwriter::meaning_section("buk", book);
    ASSERT_TRUE(dictwriter::write_word_dictionary((dictlib / "sorvec.idx").string(), (dictlib / "sorvec.lib").string(),
                                                  words, error))
        << error;
    const std::vector<std::string> look_up = {"v." + Gbk("查找")};
    ASSERT_TRUE(dictwriter::write_exp_dictionary((dictlib / "sorvexp.idx").string(), (dictlib / "sorvexp.lib").string(),
                                                 {{"look up", dictwriter::expression_meaning("look up", look_up), ""}},
                                                 error))
        << error;
    ASSERT_TRUE(dictwriter::write_meaning_library((dictlib / "wm20000.idx").string(),
                                                  {{"pear", "[pea]", "n." + Gbk("梨")}}, error))
        << error;
    const fs::path back = fs::current_path();
    fs::current_path(root);
    Detail::CloseDetailDictionaries();
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    fs::current_path(back);
}

// The window shown and its picture saved as `name` in `folder`, for a person to look at.
inline void SavePicture(QWidget& window, const fs::path& folder, const char* name) {
    window.show();
    QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string()))) << name;
}
