// A small installation for the book chooser's tests: a catalogue, the books
// folder with a page book "1b0" (10 words) and a unit book "1b1" (14 words),
// the default skin when the build made it, and the learner "tom" logged in
// (his folder current, his settings section in use, no default book yet).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "learning-data/fixtures/book_fixture.h"
#include "platform/text/gbk.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "programs/kalvo/core/globals.h"
#include "test-support/learner/demo_learner.h"
#include "test-support/learner/installation_files.h"
#include "window-kit/skin_root.h"

namespace fs = std::filesystem;
namespace fixtures = caddock::fixtures;

inline std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

using test_learner::ReadBytes;

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file below the folder with its bytes, to show what a command changed.
using test_learner::Files;

// Words of a book in book order, with their spellings as given.
inline std::vector<fixtures::BookWord> Words(std::initializer_list<const char*> spellings) {
    std::vector<fixtures::BookWord> words;
    for (const char* spelling : spellings) words.push_back({spelling, "pron", Gbk("释义"), -1, false, "", '~'});
    return words;
}

// Answers the chooser's questions with a fixed answer and keeps them, while it lives.
struct Questions {
    std::vector<std::string> asked;
    BookMaintenance::QuestionAnswerer previous;
    explicit Questions(bool answer)
        : previous(BookMaintenance::SetQuestionAnswerer([this, answer](std::string_view question) {
              asked.emplace_back(question);
              return answer;
          })) {}
    ~Questions() { BookMaintenance::SetQuestionAnswerer(std::move(previous)); }
    Questions(const Questions&) = delete;
    Questions& operator=(const Questions&) = delete;
};

using BookInstallation = test_learner::Installation;

inline constexpr const char* kCatalogue = "####大学英语\r\n四级词汇\r\n六级词汇\r\n";

inline BookInstallation MakeBookInstallation(const std::string& name, const char* catalogue_utf8 = kCatalogue) {
    BookInstallation made = test_learner::MakeEmptyInstallation(name);
    if (catalogue_utf8) WriteBytes(made.root / "bookindex.txt", Gbk(catalogue_utf8));
    fixtures::write_book(made.books.string(), "1b0", fixtures::numbered_words(10));
    fixtures::write_book(made.books.string(), "1b1", fixtures::numbered_words(14),
                         {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7)});
    test_learner::CopyDefaultSkin(made.root);
    test_learner::UseInstallation(made.root);
    test_learner::LogIn(made.root, "tom");
    // The settings store outlives a test: what a test may have stored goes back.
    cmKalvoCommon::SaveUserSetting("DefaultBook", "");
    ProgramSettings::Save("kalvo7", "User", "hintLearnBook", "1");
    KalvoGlobals::CurBook.clear();
    KalvoGlobals::CurBookTitle.clear();
    KalvoGlobals::CurWordCount = 0;
    KalvoGlobals::BookHasUnits = 0;
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::CurNotebookNo = -1;
    return made;
}
