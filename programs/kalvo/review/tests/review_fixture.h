// Small installations for the review tests: a books folder with the books a test
// writes, the learner "tom" logged in (his folder current, his settings section
// in use), the default skin when the build made it, and today fixed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "learning-data/caddock/records/frame.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/clock/clock.h"
#include "platform/text/gbk.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/review/review_session.h"
#include "test-support/learner/demo_learner.h"
#include "test-support/learner/installation_files.h"
#include "window-kit/skin_root.h"

namespace fs = std::filesystem;
namespace fixtures = caddock::fixtures;

inline constexpr platform::LocalDateTime kNow{2023, 3, 15, 9, 30};
inline const caddock::DaySerial kToday = platform::day_serial(2023, 3, 15);

inline std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

using test_learner::ReadBytes;

// Every file below the folder with its bytes, to show what a closing changed.
using test_learner::Files;

using ReviewInstallation = test_learner::Installation;

// The review window's usage tips, which come up 500 ms after it opened, off for
// the learner folder: a test that wants them turns them on.
inline void TurnOffReviewTips(const std::string& learner_folder) {
    for (const char* key : {"HintNewWords", "HintUnitNewWords", "HintReviewForm"})
        ProgramSettings::Save("kalvo", learner_folder, key, "0");
}

inline ReviewInstallation MakeReviewInstallation(const std::string& name) {
    ReviewInstallation made = test_learner::MakeEmptyInstallation(name);
    test_learner::CopyDefaultSkin(made.root);
    test_learner::UseInstallation(made.root);
    test_learner::LogIn(made.root, "tom");
    TurnOffReviewTips("tom.KVR");
    platform::set_fixed_now(kNow);
    caddock::vcSetReviewNoteBookFlag(0);
    return made;
}

// Tags of `count` words with the given degrees first, the rest 0.
inline std::vector<caddock::WordTag> Degrees(int count, std::initializer_list<int> first = {}) {
    std::vector<caddock::WordTag> tags(static_cast<std::size_t>(count), 0);
    std::size_t i = 0;
    for (int degree : first) tags[i++] = static_cast<caddock::WordTag>(degree);
    return tags;
}

inline std::vector<caddock::PageTag> NewPages(int count) {
    return std::vector<caddock::PageTag>(static_cast<std::size_t>(count));
}

// A book "<id>" of `words` numbered words in bdclib and the learner's records.
inline void WriteBook(const ReviewInstallation& at, const std::string& id, int words,
                      const fixtures::LearnerBook& records, const std::vector<caddock::UnitRecord>& units = {}) {
    fixtures::write_book(at.books.string(), id, fixtures::numbered_words(words), units);
    fixtures::write_learner_book(at.learner.string(), id, records);
}

// The same for a book of `pages` pages none of them learned, its first words at
// the degrees given and the rest at 0.
inline void WriteBookOfPages(const ReviewInstallation& at, const std::string& id, int words, int pages,
                             std::initializer_list<int> first_degrees = {}) {
    fixtures::LearnerBook records;
    records.tags = Degrees(words, first_degrees);
    records.pages.resize(static_cast<std::size_t>(pages));
    WriteBook(at, id, words, records);
}

// Notebook n of `words` numbered words in the learner's folder, with its tags.
inline void WriteNotebook(const ReviewInstallation& at, int n, int words, const std::vector<caddock::WordTag>& tags) {
    const std::string id = "note" + std::to_string(n);
    fixtures::write_book(at.learner.string(), id, fixtures::numbered_words(words));
    fixtures::LearnerBook records;
    records.tags = tags;
    fixtures::write_learner_book(at.learner.string(), id, records);
    fs::remove(at.learner / (id + ".pag"));
}

inline review::ReviewSetup FirstLearning(const std::string& book) {
    review::ReviewSetup setup;
    setup.book = book;
    setup.title = Gbk("四级词汇");
    setup.first_learning = -1;
    return setup;
}

inline review::ReviewSetup PageReview(const std::string& book, std::vector<std::int32_t> pages) {
    review::ReviewSetup setup;
    setup.book = book;
    setup.title = Gbk("四级词汇");
    setup.chosen_pages = std::move(pages);
    return setup;
}

inline review::ReviewSetup NotebookStudy(int n, bool mistakes = false) {
    review::ReviewSetup setup;
    setup.book = "note" + std::to_string(n);
    setup.title = Gbk("笔记本");
    setup.notebook = -1;
    setup.notebook_no = n;
    setup.reviewing_mistakes = mistakes ? -1 : 0;
    caddock::vcSetReviewNoteBookFlag(-1);
    return setup;
}
