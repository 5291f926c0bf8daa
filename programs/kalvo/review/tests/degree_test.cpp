// The degree range panel: its flags and count lines as a table over a fake
// SelectWords, and the panel over a review window (the temporary range reset,
// a range without words that blocks every way of closing, the delayed close).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QtTest/QTest>

#include "programs/common/message_box_form.h"
#include "programs/kalvo/review/degree_form.h"
#include "programs/kalvo/review/degree_panel.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"

namespace {

namespace M = ReviewMessages;
using Outcome = review::DegreePanel::Outcome;

// Expected texts are typed in UTF-8 here, while the panel's CountLine gives GBK bytes, so the
// literals are converted before the comparison.
std::string Line(const char* utf8) { return Gbk(utf8); }

TEST(DegreePanel, RangesFlagsAndCountLines) {
    // The fake keeps each filter it is handed, so a test can read the last one with back() and
    // tell from the size whether a call came through. It captures `answer` by reference: assigning
    // it sets what the next selection returns.
    std::vector<review::DegreeFilter> asked;
    int answer = 0;
    const review::DegreePanel::SelectWordsFn select = [&](const review::DegreeFilter& f) {
        asked.push_back(f);
        return answer;
    };
    review::DegreePanel panel;
    // The four numbers are the main range 1 to 4, then the temporary range 2 to 3. The count of 12
    // is the caller's; Init gets no selection function to ask.
    panel.Init({1, 4, 2, 3}, 12);
    EXPECT_EQ(panel.CountLine(), Line("共有12个词在范围内"));

    answer = 5;
    EXPECT_EQ(panel.TmpRangeChosen(1, 2, select), Outcome::Filtered);
    EXPECT_EQ(asked.back().min_degree, 1) << "a temporary range keeps the main range";
    EXPECT_EQ(asked.back().max_degree, 4);
    EXPECT_EQ(panel.CountLine(), Line("共有5单词在范围内"));
    EXPECT_EQ(panel.MainRangeChosen(2, 5, select), Outcome::Filtered);
    EXPECT_EQ(asked.back().min_tmp, 0) << "a main range resets the temporary one";
    EXPECT_EQ(asked.back().max_tmp, 5);
    EXPECT_TRUE(panel.CanClose());

    // Zero and a negative answer both mean no words: the count line changes and closing stays
    // blocked until a later filter finds some.
    for (int none : {0, -1}) {
        answer = none;
        EXPECT_EQ(panel.MainRangeChosen(4, 2, select), Outcome::NoWords);
        EXPECT_EQ(panel.CountLine(), Line("没有单词在范围内"));
        EXPECT_FALSE(panel.CanClose());
    }
    // While the panel is busy a chosen range must not reach the selection at all, so the number of
    // recorded calls is compared as well as the outcome.
    panel.SetBusy(true);
    const std::size_t calls = asked.size();
    EXPECT_EQ(panel.MainRangeChosen(0, 5, select), Outcome::Ignored);
    EXPECT_EQ(asked.size(), calls);
    panel.SetBusy(false);
    answer = 3;
    EXPECT_EQ(panel.TmpRangeChosen(0, 5, select), Outcome::Filtered);
    EXPECT_TRUE(panel.CanClose());
}

// Fourteen words on two pages, with main degrees that let a range pick a known number of them.
// Auto-hide is stored as off, since otherwise a filter with words would start the delayed close in
// the middle of a test.
struct DegreeWindow : ::testing::Test {
    ReviewInstallation at = MakeReviewInstallation("degree");
    void SetUp() override {
        WriteBookOfPages(at, "1b0", 14, 2, {0, 1, 2, 3, 4, 5, 3, 3});
        StudyBook("1b0", 0, {0, 1});
        cmKalvoCommon::SaveUserSetting("DegreeAutoHide", "0");
    }
};

TEST_F(DegreeWindow, ANewMainRangeResetsTheTemporaryOneAndAnEmptyRangeBlocksClosing) {
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    // This gives the temporary range something to find: a temporary minimum of 1 then leaves
    // exactly this word out of the 14.
    review->Session().StepTmpDegree(0, true);  // word 0: temporary degree 1
    auto panel = std::make_unique<DegreeForm>(*review.form);
    panel->Init(review->Session().Filter(), review->Session().ReviewWordCount());
    panel->show();
    EXPECT_EQ(panel->CountLine(), QString::fromUtf8("共有14个词在范围内"));

    // A row's index is the degree itself, and changing it from code filters at once, as a choice
    // by the learner does.
    panel->ListBox(DegreeForm::kTmpMin)->setCurrentIndex(1);
    EXPECT_EQ(review->Session().ReviewWordCount(), 1);
    EXPECT_EQ(panel->CountLine(), QString::fromUtf8("共有1单词在范围内"));
    EXPECT_EQ(review->CurWordText(), "word00000");
    // The reset matters for the count: word 0, the one with a temporary degree, has main degree 0,
    // so a temporary minimum left at 1 would leave nothing from degree 3 up.
    panel->ListBox(DegreeForm::kDegreeMin)->setCurrentIndex(3);
    EXPECT_EQ(panel->ListBox(DegreeForm::kTmpMin)->currentIndex(), 0);
    EXPECT_EQ(panel->ListBox(DegreeForm::kTmpMax)->currentIndex(), 5);
    EXPECT_EQ(review->Session().ReviewWordCount(), 5);  // degrees 3, 4, 5, 3, 3
    EXPECT_EQ(review->Session().Filter().min_degree, 3);

    // 4 to 2: no word; the window keeps its page and the panel cannot be closed.
    const std::string shown = review->CurWordText();
    panel->ListBox(DegreeForm::kDegreeMax)->setCurrentIndex(2);
    panel->ListBox(DegreeForm::kDegreeMin)->setCurrentIndex(4);
    EXPECT_EQ(panel->CountLine(), QString::fromUtf8("没有单词在范围内"));
    EXPECT_EQ(review->CurWordText(), shown);
    std::vector<QString> boxes;
    // A box without the expected label adds an empty text, so it still counts as a box but fails
    // the comparison below.
    const auto answer_box = [&boxes](QWidget* modal) {
        auto* text = qobject_cast<QLabel*>(window_kit::controlByIndex(modal, "lbMsg", 0));
        boxes.push_back(text ? text->text() : QString());
        static_cast<lgMsgBoxForm*>(modal)->btOk_click();
    };
    // The answer is armed before each attempt, because the attempt does not return until its box
    // is answered. The button, Escape and the window's own close are tried in turn.
    WhenModal(answer_box);
    panel->btClose_click();
    WhenModal(answer_box);
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    WhenModal(answer_box);
    panel->close();
    // An attempt that closed the panel without a message would leave fewer than three texts here.
    ASSERT_EQ(boxes.size(), 3u);
    for (const QString& text : boxes)
        EXPECT_EQ(text, QString::fromStdString(platform::gbk_to_utf8(M::kCannotCloseEmpty)));
    EXPECT_TRUE(panel->isVisible());
    // Nothing acts on the rows the window still shows.
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(review->CurWordText(), shown);

    // The maximum is still 2, so the range becomes 0 to 2, which has words again and lifts the
    // block.
    panel->ListBox(DegreeForm::kDegreeMin)->setCurrentIndex(0);
    EXPECT_TRUE(panel->Panel().CanClose());
    panel->btClose_click();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(DegreeWindow, AutoHideIsSavedAtEachToggleAndClosesThePanelAfterAFilterWithWords) {
    OpenReview review;
    // Declared after the review, the panel is destroyed before the window it was built over.
    DegreeForm panel(*review.form);
    panel.Init(review->Session().Filter(), review->Session().ReviewWordCount());
    panel.show();
    EXPECT_FALSE(panel.AutoHideTicked());
    panel.ToggleAutoHide();
    // The setting is written by the toggle itself, before the panel closes: "-1" for ticked, "0"
    // for not.
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("DegreeAutoHide", ""), "-1");
    // A range without words keeps the panel open.
    panel.ListBox(DegreeForm::kTmpMin)->setCurrentIndex(4);
    EXPECT_FALSE(panel.CloseTimer().isActive());
    // The wait is longer than the 100 ms delay, so a close started by mistake would show here.
    QTest::qWait(150);
    EXPECT_TRUE(panel.isVisible());
    // One with words closes it about 100 ms later.
    panel.ListBox(DegreeForm::kTmpMin)->setCurrentIndex(0);
    EXPECT_TRUE(panel.CloseTimer().isActive());
    EXPECT_EQ(panel.CloseTimer().interval(), 100);
    EXPECT_TRUE(panel.isVisible());
    // Waits in steps of 20 ms, at most about a second, and stops once the panel is gone, so a slow
    // machine does not fail the test.
    for (int i = 0; i < 50 && panel.isVisible(); ++i) QTest::qWait(20);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.result(), QDialog::Accepted);
    panel.ToggleAutoHide();
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("DegreeAutoHide", ""), "0");
    // The next panel starts ticked from any number but 0.
    cmKalvoCommon::SaveUserSetting("DegreeAutoHide", "1");
    // The tick is read when the form is built; neither Init nor show is needed for it.
    EXPECT_TRUE(DegreeForm(*review.form).AutoHideTicked());
}

}  // namespace
