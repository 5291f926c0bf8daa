// The unit selector and the study plan windows offscreen over the small
// installation: the one-unit-at-a-time box for the main program only, ticks and
// the counter, the preview list; the plan's pre-selected group, its number box
// set back when the groups run past the end, the learn that closes it and the
// reset that asks first; and a picture of each.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "platform/notify/recorder.h"
#include "platform/text/gbk.h"
#include "programs/common/selector/plan_form.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/tests/selector_fixture.h"
#include "programs/common/selector/tests/selector_window_fixture.h"
#include "programs/common/selector/unit_date_form.h"
#include "programs/common/settings.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/control_identity.h"

namespace {

using namespace selector_test;
namespace Messages = SelectorMessages;
QStringList Items(QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// Builds seven words a page from fourteen real ones. From the second round on the round number is
// appended, so no word repeats: entry 0 is "abandon", entry 14 is "abandon1", and RealWords(4)
// ends at entry 27 with "accompany1".
std::vector<fixtures::BookWord> RealWords(int pages) {
    const char* words[] = {"abandon", "ability", "aboard",  "absence", "absolute", "absorb",   "abstract",
                           "abundant", "academic", "accent", "accept",  "access",   "accident", "accompany"};
    std::vector<fixtures::BookWord> book;
    for (int i = 0; i < pages * 7; ++i) {
        fixtures::BookWord entry;
        entry.word = std::string(words[i % 14]) + (i >= 14 ? std::to_string(i / 14) : "");
        // The source literal is UTF-8 while the book holds GBK, hence the conversion before it is
        // stored.
        entry.explanation = platform::utf8_to_gbk("n. 词义");
        book.push_back(entry);
    }
    return book;
}

// Renders the form with grab() and saves it under HOME; the file type follows from the name's
// extension. A missing HOME ends this helper only, since ASSERT returns from the function it
// stands in, and the test is marked failed.
void SavePicture(QWidget* form, const char* name) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(form->grab().save(QString::fromUtf8(home) + "/" + name));
}

// Opens the real form over a real selection, so a test can act on the window and then check the
// files. Members are destroyed in reverse order: the form goes before the selection it refers to,
// and the installation goes last.
class UnitWindow : public ::testing::Test {
protected:
    Installation installation{"unit-window"};
    std::unique_ptr<SelectorMain::UnitSelection> selection;
    std::unique_ptr<SelectorMain::UnitDateForm> form;

    // Call it once per test: the form keeps a reference to the selection, and a second call would
    // replace the selection while the first form still stood.
    void Open(const char* host) {
        // One unit of each kind: learned today with no review yet (due), learned two days ago with
        // two reviews, and never learned.
        installation.WriteUnits({Unit(1, 0, fixtures::learned_page(T)), Unit(2, 5, fixtures::learned_page(T - 2, {T - 2, T - 1})),
                                 Unit(3, 10, Unlearned())});
        SelectorMain::SelectorRequest request = Request("UnitManual", host);
        // Without this the never learned third unit would get no row.
        request.learned_only = 0;
        selection = std::make_unique<SelectorMain::UnitSelection>(request, caddock::kDefaultReviewIntervals);
        ASSERT_TRUE(selection->Load());
        form = std::make_unique<SelectorMain::UnitDateForm>(*selection);
        // The window has to be shown, because isVisible() is false for every child of a hidden
        // window.
        form->show();
    }
    QWidget* SeparatelyBox() { return window_kit::controlByIndex(form.get(), "ImgCheckbox", 0); }
};

TEST_F(UnitWindow, TheMainProgramChoosesOneUnitAtATime) {
    Open("kalvo");
    ASSERT_NE(SeparatelyBox(), nullptr);
    EXPECT_TRUE(SeparatelyBox()->isVisible());
    ASSERT_EQ(form->List()->topLevelItemCount(), 3);
    // Columns count from 0: 1 is the first-learning day, 4 the status, 5 the title.
    EXPECT_EQ(form->List()->topLevelItem(0)->text(4), Utf(Messages::kDue));
    EXPECT_EQ(form->List()->topLevelItem(2)->text(1), Utf(Messages::kNeverLearned));
    EXPECT_EQ(form->List()->topLevelItem(2)->text(5), "Unit 3");
    EXPECT_EQ(LabelText(form.get(), "pnSelectedUnits"), Utf(Messages::kUnitCountAtLoad));
    // The first unit is previewed at load.
    EXPECT_EQ(Items(form->Preview()).size(), 5);
    EXPECT_EQ(Items(form->Preview()).front(), "word00000");
    EXPECT_EQ(LabelText(form.get(), "lbForgetDay", 0), "1. 2023.03.15");

    // Row 1 is unit 2, which the result file below names by its zero-based index, 1.
    form->List()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(LabelText(form.get(), "pnSelectedUnits"),
              Utf(std::string(Messages::kUnitCountPrefix) + "1" + std::string(Messages::kUnitCountSuffix)));
    // The box starts unticked, so one toggle turns it on; OK then stores it as "-1".
    form->ToggleSeparately();
    form->btOk_click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(installation.Result(), std::vector<std::int32_t>{1});
    EXPECT_EQ(LearnerSettings{kLearner}.Get("ReviewUnitSep", "<none>"), "-1");
}

// With an empty host the box still exists but is hidden. The null check comes first so that a
// missing control isn't taken for a hidden one.
TEST_F(UnitWindow, AnotherProgramHasNoSuchBox) {
    Open("");
    ASSERT_NE(SeparatelyBox(), nullptr);
    EXPECT_FALSE(SeparatelyBox()->isVisible());
    // Must be in place before the click, as it catches the notice the click raises.
    platform::NoticeRecorder recorder;
    form->btOk_click();  // nothing ticked: the window stays
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, Messages::kNoUnitTicked);
}

TEST_F(UnitWindow, PictureForAPerson) {
    // Written before Open so that the preview shows these words; 28 of them cover the three units,
    // which use words 0 to 14.
    ASSERT_TRUE(fixtures::write_book((installation.root / "bdclib").string(), kBook, RealWords(4)));
    // Set before the form is built, so that the form is made with this skin.
    DefaultSkin skin;
    Open("kalvo");
    form->List()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    SavePicture(form.get(), "unit_date_form.png");
    // Closes the form while the default skin still holds. Left to the fixture, it would outlive
    // the local skin object and be destroyed after the old root was back.
    form.reset();
}

class PlanWindow : public ::testing::Test {
protected:
    // 159 words make 23 pages of seven, the last one two words short.
    Installation installation{"plan-window", 23 * 7 - 2};
    std::unique_ptr<SelectorMain::GroupPlan> plan;
    std::unique_ptr<SelectorMain::planForm> form;

    // Pages 1 to 7 are learned, on days T-10 to T-4, and the other 16 are not. At five pages a
    // group that gives five groups, the last with three pages.
    void Open(const char* host = "kalvo") {
        std::vector<caddock::PageTag> pages(23, Unlearned());
        for (int page = 0; page < 7; ++page) pages[static_cast<std::size_t>(page)] = fixtures::learned_page(T - 10 + page);
        installation.WritePages(pages);
        plan = std::make_unique<SelectorMain::GroupPlan>(Request("Group", host));
        ASSERT_TRUE(plan->Load());
        form = std::make_unique<SelectorMain::planForm>(*plan);
        form->show();
    }
};

TEST_F(PlanWindow, LearnsFromTheHighlightedGroup) {
    // Saved before Open because the highlighted group is chosen while the window opens. The stored
    // number counts from 0, so "3" highlights group 4.
    LearnerSettings{kLearner}.Save("1b0PlanCurGroup", "3");
    Open();
    ASSERT_EQ(form->List()->topLevelItemCount(), 5);
    EXPECT_EQ(form->HighlightedGroup(), 4);
    EXPECT_EQ(form->PagesPerGroupBox()->text(), "5");
    EXPECT_EQ(LabelText(form.get(), "lbStartGroupNo"), "4");
    EXPECT_EQ(LabelText(form.get(), "lbCurGroup"),
              Utf(std::string(Messages::kGroupWordsPrefix) + "4" + std::string(Messages::kGroupWordsSuffix)));
    EXPECT_EQ(Items(form->Preview()).size(), 35 + 5);  // five pages, an empty line after each
    // Group 2 is pages 6 to 10; only 6 and 7 are among the seven learned pages, hence 2 learned
    // and 3 not.
    EXPECT_EQ(form->List()->topLevelItem(1)->text(1),
              Utf("2" + std::string(Messages::kPagesLearned) + "3" + std::string(Messages::kPagesNotLearned)));

    // Three groups from group 4 would need group 6, but there are five. The first click only sets
    // the box back to 2 and says so; the window stays open for a second click.
    form->GroupsBox()->setText("3");
    {
        platform::NoticeRecorder recorder;
        form->btLearnThis_click();
        EXPECT_EQ(recorder.notices.size(), 1u);
    }
    EXPECT_EQ(form->GroupsBox()->text(), "2");
    EXPECT_TRUE(form->isVisible());
    // Goes through the dispatcher by control name, so the button's binding is tested along with
    // its handler.
    EXPECT_TRUE(window_kit::dispatchClick(form.get(), "btLearnThis"));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The result is a first and a last page, both counted from 0: groups 4 and 5 start at page 16
    // (15) and end at page 23 (22).
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{15, 22}));
}

TEST_F(PlanWindow, ResetAsksFirstAndRegroupRefillsTheList) {
    Open();
    form->HighlightGroup(1);
    {
        // The recorder also answers the question, here with No, and the plan must then be
        // unchanged.
        platform::NoticeRecorder says_no(platform::kAnswerNo);
        form->btRecover_click();
        ASSERT_EQ(says_no.notices.size(), 1u);
        EXPECT_EQ(says_no.notices[0].text, std::string(Messages::kResetQuestionPrefix) + "1" +
                                               std::string(Messages::kResetQuestionMiddle) + "1" +
                                               std::string(Messages::kResetQuestionSuffix));
        EXPECT_FALSE(plan->Changed());
    }
    platform::NoticeRecorder says_yes(platform::kAnswerYes);
    form->btRecover_click();
    // Group 1 was wholly learned before, so this text can only come from the reset.
    EXPECT_EQ(form->List()->topLevelItem(0)->text(1), Utf(Messages::kNeverLearned));
    EXPECT_EQ(form->HighlightedGroup(), 1);

    // 23 pages in tens make groups of 10, 10 and 3.
    form->PagesPerGroupBox()->setText("10");
    EXPECT_TRUE(window_kit::dispatchClick(form.get(), "btRegroup"));  // the Tag's own letter case
    EXPECT_EQ(form->List()->topLevelItemCount(), 3);
    // The GBK bytes stand in literals apart from the number, because a hex escape would take the
    // digits after it as its own.
    EXPECT_TRUE(LabelText(form.get(), "lbGroup").endsWith(Utf("\xC3\xBF\xD7\xE9") + "10" + Utf("\xD2\xB3")));
    form->btExit_click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(installation.HasResult());
}

}  // namespace
