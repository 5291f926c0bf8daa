// What the strip window's tests share: ending the title phase, the strip over
// the fixture book, and the strip over a small demo installation.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QString>

#include "demo/installation.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/settings/settings.h"
#include "programs/common/detail.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/strip_engine.h"
#include "programs/orvenda/tests/fixture.h"

inline void EndTitle(OvBrowseForm& form) {
    for (int i = 0; i < StripEngine::kTitleTicks; ++i) form.Engine().TitleTick();
}

// The fixture installation `name` with the book "1b0" open by group, silent;
// the detail dictionaries open and the learner's folder current.
inline void OpenFixtureStrip(StripInstallation& made, const std::string& name) {
    made = MakeStripInstallation(name);
    LoadFixtureBook("1b0", "四级词汇");
    StripState& s = Strip();
    s.StartupMode = "ByGroup";
    s.AudioReady = 0;
    ASSERT_NE(caddock::vcOpenBookLib("1b0"), -1);
    fs::current_path(made.root);
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    fs::current_path(made.learner);
}

// The strip loaded on that installation, slow enough never to move on by itself,
// its title over.
class LoadedStrip : public ::testing::Test {
protected:
    explicit LoadedStrip(std::string name) : name_(std::move(name)) {}
    void SetUp() override {
        Application();
        ASSERT_NO_FATAL_FAILURE(OpenFixtureStrip(made_, name_));
        Strip().StayTime = 60000;
        form_ = std::make_unique<OvBrowseForm>();
        ASSERT_TRUE(form_->Form_Load());
        form_->show();
        EndTitle(*form_);
        ASSERT_EQ(Strip().CurPos, 0);
    }
    void TearDown() override {
        form_.reset();
        Detail::CloseDetailDictionaries();
    }
    StripInstallation made_;
    std::unique_ptr<OvBrowseForm> form_;

private:
    std::string name_;
};

// The demo builder's installation of 40 words as "installations/<name>" in the
// test's home, the learner "ann" on its book "1b0" (word w at degree w % 6),
// the strip's state on that book by group and silent, the book open, the
// detail dictionaries open, the learner's folder current and the phonetic
// face added as the start adds it (`face`, or -1).
inline void OpenDemoStrip(const std::string& name, int& face) {
    face = -1;
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    ASSERT_NE(skin, nullptr) << "KALVO_DEFAULT_SKIN_DIR is not set";
    const fs::path root = fs::path(std::getenv("HOME")) / "installations" / name;
    std::string error;
    ASSERT_TRUE(demo::build_fixture_installation(root.string(), 40, skin, error)) << error;
    setenv("KALVO_HOME", root.c_str(), 1);
    fs::current_path(root);
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    fs::create_directories(root / "ann.kvr");
    fs::current_path(root / "ann.kvr");
    const int words = caddock::vcOpenBookIdxAndReturnNum("1b0");
    caddock::vcCloseBookIdx();
    ASSERT_GT(words, 0);
    fixtures::LearnerBook records;
    for (int w = 0; w < words; ++w) records.tags.push_back(static_cast<caddock::WordTag>(w % 6));
    ASSERT_TRUE(fixtures::write_learner_book((root / "ann.kvr").string(), "1b0", records));
    platform::settings::remove_section(StripSettings::kApplication, StripSettings::kSection);
    Strip() = StripState{};
    StripState& s = Strip();
    s.UserFolder = "ann.kvr";
    s.CurBook = "1b0";
    s.CurBookTitle = Gbk("四级词汇");
    s.GroupWordCount = 35;
    s.StartupMode = "ByGroup";
    s.AudioReady = 0;
    ASSERT_NE(caddock::vcOpenBookLib("1b0"), -1);
    if (const char* fonts = std::getenv("KALVO_FONTS_DIR"))
        face = QFontDatabase::addApplicationFont(QString::fromStdString((fs::path(fonts) / "qvxlunprn.ttf").string()));
    EXPECT_GE(face, 0);
}
