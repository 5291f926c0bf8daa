// The study plan without a window: groups of a 23-page book and of a 50-word
// notebook, the pages a learning of k groups hands over, the reset and where it
// stops, the regroup, and the files a plan may not load from.
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/notify/recorder.h"
#include "programs/common/selector/group_plan.h"
#include "programs/common/selector/selector_main.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/tests/selector_fixture.h"
#include "programs/common/settings.h"

namespace {

using namespace selector_test;
using SelectorMain::GroupPlan;
using SelectorMain::LearnOutcome;
namespace Messages = SelectorMessages;

// Runs the study plan on files in a test installation and checks what it leaves behind: the
// selection file, the learner's settings, the page records and the notices shown. Each test writes
// records or settings first, then loads a plan, since the plan takes its state from them. Group
// numbers come in two bases: Learn, Rows and the stored current group count from 0, while Reset,
// PreviewOf and the texts shown count from 1. Page numbers count from 0.
constexpr int kPages = 23;

std::string Setting(const std::string& key) { return LearnerSettings{kLearner}.Get(key, "<none>"); }

// The book has 23 * 7 - 2 = 159 words: 22 full pages of seven and a last page of five. All its
// pages start unlearned.
class Plan : public ::testing::Test {
protected:
    // 23 pages, the last of five words.
    Installation installation{"plan", kPages * 7 - 2};
    std::vector<caddock::PageTag> pages = std::vector<caddock::PageTag>(kPages, Unlearned());

    // Runs before each test body, so a test that changes `pages` afterwards has to write them
    // again.
    void SetUp() override { installation.WritePages(pages); }
    // With host "kalvo" the plan writes the page records back; with an empty host it leaves them
    // alone.
    SelectorMain::SelectorRequest PlanRequest(const char* host = "kalvo") { return Request("Group", host); }
};

TEST_F(Plan, LearningGroupsHandsOverTheirFirstAndLastPage) {
    GroupPlan plan(PlanRequest());
    ASSERT_TRUE(plan.Load());
    // No setting is stored yet, so the default of 5 applies: 23 pages make four groups of 5 and a
    // last one of 3.
    EXPECT_EQ(plan.PagesPerGroup(), 5);
    EXPECT_EQ(plan.GroupCount(), 5);
    EXPECT_EQ(plan.LastGroupPages(), 3);
    EXPECT_EQ(plan.Summary(), std::string(Messages::kBookSummaryPrefix) + "23" + std::string(Messages::kSummaryPages) +
                                  "5" + std::string(Messages::kSummaryGroups) + "5" +
                                  std::string(Messages::kSummaryPageUnit));

    struct Case {
        int group, groups;  // the start group shown 1-based
        std::vector<std::int32_t> pages;
        // The setting expected after the learning, counted from 0: starting at group 4 stores "3".
        const char* current_group;
    };
    // A start at group 4 begins at page 3 * 5 = 15. Two groups would reach page 24, but the book
    // ends at 22, so the pair is 15 and 22. Group 2 with three groups stays inside the book: 5 to
    // 19.
    for (const Case& c : {Case{4, 2, {15, 22}, "3"}, Case{5, 1, {20, 22}, "4"}, Case{1, 1, {0, 4}, "0"},
                          Case{2, 3, {5, 19}, "1"}}) {
        EXPECT_EQ(plan.Learn(c.group - 1, c.groups), LearnOutcome::Chosen) << c.group;
        EXPECT_EQ(installation.Result(), c.pages) << c.group;
        EXPECT_EQ(Setting("1b0PlanCurGroup"), c.current_group) << c.group;
    }

    // The choices above left a file; with it gone, the last check shows that a refused learning
    // writes none.
    fs::remove(installation.learner / kResult);
    platform::NoticeRecorder recorder;
    // Start 3 is the fourth group, so groups 4 and 5 are left and a request for three is refused.
    // The notice names the group as "4" and the number left as "2".
    EXPECT_EQ(plan.Learn(3, 3), LearnOutcome::PastTheEnd);
    EXPECT_EQ(plan.GroupsLeft(), 2);
    EXPECT_EQ(plan.Learn(3, 0), LearnOutcome::NotPositive);
    EXPECT_EQ(Texts(recorder), (std::vector<std::string>{std::string(Messages::kGroupsLeftPrefix) + "4" +
                                                             std::string(Messages::kGroupsLeftMiddle) + "2" +
                                                             std::string(Messages::kGroupsLeftSuffix),
                                                         std::string(Messages::kGroupsNotPositive)}));
    EXPECT_FALSE(installation.HasResult());
}

TEST_F(Plan, RowsCountTheLearnedPagesOfEachGroup) {
    const caddock::DaySerial march7 = platform::day_serial(2004, 3, 7);
    // Page 1 gets the later day and page 3 the earlier one, so the earliest and latest days cannot
    // simply follow page order. Thirty days after 7 March is 6 April.
    pages[1] = fixtures::learned_page(march7 + 30);
    pages[3] = fixtures::learned_page(march7);
    // Pages 20 to 22 are the whole of the short last group.
    for (int page = 20; page < kPages; ++page) pages[static_cast<std::size_t>(page)] = fixtures::learned_page(march7);
    installation.WritePages(pages);
    LearnerSettings{kLearner}.Save("1b0PlanCurGroup", "3");
    GroupPlan plan(PlanRequest());
    ASSERT_TRUE(plan.Load());
    EXPECT_EQ(plan.CurrentGroup(), 3);
    const SelectorMain::GroupRowTexts first = plan.TextsOf(plan.Rows()[0]);
    // Of pages 0 to 4, pages 1 and 3 are learned, hence 2 and 3.
    EXPECT_EQ(first.state, "2" + std::string(Messages::kPagesLearned) + "3" + std::string(Messages::kPagesNotLearned));
    EXPECT_EQ(first.earliest, "2004.3.7");
    EXPECT_EQ(first.latest, "2004.4.6");
    const SelectorMain::GroupRowTexts second = plan.TextsOf(plan.Rows()[1]);
    EXPECT_EQ(second.state, Messages::kNeverLearned);
    EXPECT_EQ(second.earliest, "");
    // The last group's three pages all learned.
    EXPECT_EQ(plan.TextsOf(plan.Rows()[4]).state, Messages::kAllLearned);
}

TEST_F(Plan, AResetStopsAtTheLastPageAndKeepsTheFinalRecord) {
    // Each page has one review behind it, so an untouched record can be told from a reset one by
    // its review count.
    for (auto& page : pages) page = fixtures::learned_page(kToday - 5, {kToday - 5});
    fixtures::LearnerBook records;
    records.pages = pages;
    // The resume page is kept in the status of the final record, which the reset must not reach.
    records.resume_page = 17;
    fixtures::write_learner_book(installation.learner.string(), kBook, records);
    {
        GroupPlan plan(PlanRequest());
        ASSERT_TRUE(plan.Load());
        EXPECT_FALSE(plan.Reset(4, 0));  // no groups: nothing reset
        EXPECT_FALSE(plan.Changed());
        EXPECT_TRUE(plan.Reset(4, 9));   // from group 4 on, far past the end
        EXPECT_EQ(plan.TextsOf(plan.Rows()[3]).state, Messages::kNeverLearned);
        EXPECT_EQ(plan.TextsOf(plan.Rows()[4]).state, Messages::kNeverLearned);
    }  // the plan closes: written for host "kalvo"
    std::vector<caddock::PageTag> reread;
    ASSERT_EQ(caddock::vcGetBookPageNumAndOpenPageFile(kBook), kPages);
    caddock::vcReadPageTagThenCloseIt(reread);
    // One record more than there are pages: the final record follows the 23 page records.
    ASSERT_EQ(reread.size(), static_cast<std::size_t>(kPages) + 1);
    for (int page = 0; page < kPages; ++page) {
        const caddock::PageTag& tag = reread[static_cast<std::size_t>(page)];
        // Groups 1 to 3 hold 3 * 5 = 15 pages, 0 to 14, which keep their review; from page 15 on
        // everything is back to new.
        if (page < 15) {
            EXPECT_EQ(tag.reviews_done, 1) << page;
        } else {
            EXPECT_EQ(tag.learn_day, caddock::kNoDay) << page;
            EXPECT_EQ(tag.status, caddock::PageValues::kStatusNew) << page;
            EXPECT_EQ(tag.reviews_done, 0) << page;
            EXPECT_EQ(tag.review_days[0], 0) << page;
            EXPECT_EQ(tag.mark, caddock::PageValues::kMarkPlain) << page;
        }
    }
    EXPECT_EQ(reread.back().status, 17);  // where first learning resumes
}

TEST_F(Plan, AResetForAnotherProgramChangesNothingOnDisk) {
    // One learned page gives the reset something to change; on a wholly unlearned book equal bytes
    // would prove nothing.
    pages[0] = fixtures::learned_page(kToday);
    installation.WritePages(pages);
    const std::string before = installation.PageBytes();
    {
        GroupPlan plan(PlanRequest(""));
        ASSERT_TRUE(plan.Load());
        EXPECT_TRUE(plan.Reset(1, 1));
        // The reset does take effect in the loaded plan, though not in the file.
        EXPECT_EQ(plan.TextsOf(plan.Rows()[0]).state, Messages::kNeverLearned);
        // The bytes are compared after both this call and the plan's destruction, so neither may
        // write.
        plan.Unload();
    }
    EXPECT_EQ(installation.PageBytes(), before);
}

TEST_F(Plan, RegroupStoresBothKeysAndAStaleCurrentGroupFallsBack) {
    LearnerSettings{kLearner}.Save("1b0PlanCurGroup", "4");
    // The empty host holds back the page records, not the settings: the regroup below is still
    // stored.
    GroupPlan plan(PlanRequest(""));
    ASSERT_TRUE(plan.Load());
    EXPECT_EQ(plan.CurrentGroup(), 4);
    platform::NoticeRecorder recorder;
    // "0.4" is refused along with "0", as it rounds to no pages at all. Each refusal shows one
    // notice and stores nothing.
    for (const char* wrong : {"0", "abc", "-3", "0.4"}) EXPECT_FALSE(plan.Regroup(wrong)) << wrong;
    EXPECT_EQ(recorder.notices.size(), 4u);
    EXPECT_EQ(recorder.notices[0].text, Messages::kWrongPagesPerGroup);
    EXPECT_EQ(Setting("1b0GroupPageNum"), "<none>");

    EXPECT_TRUE(plan.Regroup("10.5"));  // halves go to the even neighbour
    EXPECT_EQ(Setting("1b0GroupPageNum"), "10");
    // The number is stored twice, under the book's own key and under the bare key.
    EXPECT_EQ(Setting("GroupPageNum"), "10");
    // 23 pages by tens make groups of 10, 10 and 3.
    EXPECT_EQ(plan.GroupCount(), 3);
    EXPECT_EQ(plan.LastGroupPages(), 3);
    EXPECT_EQ(plan.CurrentGroup(), 0);  // group 5 no longer exists
    EXPECT_EQ(SelectorMain::StoredPagesPerGroup(kLearner, kBook), 10);
}

TEST_F(Plan, NumbersBeyondThirtyTwoBitsStayInsideTheBook) {
    GroupPlan plan(PlanRequest());
    ASSERT_TRUE(plan.Load());
    EXPECT_TRUE(plan.Regroup("99999999999"));  // read as the largest whole number
    EXPECT_EQ(plan.GroupCount(), 1);
    EXPECT_EQ(plan.LastGroupPages(), kPages);
    // The 159 words come with a blank entry between pages, 22 of them for 23 pages, 181 in all.
    // The short last page adds none after it.
    EXPECT_EQ(plan.PreviewOf(1).size(), static_cast<std::size_t>(kPages * 7 - 2 + kPages - 1));
    // Adding or multiplying with a count this large would overflow 32 bits; the plan has to answer
    // that only one group is left.
    EXPECT_EQ(plan.Learn(0, 2147483647), LearnOutcome::PastTheEnd);
    EXPECT_EQ(plan.Learn(0, 1), LearnOutcome::Chosen);
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{0, kPages - 1}));
    // The same count is accepted by a reset, which stops at the last page instead of refusing.
    EXPECT_TRUE(plan.Reset(1, 2147483647));
    EXPECT_EQ(plan.Records().back().status, 0);  // the final record untouched
}

TEST_F(Plan, ANotebookHasGroupsOfWordsWithoutALearnedState) {
    // Made after the fixture's installation, and the one the plan loads from: the counts below are
    // those of 50 words.
    Installation notebook{"plan-notebook", 50};
    SelectorMain::SelectorRequest request = PlanRequest();
    request.notebook = -1;
    GroupPlan plan(request);
    ASSERT_TRUE(plan.Load());
    // Seven full pages hold 49 words and the last word needs an eighth page; by fives that makes
    // groups of 5 and 3 pages.
    EXPECT_EQ(plan.PageCount(), 8);
    EXPECT_EQ(plan.GroupCount(), 2);
    EXPECT_EQ(plan.Summary().rfind(std::string(Messages::kNotebookSummaryPrefix), 0), 0u);
    const SelectorMain::GroupRowTexts row = plan.TextsOf(plan.Rows()[1]);
    EXPECT_EQ(row.number, "2");
    EXPECT_EQ(row.state, "");
    std::vector<std::string> expected;
    // Group 2 starts at page 5, so at word 5 * 7 = 35.
    for (int word = 35; word < 50; ++word) {
        expected.push_back("word000" + std::to_string(word));
        // A blank entry follows each full page, here after words 41 and 48; word 49 stands alone
        // on its page with none after it.
        if ((word - 35) % 7 == 6) expected.emplace_back();
    }
    EXPECT_EQ(plan.PreviewOf(2), expected);
    platform::NoticeRecorder recorder;
    // Unlike a learning, a reset is refused for a notebook, with a notice.
    EXPECT_FALSE(plan.Reset(1, 1));
    EXPECT_EQ(Texts(recorder), std::vector<std::string>{std::string(Messages::kNotebookHasNoLearnedState)});
    EXPECT_EQ(plan.Learn(1, 1), LearnOutcome::Chosen);
    EXPECT_EQ(notebook.Result(), (std::vector<std::int32_t>{5, 7}));
}

TEST_F(Plan, UnreadableRecordsAndAnEmptyBookGiveNoGroups) {
    {
        // A page file that is a folder gives no page count.
        fs::remove(installation.learner / "1b0.pag");
        fs::create_directory(installation.learner / "1b0.pag");
        platform::NoticeRecorder recorder;
        GroupPlan plan(PlanRequest());
        EXPECT_FALSE(plan.Load());
        EXPECT_EQ(Texts(recorder), std::vector<std::string>{std::string(Messages::kRecordsReadError)});
        EXPECT_TRUE(plan.Rows().empty());
    }
    Installation empty{"plan-empty", 0};
    GroupPlan plan(PlanRequest());
    // An empty book loads successfully and has no groups, whereas an unreadable page file fails
    // the load with a notice.
    ASSERT_TRUE(plan.Load());
    EXPECT_EQ(plan.GroupCount(), 0);
    EXPECT_EQ(plan.CurrentGroup(), -1);
    EXPECT_EQ(plan.Learn(0, 1), LearnOutcome::NoGroup);
    EXPECT_FALSE(plan.Reset(1, 1));
    EXPECT_TRUE(plan.PreviewOf(1).empty());
    EXPECT_FALSE(empty.HasResult());
}

// Relies on the test process having no QApplication: CanShowWindows asks for a running application
// before it looks at the two variables.
TEST_F(Plan, WithoutADisplayTheRunChoosesNothingButReportsThePagesPerGroup) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    LearnerSettings{kLearner}.Save("1b0GroupPageNum", "8");
    const SelectorMain::SelectorResult result = SelectorMain::RunSelector(PlanRequest());
    EXPECT_FALSE(result.file_written);
    EXPECT_FALSE(result.note.empty());
    // RunStudyPlan reads the stored setting after every run, so the 8 is reported although no plan
    // was loaded.
    EXPECT_EQ(result.pages_per_group, 8);
    EXPECT_FALSE(installation.HasResult());
}

}  // namespace
