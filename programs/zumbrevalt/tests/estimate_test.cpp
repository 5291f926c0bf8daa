// The vocabulary-size estimate: the estimate's arithmetic, and the whole flow
// (the question-count dialog, the sample drawn from a pool of 20,000 words,
// one round of the quiz window, the estimate) with its ends: Cancel, no pool,
// a sample that cannot be read, and the sample never left behind.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "common/dictwriter/dictwriter.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "platform/notify/recorder.h"
#include "programs/zumbrevalt/estimate.h"
#include "programs/zumbrevalt/select_qt_num_form.h"
#include "programs/zumbrevalt/tests/fixture.h"
#include "programs/zumbrevalt/think_form.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/radio_group.h"

namespace {

TEST(Estimate, TheShareKnownTimesThePoolQuotientFirst) {
    struct Case {
        int asked, missed, pool;
        std::optional<long long> size;
    };
    const Case cases[] = {
        {20, 0, 20000, 20000},
        {20, 20, 20000, 0},
        {50, 10, 20000, 16000},
        {50, 17, 20000, 13200},
        {100, 31, 20000, 13799},  // 0.69 x 20000 is 13799.999999999998
        {0, 0, 20000, std::nullopt},  // an empty sample estimates nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(VocabularyEstimate::VocabularySize(c.asked, c.missed, c.pool), c.size) << c.asked << " " << c.missed;
}

const fs::path& PoolOf20000() {
    static const fs::path pool = [] {
        const fs::path path = fs::path(std::getenv("HOME")) / "pool20000.idx";
        std::vector<dictwriter::MeanEntry> entries;
        for (int i = 0; i < 20000; ++i) {
            char word[16];
            std::snprintf(word, sizeof word, "pool%05d", i);
            entries.push_back({word, "[pu:l]", "n.\xB3\xD8 " + std::to_string(i)});
        }
        std::string error;
        EXPECT_TRUE(dictwriter::write_meaning_library(path.string(), std::move(entries), error)) << error;
        return path;
    }();
    return pool;
}

void InstallPool(const QuizInstallation& made) {
    fs::create_directories(made.root / "dictlib");
    fs::copy_file(PoolOf20000(), made.root / "dictlib" / "wm20000.idx", fs::copy_options::overwrite_existing);
}

bool SampleLeft(const QuizInstallation& made) {
    for (const char* name : {"note50", "note50.lib", "note50.tag"})
        if (fs::exists(made.learner / name)) return true;
    return false;
}

struct EstimateRun {
    bool quizzed = false;
    int asked = 0;
    int sample_words = 0;
    std::vector<std::string> notices;
};

// The estimate as the program runs it: `option` chosen in the dialog (none:
// Cancel), then the first `missed` words answered not known, the rest known.
EstimateRun RunEstimate(const char* option, int missed) {
    QuizState& q = Quiz();
    q.QuizMode = QuizModes::Estimate;
    q.CurBook = "note50";
    q.CurBookTitle = ZbMessages::kEstimateTitle;
    EstimateRun run;
    platform::NoticeRecorder recorder;
    qt_test::WhenModal<SelectQtNumForm>([option](SelectQtNumForm* dialog) {
        EXPECT_EQ(dialog->Options().GetSelectedTag(), "50") << "50 at first";
        if (!option) {
            dialog->btCancel_click();
            return;
        }
        dialog->Options().SelectButton(option);
        dialog->btOk_click();
    });
    bool unloaded = false;
    std::unique_ptr<ThinkForm> quiz = VocabularyEstimate::Start([&unloaded] { unloaded = true; });
    run.quizzed = quiz != nullptr;
    if (quiz) {
        run.sample_words = caddock::vcGetNotebookWordNum("note50");
        while (!unloaded && run.asked < 1000) {
            QTest::keyClick(quiz.get(), run.asked < missed ? Qt::Key_F : Qt::Key_D);
            ++run.asked;
            quiz->WaitTimer().stop();
            quiz->timerWait_Timer();
        }
    }
    for (const platform::Notice& notice : recorder.notices) run.notices.push_back(notice.text);
    return run;
}

TEST(Estimate, OneRoundOfTheChosenCountGivesTheEstimateAndLeavesNoSample) {
    Application();
    struct Case {
        const char* option;
        int missed;
        const char* estimate;
    };
    const Case cases[] = {
        {"20", 0, "20000"},
        {"20", 20, "0"},
        {"50", 17, "13200"},
        {"100", 31, "13799"},
    };
    for (const Case& c : cases) {
        const QuizInstallation made = MakeQuizInstallation("estimate-flow");
        InstallPool(made);
        // A sample left by an earlier run, of a hundred words: it goes first.
        Quiz().QuizMode = QuizModes::Estimate;
        for (int i = 0; i < 100; ++i) caddock::vcFullAppendNotebook("note50", "old" + std::to_string(i), "n.", "[]");
        ASSERT_EQ(caddock::vcGetNotebookWordNum("note50"), 100);
        const EstimateRun run = RunEstimate(c.option, c.missed);
        ASSERT_TRUE(run.quizzed) << c.option;
        EXPECT_EQ(run.sample_words, std::atoi(c.option)) << c.option << ": only the new sample";
        EXPECT_EQ(run.asked, std::atoi(c.option)) << "one round";
        EXPECT_EQ(run.notices, std::vector<std::string>{std::string(ZbMessages::kEstimateHead) + c.estimate}) << c.option;
        EXPECT_EQ(Quiz().PoolSize, 20000);
        EXPECT_FALSE(SampleLeft(made)) << c.option;
        EXPECT_TRUE(RecordFiles(made).empty()) << "the estimate records nothing";
    }
}

TEST(Estimate, ItsEndsWithoutAnEstimate) {
    Application();
    {
        // Cancel: quietly, before anything is drawn.
        const QuizInstallation made = MakeQuizInstallation("estimate-cancel");
        InstallPool(made);
        const EstimateRun run = RunEstimate(nullptr, 0);
        EXPECT_FALSE(run.quizzed);
        EXPECT_TRUE(run.notices.empty());
        EXPECT_EQ(Quiz().DueWordCount, 0);
        EXPECT_FALSE(SampleLeft(made));
    }
    {
        // No pool: its message, and an old sample is gone all the same.
        const QuizInstallation made = MakeQuizInstallation("estimate-no-pool");
        WriteBytes(made.learner / "note50.lib", "$old[]n.$");
        const EstimateRun run = RunEstimate("20", 0);
        EXPECT_FALSE(run.quizzed);
        EXPECT_EQ(run.notices, std::vector<std::string>{std::string(ZbMessages::kNoPool)});
        EXPECT_FALSE(SampleLeft(made));
    }
    {
        // A sample whose tags cannot be read (a folder stands in their place):
        // the tag file's message, no quiz window and no estimate; the rest of the sample goes.
        const QuizInstallation made = MakeQuizInstallation("estimate-no-tags");
        InstallPool(made);
        fs::create_directories(made.learner / "note50.tag");
        const EstimateRun run = RunEstimate("20", 0);
        EXPECT_FALSE(run.quizzed);
        for (const std::string& notice : run.notices)
            EXPECT_EQ(notice.find(ZbMessages::kEstimateHead), std::string::npos) << "no estimate";
        EXPECT_FALSE(fs::exists(made.learner / "note50"));
        EXPECT_FALSE(fs::exists(made.learner / "note50.lib"));
        fs::remove(made.learner / "note50.tag");
    }
}

TEST(Estimate, AStoppedEstimateShowsNothingAndDeletesTheSample) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("estimate-stop");
    InstallPool(made);
    Quiz().QuizMode = QuizModes::Estimate;
    platform::NoticeRecorder recorder;
    qt_test::WhenModal<SelectQtNumForm>([](SelectQtNumForm* dialog) {
        dialog->btOk_click();
    });
    bool unloaded = false;
    std::unique_ptr<ThinkForm> quiz = VocabularyEstimate::Start([&unloaded] { unloaded = true; });
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(Quiz().DueWordCount, 50);
    EXPECT_TRUE(SampleLeft(made));
    QTest::keyClick(quiz.get(), Qt::Key_E);  // no question in the estimate
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(recorder.notices.empty());
    EXPECT_FALSE(SampleLeft(made));
}

}  // namespace
