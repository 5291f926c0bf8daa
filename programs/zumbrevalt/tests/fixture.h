// A small installation for the quiz's tests: the books "3b1" (6 words), "3b12"
// (3 words) and "zj1" (4 words), and the learner "tom" with his folder (made
// current) and his tags of each book; the clock fixed at 2026-03-02 15:59.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>

#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/retests.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/clock/clock.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "programs/common/tests/learner_installation.h"
#include "programs/zumbrevalt/messages.h"
#include "programs/zumbrevalt/quiz_state.h"
#include "test-support/qt/application.h"
#include "window-kit/skin_root.h"

namespace fs = std::filesystem;
namespace fixtures = caddock::fixtures;

using qt_test::Application;

inline std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

using learner_installation::WriteBytes;

inline platform::LocalDateTime At(int day, int hour, int minute) {
    platform::LocalDateTime t;
    t.year = 2026;
    t.month = 3;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    return t;
}
inline int DayOf(int day) { return platform::day_serial(2026, 3, day); }
// The day as a record's name begins with it.
inline std::string DayText(int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%08d", DayOf(day));
    return text;
}

using QuizInstallation = learner_installation::Installation;

inline QuizInstallation MakeQuizInstallation(const std::string& name) {
    const QuizInstallation made = learner_installation::FreshFolders(name);
    const std::pair<const char*, int> books[] = {{"3b1", 6}, {"3b12", 3}, {"zj1", 4}};
    for (const auto& [id, words] : books) {
        fixtures::write_book(made.books.string(), id, fixtures::numbered_words(words));
        fixtures::LearnerBook records;
        records.tags.assign(static_cast<std::size_t>(words), 0);
        fixtures::write_learner_book(made.learner.string(), id, records);
    }
    learner_installation::RegisterTom(made, "3b1");
    comInterface::SetCaptionTexts(ZbMessages::kNormalCaption, ZbMessages::kDialogCaption);
    platform::set_fixed_now(At(2, 15, 59));
    caddock::vcSetReviewNoteBookFlag(0);  // an estimate's test studies its sample like a book
    Quiz() = QuizState{};
    Quiz().AppPath = made.root.string();
    Quiz().LearnerName = "tom";
    Quiz().UserFolder = "tom.kvr";
    return made;
}

// The learner's re-test records, by file name.
inline std::vector<std::string> RecordFiles(const QuizInstallation& made) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(made.learner))
        if (entry.path().extension() == ".tes") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<std::int32_t> RecordWords(const QuizInstallation& made, const std::string& name) {
    std::ifstream in(made.learner / name, std::ios::binary);
    std::vector<std::int32_t> words;
    std::int32_t w;
    while (in.read(reinterpret_cast<char*>(&w), sizeof w)) words.push_back(w);
    return words;
}

// A record of `book` written at (day, hour, minute) as caddock writes it.
inline void WriteRecord(const char* book, const char* title_utf8, int day, int hour, int minute,
                        std::vector<std::int32_t> words) {
    ASSERT_EQ(caddock::vcWriteTestTask(book, Gbk(title_utf8), DayOf(day), hour, minute, words,
                                       static_cast<int>(words.size())),
              0);
}
