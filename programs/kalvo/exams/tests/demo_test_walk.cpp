// A learner on the demo installation sets up a test of a learned book with the
// real selector (the due pages), answers the first page right, finishes and
// reads the results. Pictures: "demo/*.png" under the test's home.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "demo/installation.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/exams/exam_forms.h"
#include "programs/kalvo/plan/plan_openers.h"
#include "window-kit/control_identity.h"
#include "window-kit/skin_root.h"

namespace {

namespace fs = std::filesystem;
namespace T = KalvoTestMain;

QApplication& Application() {
    static int argc = 1;
    static char name[] = "kalvo_exams_demo_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

TEST(ExamDemo, ALearnerTakesATestOfALearnedBook) {
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    if (!skin) GTEST_SKIP() << "KALVO_DEFAULT_SKIN_DIR is not set";
    Application();
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "installations" / "demo";
    const fs::path pictures = home / "demo";
    fs::create_directories(pictures);
    std::string error;
    ASSERT_TRUE(demo::build_fixture_installation(root.string(), 120, skin, error)) << error;
    setenv("KALVO_HOME", root.c_str(), 1);
    KalvoGlobals::AppPath = root.string();
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    fs::create_directories(root / "ann.KVR");
    fs::current_path(root / "ann.KVR");
    KalvoGlobals::UserFolder = "ann.KVR";
    cmKalvoCommon::SetUserFolder("ann.KVR");

    // Pages 0 to 5 learned over the last days and never reviewed: all due.
    const int pages = caddock::vcGetBookPageNumAndOpenPageFile("1b0");
    caddock::vcClosePageTagFile();
    ASSERT_GT(pages, 6);
    const caddock::DaySerial today = platform::today_serial();
    caddock::fixtures::LearnerBook records;
    records.pages.assign(static_cast<std::size_t>(pages), caddock::PageTag{});
    for (int page = 0; page < 6; ++page)
        records.pages[static_cast<std::size_t>(page)] = caddock::fixtures::learned_page(today - 6 + page);
    records.resume_page = 6;
    ASSERT_TRUE(caddock::fixtures::write_learner_book((root / "ann.KVR").string(), "1b0", records));
    KalvoGlobals::CurBook = "1b0";
    KalvoGlobals::CurBookTitle = "1b0";
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::BookHasUnits = 0;
    KalvoGlobals::TestKind = 1;

    {
        TestMainForm setup(KalvoPlan::RunSelector);
        ASSERT_TRUE(setup.Ready());
        EXPECT_GT(T::QuestionCount, 7);
        EXPECT_LE(T::QuestionCount, 42);
        setup.show();
        EXPECT_TRUE(setup.grab().save(QString::fromStdString((pictures / "TestMainForm.png").string())));
        setup.btBegin_Click();
        ASSERT_EQ(setup.result(), QDialog::Accepted);
    }
    const int questions = T::QuestionCount;
    QPointer<eTestForm> test = eTestForm::Load();
    ASSERT_TRUE(test);
    test->show();
    for (int i = 0; i < 16; ++i)
        if (T::PageChoices[static_cast<std::size_t>(i)] == T::Answers[static_cast<std::size_t>(i / 4)].asked)
            test->ChooseBox(i);
    EXPECT_TRUE(test->grab().save(QString::fromStdString((pictures / "eTestForm.png").string())));
    test->btDone_click();
    ResultForm* results = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<ResultForm*>(window)) results = r;
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->Right(), 4);
    EXPECT_EQ(results->Summary(), QString::fromUtf8("共 %1 题 |  答对 4 题 |  分 数 :%2")
                                      .arg(questions)
                                      .arg(400 / questions));
    EXPECT_TRUE(results->grab().save(QString::fromStdString((pictures / "ResultForm.png").string())));
    results->btEnd_click();
    QApplication::processEvents();
    fs::current_path(home);
}

}  // namespace
