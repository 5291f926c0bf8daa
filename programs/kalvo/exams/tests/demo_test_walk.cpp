// A learner on the demo installation sets up a test of a learned book with the
// real selector (the due pages), answers the first page right, finishes and
// reads the results. Pictures: "demo/*.png" under the test's home.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "platform/settings/settings.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "test-support/qt/application.h"
#include "programs/kalvo/exams/exam_forms.h"
#include "programs/kalvo/plan/plan_openers.h"
#include "test-support/learner/demo_learner.h"
#include "window-kit/control_identity.h"

namespace {

namespace fs = std::filesystem;
namespace T = KalvoTestMain;

TEST(ExamDemo, ALearnerTakesATestOfALearnedBook) {
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    if (!skin) GTEST_SKIP() << "KALVO_DEFAULT_SKIN_DIR is not set";
    qt_test::Application();
    // HOME must be set, as a path cannot be made from a null pointer.
    const fs::path home = std::getenv("HOME");
    const fs::path pictures = home / "demo";
    fs::create_directories(pictures);
    // A fatal assertion inside the helper leaves just the helper; this wrapper makes it end the
    // test as well, so the walk does not go on without a learner.
    ASSERT_NO_FATAL_FAILURE(test_learner::OpenLearnerWithDuePages(skin, home));
    KalvoGlobals::TestKind = 1;

    {
        TestMainForm setup(KalvoPlan::RunSelector);
        ASSERT_TRUE(setup.Ready());
        // Begin refuses a range of 7 words as too few, so the due pages must give more than that
        // for the set-up to be accepted below.
        EXPECT_GT(T::QuestionCount, 7);
        EXPECT_LE(T::QuestionCount, 42);
        setup.show();
        EXPECT_TRUE(setup.grab().save(QString::fromStdString((pictures / "TestMainForm.png").string())));
        setup.btBegin_Click();
        ASSERT_EQ(setup.result(), QDialog::Accepted);
    }
    // The expected summary further down is worked out from this copy.
    const int questions = T::QuestionCount;
    QPointer<eTestForm> test = eTestForm::Load();
    ASSERT_TRUE(test);
    test->show();
    // The page has four questions with four boxes each, so box i belongs to answer i / 4: box 6 is
    // the third choice of question 1. Choosing a box only where its offset is the asked one
    // answers all four questions right.
    for (int i = 0; i < 16; ++i)
        if (T::PageChoices[static_cast<std::size_t>(i)] == T::Answers[static_cast<std::size_t>(i / 4)].asked)
            test->ChooseBox(i);
    EXPECT_TRUE(test->grab().save(QString::fromStdString((pictures / "eTestForm.png").string())));
    test->btDone_click();
    ResultForm* results = nullptr;
    // btDone_click does not hand back the window it opens, so the results are looked up among the
    // application's top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<ResultForm*>(window)) results = r;
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->Right(), 4);
    // The score is 4 * 100 / questions in whole numbers: with 35 questions, 400 / 35 shows as 11.
    EXPECT_EQ(results->Summary(), QString::fromUtf8("共 %1 题 |  答对 4 题 |  分 数 :%2")
                                      .arg(questions)
                                      .arg(400 / questions));
    EXPECT_TRUE(results->grab().save(QString::fromStdString((pictures / "ResultForm.png").string())));
    results->btEnd_click();
    // Lets the work queued by ending the results run before the test leaves.
    QApplication::processEvents();
    fs::current_path(home);
}

}  // namespace
