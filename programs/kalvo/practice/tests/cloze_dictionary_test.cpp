// The cloze's sentences from real detail dictionaries: an installation built
// by the demo builder from a few ECDICT rows (with one expression added) and
// WordNet lines, whose example sentences give the cloze each of its kinds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "demo/installation.h"
#include "programs/common/detail.h"
#include "programs/kalvo/practice/drill_links.h"

namespace {

namespace fs = std::filesystem;
using practice::ClozeKind;

class ClozeDictionary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path data = fs::path(KALVO_DEMO_TEST_DATA);
        const fs::path home = fs::path(std::getenv("HOME"));
        const fs::path csv = home / "ecdict.csv";
        {
            std::ifstream in(data / "ecdict.csv", std::ios::binary);
            std::ofstream out(csv, std::ios::binary);
            out << std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            out << "go well,,v. turn out well,\"v. 进展顺利\",,,,cet4,800,820,,,\n";  // both its words are in the fixture
        }
        demo::BuildOptions options;
        options.target = (home / "installation").string();
        options.ecdict_csv = csv.string();
        options.wordnet = (data / "wordnet").string();
        options.tone_sounds = true;
        std::error_code ignored;
        fs::remove_all(options.target, ignored);
        demo::BuildSummary summary;
        built_ = demo::build_installation(options, summary, error_);
        if (!built_) return;
        // The main program keeps the detail dictionaries open from the
        // installation folder.
        fs::current_path(options.target);
        opened_ = Detail::OpenDetailDictionaries() == 0;
    }
    static void TearDownTestSuite() {
        if (opened_) Detail::CloseDetailDictionaries();
    }
    void SetUp() override {
        ASSERT_TRUE(built_) << error_;
        ASSERT_TRUE(opened_);
    }

    practice::DictionarySentences sentences_;
    static inline bool built_ = false, opened_ = false;
    static inline std::string error_;
};

TEST_F(ClozeDictionary, EachKindFromTheInstalledDictionaries) {
    // A word whose sentences use an inflected form: the form is the answer and
    // one run of blanks stands where it stood.
    for (int i = 0; i < 4; ++i) {
        const practice::ClozeSentence go = sentences_.Find("go");
        ASSERT_EQ(go.kind, ClozeKind::Sentence);
        EXPECT_EQ(go.found, "went");
        EXPECT_TRUE(go.sentence == "He went home." || go.sentence == "the children went to school every day")
            << go.sentence;
        std::string blanked = go.sentence;
        blanked.replace(blanked.find("went"), 4, "____");
        EXPECT_EQ(go.cloze, blanked);
        EXPECT_EQ(go.translation, "");  // WordNet's sentences come without one
    }
    const practice::ClozeSentence study = sentences_.Find("study");
    ASSERT_EQ(study.kind, ClozeKind::Sentence);
    EXPECT_EQ(study.found, "studies");
    EXPECT_EQ(study.cloze, "She _______ the map");

    // A dictionary word without a sentence is asked from its meaning.
    EXPECT_EQ(sentences_.Find("rabid").kind, ClozeKind::NoForm);
    // So is a word in neither dictionary.
    EXPECT_EQ(sentences_.Find("zzyzx").kind, ClozeKind::NotFound);

    // The expression dictionary holds meanings and no examples: an expression
    // is asked from its meaning, with no sentence to show or play.
    const practice::ClozeSentence go_well = sentences_.Find("go well");
    EXPECT_EQ(go_well.kind, ClozeKind::Expression);
    EXPECT_EQ(go_well.sentence, "");
    EXPECT_EQ(go_well.translation, "");
}

}  // namespace
