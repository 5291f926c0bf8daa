// A small installation for the strip's tests: a catalogue with two classes,
// the books folder with a 23-word page book "1b0" and a 23-word unit book
// "1b1" (units of 10, 10 and 3 words, the last claiming 9), the dictionaries,
// and the learner "tom" registered with his folder, his tags of both books
// (word w at degree w % 3) and the start-up tips turned off.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>

#include "learning-data/fixtures/book_fixture.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/common/settings.h"
#include "programs/common/tests/learner_installation.h"
#include "programs/orvenda/strip_settings.h"
#include "programs/orvenda/strip_state.h"
#include "common/dictwriter/dictwriter.h"
#include "test-support/qt/application.h"
#include "window-kit/skin_root.h"

namespace fs = std::filesystem;
namespace fixtures = caddock::fixtures;

using qt_test::Application;

inline std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

using learner_installation::WriteBytes;

inline constexpr int kFixtureWords = 23;

inline std::vector<caddock::WordTag> FixtureTags(int words) {
    std::vector<caddock::WordTag> tags;
    for (int w = 0; w < words; ++w) tags.push_back(static_cast<caddock::WordTag>(w % 3));
    return tags;
}

using StripInstallation = learner_installation::Installation;

inline StripInstallation MakeStripInstallation(const std::string& name) {
    const StripInstallation made = learner_installation::FreshFolders(name);
    fs::create_directories(made.root / "dictlib");
    WriteBytes(made.root / "bookindex.txt", Gbk("####大学英语\r\n四级词汇\r\n六级词汇\r\n####中学英语\r\n初中英语第一册\r\n"));
    fixtures::write_book(made.books.string(), "1b0", fixtures::numbered_words(kFixtureWords));
    fixtures::write_book(made.books.string(), "1b1", fixtures::numbered_words(kFixtureWords),
                         {fixtures::make_unit("Unit 1", 0, 10), fixtures::make_unit("Unit 2", 10, 10),
                          fixtures::make_unit("Unit 3", 20, 9)});
    for (const char* id : {"1b0", "1b1"}) {
        fixtures::LearnerBook records;
        records.tags = FixtureTags(kFixtureWords);
        fixtures::write_learner_book(made.learner.string(), id, records);
    }
    std::string error;
    dictwriter::WordEntry word;
    word.word = "apple";
    word.sections[0] = "[\xA1\xE6pl] n. \xC6\xBB\xB9\xFB";
    dictwriter::write_word_dictionary((made.root / "dictlib/sorvec.idx").string(),
                                      (made.root / "dictlib/sorvec.lib").string(), {word}, error);
    dictwriter::write_exp_dictionary((made.root / "dictlib/sorvexp.idx").string(),
                                     (made.root / "dictlib/sorvexp.lib").string(),
                                     {{"by heart", "[by heart]\r\n\xB1\xB3\xCA\xEC\r\n", ""}}, error);
    learner_installation::RegisterTom(made, "");
    ProgramSettings::Save("orvenda", "tom.kvr", "HintOrvenda", "0");
    platform::settings::remove_section(StripSettings::kApplication, StripSettings::kSection);
    Strip() = StripState{};
    Strip().UserFolder = "tom.kvr";
    return made;
}

// The strip state on a loaded fixture book.
inline void LoadFixtureBook(const char* id, const char* title_utf8) {
    StripState& s = Strip();
    s.CurBook = id;
    s.CurBookTitle = Gbk(title_utf8);
    s.GroupWordCount = 14;
    ASSERT_EQ(functions::LoadBookTagsAndIndex(), 0);
    ASSERT_EQ(s.BookWordCount, kFixtureWords);
}
