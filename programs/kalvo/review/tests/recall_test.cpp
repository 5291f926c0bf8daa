// The recall modes in the review window offscreen: what is hidden, what each
// click and arrow key uncovers or covers, the buttons a mode swaps and switches
// off, the learned stamps, and a list rebuilt during a mode.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QtTest/QTest>

#include "programs/kalvo/review/degree_form.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "window-kit/interface.h"

namespace {

using Kind = ReviewBox::Kind;
const QColor kBlack(0, 0, 0);

std::vector<bool> HiddenOnPage(ReviewForm* form) {
    std::vector<bool> hidden;
    for (int row = 0; row < review::kRows; ++row)
        hidden.push_back(form->Session().EntryHidden(form->Session().CurPageFirstPos() + row));
    return hidden;
}

bool Shown(ReviewForm* form, const char* tag) { return !form->Interface()->GetButton(tag)->isHidden(); }
bool Enabled(ReviewForm* form, const char* tag) { return form->Interface()->GetButton(tag)->isEnabled(); }

constexpr const char* kOffDuringRecall[] = {"btBrowse", "btSpell", "btListen",    "btContrast",
                                            "btCloze",  "btDelete", "btBatDelete", "btReSort"};

TEST(RecallModes, HiddenWordsUncoverOneByOneAsTheRowsAreWalked) {
    ReviewInstallation at = MakeReviewInstallation("recall-words");
    WriteBookOfPages(at, "1b0", 21, 3);
    StudyBook("1b0", -1);
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    ASSERT_EQ(review->Session().PageTags()[0].status, caddock::PageValues::kStatusNew);
    ASSERT_TRUE(HasPixel(review->Box(Kind::Word, 0), kBlack));

    ASSERT_TRUE(review->btFunction_Click("btThinkWord"));
    // The page on screen counts as studied before any word is uncovered.
    EXPECT_EQ(review->Session().PageTags()[0].status, caddock::PageValues::kStatusLearnedNow);
    EXPECT_EQ(HiddenOnPage(review.form), std::vector<bool>(7, true));
    EXPECT_FALSE(HasPixel(review->Box(Kind::Word, 0), kBlack)) << "a hidden word leaves only its line";
    EXPECT_TRUE(review->Box(Kind::CurWord, 0)->isHidden());
    EXPECT_FALSE(Shown(review.form, "btThinkWord"));
    EXPECT_TRUE(Shown(review.form, "btStopThinkWord"));
    EXPECT_FALSE(Enabled(review.form, "btThinkMean"));
    for (const char* tag : kOffDuringRecall) EXPECT_FALSE(Enabled(review.form, tag)) << tag;
    for (const char* tag : {"btSearch", "btTurnPage", "btFont", "btExit"}) EXPECT_TRUE(Enabled(review.form, tag)) << tag;

    // Down from row 0 uncovers row 1; again uncovers row 2 and leaves row 1 shown.
    Key(review.form, Qt::Key_Down);
    EXPECT_EQ(HiddenOnPage(review.form), (std::vector<bool>{true, false, true, true, true, true, true}));
    Key(review.form, Qt::Key_Down);
    EXPECT_EQ(HiddenOnPage(review.form), (std::vector<bool>{true, false, false, true, true, true, true}));
    EXPECT_TRUE(HasPixel(review->Box(Kind::Word, 2), kBlack));
    // Back up over row 1: a second pass with the keys covers it again.
    Key(review.form, Qt::Key_Up);
    EXPECT_EQ(review->CurRow(), 1);
    EXPECT_EQ(HiddenOnPage(review.form), (std::vector<bool>{true, true, false, true, true, true, true}));
    // A click on a word flips it; a click on another row's meaning flips that row's word.
    QTest::mouseClick(review->Box(Kind::Word, 5), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(review->Box(Kind::Mean, 6), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(HiddenOnPage(review.form), (std::vector<bool>{true, true, false, true, true, false, false}));

    // The next page is stamped as it shows; its selection of row 0 flips nothing.
    Key(review.form, Qt::Key_PageDown);
    EXPECT_EQ(review->Session().PageTags()[1].status, caddock::PageValues::kStatusLearnedNow);
    EXPECT_EQ(HiddenOnPage(review.form), std::vector<bool>(7, true));
    EXPECT_EQ(review->Session().PageTags()[2].status, caddock::PageValues::kStatusNew);

    // The stop shows every entry of every page, the page never visited too.
    ASSERT_TRUE(review->btFunction_Click("btStopThinkWord"));
    EXPECT_EQ(review->Session().RecallMode(), 0);
    for (int position = 0; position < review->Session().ReviewWordCount(); ++position)
        EXPECT_FALSE(review->Session().EntryHidden(position)) << position;
    EXPECT_TRUE(HasPixel(review->Box(Kind::Word, 0), kBlack));
    EXPECT_FALSE(review->Box(Kind::CurWord, 0)->isHidden());
    EXPECT_TRUE(Shown(review.form, "btThinkWord"));
    EXPECT_FALSE(Shown(review.form, "btStopThinkWord"));
    EXPECT_TRUE(Enabled(review.form, "btThinkMean"));
    for (const char* tag : kOffDuringRecall) EXPECT_TRUE(Enabled(review.form, tag)) << tag;
}

TEST(RecallModes, HiddenMeaningsAreNeverCoveredByTheRightButton) {
    ReviewInstallation at = MakeReviewInstallation("recall-meanings");
    WriteBookOfPages(at, "1b0", 14, 2);
    StudyBook("1b0", 0, {0, 1});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    ASSERT_TRUE(review->btFunction_Click("btThinkMean"));
    EXPECT_TRUE(Shown(review.form, "btStopThinkMean"));
    EXPECT_FALSE(Enabled(review.form, "btThinkWord"));
    ReviewBox* meaning = review->Box(Kind::Mean, 3);
    EXPECT_FALSE(HasPixel(meaning, kBlack)) << "a hidden meaning is drawn empty";

    struct Step {
        const char* what;
        Qt::MouseButton button;
        bool hidden_after;
    };
    const Step steps[] = {
        {"a left click on another row selects it and uncovers its meaning", Qt::LeftButton, false},
        {"a right click on a shown meaning covers nothing", Qt::RightButton, false},
        {"a left click on a shown meaning covers it", Qt::LeftButton, true},
        {"a right click on a hidden meaning uncovers it", Qt::RightButton, false},
        {"and a second right click leaves it shown", Qt::RightButton, false},
    };
    for (const Step& step : steps) {
        QTest::mouseClick(meaning, step.button, {}, QPoint(5, 5));
        EXPECT_EQ(review->Session().EntryHidden(3), step.hidden_after) << step.what;
    }
    EXPECT_EQ(review->CurRow(), 3);
    EXPECT_TRUE(HasPixel(meaning, kBlack));
    // Word clicks select and flip nothing.
    QTest::mouseClick(review->Box(Kind::Word, 5), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(review->Session().EntryHidden(5));
    // Down flips the meaning being left (row 5), not the one arrived at.
    Key(review.form, Qt::Key_Down);
    EXPECT_EQ(review->CurRow(), 6);
    EXPECT_FALSE(review->Session().EntryHidden(5));
    EXPECT_TRUE(review->Session().EntryHidden(6));
    // Not first learning and no units: nothing is stamped.
    EXPECT_EQ(review->Session().NewlyLearnedPages(), 0);
}

TEST(RecallModes, AListRebuiltDuringAModeShowsEveryEntryAndTheModeStays) {
    ReviewInstallation at = MakeReviewInstallation("recall-rebuilt");
    WriteBookOfPages(at, "1b0", 14, 2, {3, 3, 3, 0, 3});
    StudyBook("1b0", 0, {0, 1});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    ASSERT_TRUE(review->btFunction_Click("btThinkWord"));
    ASSERT_TRUE(review->Session().EntryHidden(0));
    {
        DegreeForm panel(*review.form);
        panel.Init(review->Session().Filter(), review->Session().ReviewWordCount());
        panel.ListBox(DegreeForm::kDegreeMin)->setCurrentIndex(3);
    }
    EXPECT_EQ(review->Session().ReviewWordCount(), 4);
    EXPECT_EQ(review->Session().RecallMode(), 1);
    EXPECT_TRUE(Shown(review.form, "btStopThinkWord"));
    EXPECT_EQ(HiddenOnPage(review.form), std::vector<bool>(7, false));
    EXPECT_TRUE(HasPixel(review->Box(Kind::Word, 1), QColor(0, 0, 255))) << "degree 3 words drawn, in light blue";
    // The learner covers them again by clicking.
    QTest::mouseClick(review->Box(Kind::Word, 1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(review->Session().EntryHidden(1));
}

TEST(RecallModes, AUnitOnScreenInAModeIsStampedLearned) {
    ReviewInstallation at = MakeReviewInstallation("recall-units");
    fixtures::LearnerBook records;
    records.tags = Degrees(14);
    records.pages.resize(2);
    WriteBook(at, "1b1", 14, records, {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7)});
    fs::remove(at.learner / "1b1.dir");
    cmKalvoCommon::SaveUserSetting("1b1-StartUnit", "0");
    StudyBook("1b1", 0);
    KalvoGlobals::UnitMode = review::kUnitFirstLearning;
    KalvoGlobals::ChosenUnits = {1, 0};
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    ASSERT_TRUE(review->Session().HasUnits());
    const auto& units = review->Session().Units();
    ASSERT_EQ(units[1].head.learn_day, caddock::kNoDay);
    ASSERT_TRUE(review->btFunction_Click("btThinkWord"));
    EXPECT_EQ(units[1].head.learn_day, kToday);
    EXPECT_EQ(units[0].head.learn_day, caddock::kNoDay);
    // Another unit shown in the mode: stamped too, its list all shown, the mode on.
    review->btNextUnit_click();
    EXPECT_EQ(units[0].head.learn_day, kToday);
    EXPECT_EQ(review->Session().RecallMode(), 1);
    EXPECT_EQ(HiddenOnPage(review.form), std::vector<bool>(7, false));
    KalvoGlobals::UnitMode = 0;
    KalvoGlobals::ChosenUnits.clear();
}

}  // namespace
