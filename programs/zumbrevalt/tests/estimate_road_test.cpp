// The road from the main window's vocabulary button to the estimate, on the
// demo fixture installation: the button runs the quiz program (a stub that
// records where and how it was started), and the quiz program, run in this
// process with what the stub recorded, asks its round, shows the estimate and
// leaves no sample behind.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "demo/installation.h"
#include "platform/notify/recorder.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/neighbour_windows.h"
#include "programs/zumbrevalt/estimate.h"
#include "programs/zumbrevalt/quiz_main.h"
#include "programs/zumbrevalt/select_qt_num_form.h"
#include "programs/zumbrevalt/tests/fixture.h"
#include "programs/zumbrevalt/think_form.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/radio_group.h"

namespace {

// A program that writes its folder and its arguments, one a line, beside itself.
void WriteStubProgram(const fs::path& path) {
    WriteBytes(path,
               "#!/bin/sh\n"
               "{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.args.tmp\" && mv \"$0.args.tmp\" "
               "\"$0.args\"\n");
    fs::permissions(path, fs::perms::owner_all);
}

std::vector<std::string> Recorded(const fs::path& program) {
    std::ifstream in(program.string() + ".args");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(EstimateRoad, TheMainWindowsVocabularyButtonEndsInTheEstimate) {
    Application();
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    const fs::path root = fs::path(std::getenv("HOME")) / "installations" / "road";
    std::string error;
    ASSERT_TRUE(demo::build_fixture_installation(root.string(), 40, skin ? skin : "", error)) << error;
    setenv("KALVO_HOME", root.c_str(), 1);
    const fs::path learner = root / "ann.KVR";
    fs::create_directories(learner);
    fs::current_path(learner);
    ProgramSettings::Save("kalvo7", "User", "name", "ann");
    KalvoGlobals::AppPath = root.string();
    KalvoGlobals::UserFolder = "ann.KVR";
    KalvoGlobals::LearnerName = "ann";
    cmKalvoCommon::SetUserFolder("ann.KVR");
    Neighbours() = NeighbourWindows{};
    WriteStubProgram(root / "zumbrevalt");

    // The button: the quiz program with "Evaluate", from the installation folder.
    {
        auto* main = new MainForm();
        main->show();
        EXPECT_TRUE(window_kit::dispatchClick(main, "btEvaluate"));
        EXPECT_TRUE(main->isVisible()) << "back after the quiz program";
        main->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const std::vector<std::string> recorded = Recorded(root / "zumbrevalt");
    ASSERT_EQ(recorded, (std::vector<std::string>{fs::canonical(root).string(), "Evaluate"}));

    // The quiz program as started there.
    fs::current_path(recorded[0]);
    platform::NoticeRecorder recorder;
    const KalvoTestMain::StartResult start = KalvoTestMain::Main({recorded[1]});
    ASSERT_TRUE(start.ready);
    ASSERT_EQ(Quiz().QuizMode, QuizModes::Estimate);
    recorder.notices.clear();  // the start's own (no sound card here)
    qt_test::WhenModal<SelectQtNumForm>([](SelectQtNumForm* dialog) {
        dialog->Options().SelectButton("20");
        dialog->btOk_click();
    });
    bool unloaded = false;
    std::unique_ptr<ThinkForm> quiz = VocabularyEstimate::Start([&unloaded] { unloaded = true; });
    ASSERT_NE(quiz, nullptr);
    const int pool = Quiz().PoolSize;
    EXPECT_GT(pool, 0);
    EXPECT_TRUE(fs::exists(learner / "note50.lib"));
    int asked = 0;
    while (!unloaded && asked < 100) {
        QTest::keyClick(quiz.get(), asked < 10 ? Qt::Key_F : Qt::Key_D);
        ++asked;
        quiz->WaitTimer().stop();
        quiz->timerWait_Timer();
    }
    const int questions = std::min(20, pool);
    EXPECT_EQ(asked, questions);
    const long long expected = static_cast<long long>((questions - 10) / static_cast<double>(questions) * pool);
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, std::string(ZbMessages::kEstimateHead) + std::to_string(expected));
    for (const char* name : {"note50", "note50.lib", "note50.tag"})
        EXPECT_FALSE(fs::exists(learner / name)) << name;
    quiz.reset();
    KalvoTestMain::InstanceRegistration.reset();
    KalvoTestMain::RemovePronFont();
    caddock::vcSetReviewNoteBookFlag(0);
}

}  // namespace
