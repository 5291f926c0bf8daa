// The selector without a window: today's status of a record, the interval
// tables from the settings, and runs of the automatic and review-all modes over
// a small installation with crafted page records and a fixed today.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "programs/common/selector/intervals.h"
#include "programs/common/selector/page_selection.h"
#include "programs/common/selector/review_status.h"
#include "programs/common/selector/selector_main.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/tests/selector_fixture.h"

namespace {

using namespace selector_test;
using SelectorMain::ReviewState;
namespace Messages = SelectorMessages;

// Starts with the status worked out from a single record, goes on to the interval tables read from
// the settings, and ends with choices made on disk. The page tests either call RunSelector for a
// complete run or load a PageSelection and take its steps one at a time. What was chosen is read
// back from the selection file; what was recorded is read back by a second PageSelection or by
// comparing the page file's bytes. The host matters throughout: "kalvo" gets reviews recorded and
// messages shown, an empty host gets the selection file alone. Messages arrive on two ways,
// through the request's callback and as platform notices.
TEST(ReviewStatus, FollowsTheNextDayAndTheLastReview) {
    // The seven reviews lie 0, 1, 4, 9, 29, 59 and 99 days after the learn day, exactly on the
    // default intervals.
    caddock::PageTag seven_done = fixtures::learned_page(T - 200, {T - 200, T - 199, T - 196, T - 191, T - 171, T - 141, T - 101});
    // Where there is a next day, it equals the learn day plus the interval at index reviews_done:
    // learned at T - 2 with two reviews gives T - 2 + 4 = T + 2. Before today means overdue, today
    // means due; a later day means None, or JustReviewed if the last review was today. A record
    // with no next day carries -1.
    struct Case {
        const char* what;
        caddock::PageTag record;
        ReviewState state;
        caddock::DaySerial next_day;
    } cases[] = {
        {"learned today", fixtures::learned_page(T), ReviewState::Due, T},
        {"learned two days ago, never reviewed", fixtures::learned_page(T - 2), ReviewState::Overdue, T - 2},
        {"reviewed on time yesterday", fixtures::learned_page(T - 1, {T - 1}), ReviewState::Due, T},
        {"reviewed today", fixtures::learned_page(T, {T}), ReviewState::JustReviewed, T + 1},
        {"learn day ahead (clock set back)", fixtures::learned_page(T + 3), ReviewState::None, T + 3},
        {"next review ahead, last one not today", fixtures::learned_page(T - 2, {T - 2, T - 1}), ReviewState::None, T + 2},
        {"seven done", seven_done, ReviewState::AllDone, -1},
        {"never learned", Unlearned(), ReviewState::NotLearned, -1},
    };
    for (const Case& c : cases) {
        const SelectorMain::ReviewStatus status =
            SelectorMain::ReviewStatusOf(c.record, caddock::kDefaultReviewIntervals, T);
        EXPECT_EQ(status.state, c.state) << c.what;
        EXPECT_EQ(status.next_day, c.next_day) << c.what;
    }
    EXPECT_EQ(SelectorMain::StatusText(ReviewState::Due), Messages::kDue);
    EXPECT_EQ(SelectorMain::StatusText(ReviewState::Overdue), Messages::kOverdue);
    EXPECT_EQ(SelectorMain::StatusText(ReviewState::JustReviewed), Messages::kJustReviewed);
    EXPECT_EQ(SelectorMain::StatusText(ReviewState::None), "");
}

TEST(ReviewStatus, ADamagedReviewCountStaysInsideTheRecord) {
    caddock::PageTag record = fixtures::learned_page(T - 5, {T - 5});
    // Far beyond the seven intervals; it must count as finished instead of being used as an index.
    record.reviews_done = 40;
    EXPECT_EQ(SelectorMain::ReviewStatusOf(record, caddock::kDefaultReviewIntervals, T).state, ReviewState::AllDone);
    // A negative count must not index in front of the table either; five days after learning, the
    // page is overdue.
    record.reviews_done = -3;
    EXPECT_EQ(SelectorMain::ReviewStatusOf(record, caddock::kDefaultReviewIntervals, T).state, ReviewState::Overdue);
}

class Intervals : public ::testing::Test {
protected:
    // Clears the learner's settings section as it is built, so each test starts without interval
    // keys even though the store is shared.
    Installation installation{"intervals"};
    // Writes to the same application and section that the installation clears, which keeps one
    // test's keys out of the next.
    void Set(const char* key, const char* value) {
        ProgramSettings::Save(ProgramSettings::kKalvoApplication, kLearner, key, value);
    }
    // Reads the settings anew on each call, so a test can change a key and see the effect at once.
    caddock::ReviewIntervals InForce() { return SelectorMain::ReadIntervalTables(kLearner).in_force; }
};

TEST_F(Intervals, WithoutKeysTheBuiltInTableIsInForce) {
    EXPECT_EQ(InForce(), (caddock::ReviewIntervals{0, 1, 4, 9, 29, 59, 99}));
    Set("DefaultInterval", "0");
    EXPECT_EQ(InForce(), (caddock::ReviewIntervals{0, 1, 4, 9, 29, 59, 99}));  // the own table's defaults
}

TEST_F(Intervals, MissingOwnDaysTakeTheirDefaults) {
    // 0 puts the learner's own table in force; the days without a key below keep their built-in
    // values.
    Set("DefaultInterval", "0");
    Set("UserInterval1", "2");
    Set("UserInterval2", "6");
    // UserInterval1 fills index 1, not index 0: the first review stays on the learn day itself.
    EXPECT_EQ(InForce(), (caddock::ReviewIntervals{0, 2, 6, 9, 29, 59, 99}));
    // Switching back brings the built-in table into force although the learner's own days are
    // still stored.
    Set("DefaultInterval", "1");
    EXPECT_EQ(InForce(), (caddock::ReviewIntervals{0, 1, 4, 9, 29, 59, 99}));
}

TEST_F(Intervals, TextsReadAsNumbers) {
    Set("DefaultInterval", "abc");  // reads 0: the own table
    Set("UserInterval1", "9.5");    // halves to even
    // A key that is present but holds no number gives 0; the default of 4 days stands in only for
    // a missing key.
    Set("UserInterval2", "x");
    const SelectorMain::IntervalTables tables = SelectorMain::ReadIntervalTables(kLearner);
    EXPECT_EQ(tables.use_default, 0);
    EXPECT_EQ(tables.in_force, (caddock::ReviewIntervals{0, 10, 0, 9, 29, 59, 99}));
    // The built-in table is reported unchanged next to the learner's own.
    EXPECT_EQ(tables.default_intervals, caddock::kDefaultReviewIntervals);
}

// Pages: 0 learned today (due), 1 learned three days ago (overdue), 2 reviewed
// today, 3 never learned.
class Selection : public ::testing::Test {
protected:
    // Makes its learner folder the current directory, and that is where the relative result file
    // name of the requests leads.
    Installation installation{"selection"};
    // Texts passed to the request's show_message callback. Platform notices don't come here; tests
    // that expect those set up a NoticeRecorder.
    std::vector<std::string> kit_messages;
    void SetUp() override {
        installation.WritePages({fixtures::learned_page(T), fixtures::learned_page(T - 3),
                                 fixtures::learned_page(T, {T}), Unlearned()});
    }
    // One complete run from request to selection file, working from the page records on disk, so a
    // second Run sees what the first one recorded.
    SelectorMain::SelectorResult Run(const char* mode, const char* host) {
        return SelectorMain::RunSelector(Request(mode, host, &kit_messages));
    }
};

TEST_F(Selection, TheAutomaticChoiceTakesDueAndOverduePagesAndRecordsThem) {
    const SelectorMain::SelectorResult result = Run("NormalAuto", "kalvo");
    EXPECT_TRUE(result.file_written);
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{0, 1}));
    // The returned choice and the file must agree, as a caller may use either.
    EXPECT_EQ(result.chosen, installation.Result());
    EXPECT_TRUE(kit_messages.empty());

    // One review each, dated today; the page reviewed today and the new page are untouched.
    {
        // A fresh selection loads the page file again, so these checks see what was really written
        // and not the state in memory.
        SelectorMain::PageSelection reread(Request("NormalAll", ""), caddock::kDefaultReviewIntervals);
        ASSERT_TRUE(reread.Load());
        const auto& records = reread.Records();
        EXPECT_EQ(records[0].reviews_done, 1);
        EXPECT_EQ(records[0].review_days[0], T);
        EXPECT_EQ(records[1].reviews_done, 1);
        EXPECT_EQ(records[1].review_days[0], T);
        // Still the one review from the setup; a second would mean that the run recorded a page it
        // hadn't chosen.
        EXPECT_EQ(records[2].reviews_done, 1);
        EXPECT_EQ(records[3].learn_day, caddock::kNoDay);
        for (const SelectorMain::PageRow& row : reread.Rows())
            if (row.page < 3) {
                EXPECT_EQ(row.status.state, ReviewState::JustReviewed) << row.page;
            }
    }

    // The same day again: nothing is due, and the learner hears why.
    fs::remove(installation.learner / kResult);
    // The learned pages now have a review dated today, so the run reports that today's review is
    // done rather than that nothing is due.
    const SelectorMain::SelectorResult again = Run("NormalAuto", "kalvo");
    EXPECT_FALSE(again.file_written);
    EXPECT_FALSE(installation.HasResult());
    // Exactly one text in the list also shows that the first run added none.
    EXPECT_EQ(kit_messages, std::vector<std::string>{std::string(Messages::kAlreadyReviewed)});
}

TEST_F(Selection, AChoiceForAnotherProgramLeavesTheRecordsAsTheyWere) {
    const std::string before = installation.PageBytes();
    Run("NormalAuto", "");
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{0, 1}));
    // The choice is the same as for the main program, but the page file must stay identical byte
    // for byte.
    EXPECT_EQ(installation.PageBytes(), before);
}

TEST_F(Selection, NothingDueSaysSoOnlyToTheMainProgram) {
    // Two reviews on time put the next one at T - 2 + 4 = T + 2. The last was yesterday, so this
    // is the plain case of nothing due and not the one of already reviewed today.
    installation.WritePages({fixtures::learned_page(T - 2, {T - 2, T - 1}), Unlearned()});
    Run("NormalAuto", "");
    // Checked between the two runs, because both add to the same list.
    EXPECT_TRUE(kit_messages.empty());
    Run("NormalAuto", "kalvo");
    EXPECT_EQ(kit_messages, std::vector<std::string>{std::string(Messages::kNothingDue)});
    EXPECT_FALSE(installation.HasResult());
}

TEST_F(Selection, ReviewAllTakesEveryLearnedPageAndRecordsOnlyDueOnes) {
    const SelectorMain::SelectorResult result = Run("NormalAll", "kalvo");
    // Page 2 is chosen although it was reviewed today; page 3 is left out because it was never
    // learned.
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{0, 1, 2}));
    SelectorMain::PageSelection reread(Request("NormalAll", ""), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Records()[2].reviews_done, 1);  // its next review lies ahead: unchanged
    EXPECT_EQ(reread.Records()[0].reviews_done, 1);
    EXPECT_TRUE(result.file_written);
}

TEST_F(Selection, ReviewAllWithNothingLearnedWritesAnEmptyFile) {
    installation.WritePages({Unlearned(), Unlearned(), Unlearned(), Unlearned()});
    const SelectorMain::SelectorResult result = Run("NormalAll", "kalvo");
    // Unlike the automatic choice, which leaves no file when nothing is due, review all writes its
    // empty choice.
    EXPECT_TRUE(result.file_written);
    // Stops the test if the file is missing, since file_size throws for a path that doesn't exist.
    ASSERT_TRUE(installation.HasResult());
    EXPECT_EQ(fs::file_size(installation.learner / kResult), 0u);
}

TEST_F(Selection, AModeInAnotherCaseChoosesNothingButTheOldFileGoes) {
    const fs::path old_result = installation.learner / kResult;
    // Mode names are matched with their exact case; the empty and the unknown name take the same
    // way out.
    for (const char* mode : {"normalauto", "NORMALALL", "", "Weekly"}) {
        // Written again for each mode, since the run before has removed it. The file is then made
        // read-only: on POSIX systems deleting depends on the folder's permissions, so it must
        // still go.
        std::ofstream(old_result) << "old!";
        ::chmod(old_result.c_str(), 0444);
        const SelectorMain::SelectorResult result = Run(mode, "kalvo");
        EXPECT_FALSE(result.file_written) << mode;
        EXPECT_FALSE(installation.HasResult()) << mode;
    }
}

TEST_F(Selection, AnOldFileThatCannotBeDeletedEndsTheRun) {
    // It takes the place of the old selection file, so the run can't clear the way for a new one.
    fs::create_directory(installation.learner / kResult);  // a folder of that name is never deleted
    const std::string before = installation.PageBytes();
    // The message about the old file comes as a platform notice and not through the callback, so
    // it is caught here.
    platform::NoticeRecorder recorder;
    const SelectorMain::SelectorResult result = Run("NormalAuto", "kalvo");
    EXPECT_FALSE(result.file_written);
    EXPECT_TRUE(result.chosen.empty());
    EXPECT_FALSE(result.note.empty());
    EXPECT_EQ(Texts(recorder), std::vector<std::string>{std::string(Messages::kOldResultStays)});
    // The run ends before any review is recorded: pages 0 and 1 were due and stay as they were.
    EXPECT_EQ(installation.PageBytes(), before);
    // For another program the run ends the same way, without a message.
    platform::NoticeRecorder quiet;
    Run("NormalAuto", "");
    EXPECT_TRUE(quiet.notices.empty());
}

TEST_F(Selection, ALostSelectionFileRecordsNoReview) {
    const std::string before = installation.PageBytes();
    SelectorMain::SelectorRequest request = Request("NormalAuto", "kalvo");
    // The folder doesn't exist, so the selection file can't be created.
    request.result_file = "no-such-folder/1b0.sel";
    const SelectorMain::SelectorResult result = SelectorMain::RunSelector(request);
    EXPECT_FALSE(result.file_written);
    // Reviews may be recorded only once the selection file is written; otherwise pages would count
    // as reviewed that no program ever received.
    EXPECT_EQ(installation.PageBytes(), before);
}

TEST_F(Selection, AFailedRecordWriteIsReported) {
    // Used directly instead of RunSelector, to get in between loading the records and writing them
    // back.
    SelectorMain::PageSelection selection(Request("NormalAuto", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load());
    // The page file becomes a folder after the load: nothing can replace it.
    fs::remove(installation.learner / "1b0.pag");
    fs::create_directory(installation.learner / "1b0.pag");
    platform::NoticeRecorder recorder;
    // The outcome is still Chosen: the selection file is already written when the page records
    // fail, and the failure is reported by a notice.
    EXPECT_EQ(selection.Recommend(), SelectorMain::ConfirmOutcome::Chosen);
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, Messages::kPageRecordsWriteError);
    EXPECT_EQ(recorder.notices[0].icon, platform::NoticeIcon::Error);
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(Selection, LearnedOnlyLeavesNewPagesOutOfTheList) {
    SelectorMain::SelectorRequest request = Request("NormalManual", "kalvo");
    // With the -1 from Request, the never-learned page 3 gets no row, leaving three of the four.
    SelectorMain::PageSelection only_learned(request, caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(only_learned.Load());
    EXPECT_EQ(only_learned.Rows().size(), 3u);
    // 0 lists new pages as well; here row 3 and page 3 are the same again.
    request.learned_only = 0;
    SelectorMain::PageSelection every_page(request, caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(every_page.Load());
    ASSERT_EQ(every_page.Rows().size(), 4u);
    const SelectorMain::PageRowTexts never = every_page.TextsOf(every_page.Rows()[3]);
    // The texts count pages from 1, while rows and the selection file count from 0.
    EXPECT_EQ(never.page, "4");
    EXPECT_EQ(never.first_day, Messages::kNeverLearned);
    // Empty for a page never learned, whereas a page with its seven reviews done gets a text of
    // its own in this place.
    EXPECT_EQ(never.next_day, "");
    const SelectorMain::PageRowTexts due = every_page.TextsOf(every_page.Rows()[0]);
    EXPECT_EQ(due.first_day, "2023.03.15");
    EXPECT_EQ(due.reviews, "0");
    EXPECT_EQ(due.next_day, "2023.03.15");
    EXPECT_EQ(due.status, Messages::kDue);
}

TEST_F(Selection, SevenReviewsDoneShowNoNextDay) {
    // Same spacing as the default intervals, so the reviews are complete and on time.
    installation.WritePages(
        {fixtures::learned_page(T - 200, {T - 200, T - 199, T - 196, T - 191, T - 171, T - 141, T - 101})});
    SelectorMain::PageSelection selection(Request("NormalManual", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load());
    const SelectorMain::PageRowTexts texts = selection.TextsOf(selection.Rows()[0]);
    EXPECT_EQ(texts.reviews, "7");
    EXPECT_EQ(texts.next_day, Messages::kAllDonePages);
    // Being finished shows in the next-day text, so the status text stays empty.
    EXPECT_EQ(texts.status, "");
}

TEST_F(Selection, RestoreMakesTickedPagesNewAndKeepsTheirMark) {
    // The mark is independent of the learning record, and a restore has to keep it.
    caddock::PageTag bookmarked = fixtures::learned_page(T - 3, {T - 3});
    bookmarked.mark = caddock::PageValues::kMarkBookmarked;
    installation.WritePages({bookmarked, fixtures::learned_page(T - 1), fixtures::learned_page(T)});
    SelectorMain::PageSelection selection(Request("NormalManual", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load());
    platform::NoticeRecorder recorder;
    // With nothing ticked, the call returns false and tells the learner; the rows stay as they
    // are.
    EXPECT_FALSE(selection.RestoreTicked());
    EXPECT_EQ(Texts(recorder), std::vector<std::string>{std::string(Messages::kNothingMarkedToRestore)});
    selection.SetTicked(0, true);
    selection.SetTicked(2, true);
    EXPECT_TRUE(selection.RestoreTicked());
    ASSERT_EQ(selection.Rows().size(), 1u);
    // The row left over moves to index 0 but keeps its page number 1; the two differ from here on.
    EXPECT_EQ(selection.Rows()[0].page, 1);
    // The ticks leave with their rows, so the restored pages can't slip into a later confirm.
    EXPECT_EQ(selection.TickedCount(), 0);

    // Written at once for the main program.
    SelectorMain::PageSelection reread(Request("NormalManual", "", nullptr), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(reread.Load());
    const caddock::PageTag& restored = reread.Records()[0];
    EXPECT_EQ(restored.status, caddock::PageValues::kStatusNew);
    EXPECT_EQ(restored.learn_day, caddock::kNoDay);
    EXPECT_EQ(restored.reviews_done, 0);
    EXPECT_EQ(restored.review_days[0], 0);
    EXPECT_EQ(restored.mark, caddock::PageValues::kMarkBookmarked);
    // The page between the two restored ones keeps its learn day in the file, so the right records
    // were cleared.
    EXPECT_EQ(reread.Records()[1].learn_day, T - 1);
}

TEST_F(Selection, ConfirmWantsATickedPage) {
    SelectorMain::PageSelection selection(Request("NormalManual", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load());
    platform::NoticeRecorder recorder;
    EXPECT_EQ(selection.ConfirmTicked(), SelectorMain::ConfirmOutcome::NothingTicked);
    EXPECT_EQ(Texts(recorder), std::vector<std::string>{std::string(Messages::kNothingMarked)});
    EXPECT_FALSE(installation.HasResult());
    // The same selection can be confirmed again after the refusal. Page 2 was already reviewed
    // today: a manual choice isn't limited to due pages.
    selection.SetTicked(2, true);
    EXPECT_EQ(selection.ConfirmTicked(), SelectorMain::ConfirmOutcome::Chosen);
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{2}));
}

TEST_F(Selection, HighlightsFollowTheStatusAndBatchTicksCountOnce) {
    SelectorMain::SelectorRequest request = Request("NormalManual", "kalvo");
    request.learned_only = 0;
    SelectorMain::PageSelection selection(request, caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load());
    selection.HighlightState(ReviewState::Overdue);
    selection.TickHighlighted(true);
    // Ticking the same highlighted page again must leave the count at 1.
    selection.TickHighlighted(true);
    EXPECT_EQ(selection.TickedCount(), 1);
    EXPECT_TRUE(selection.Rows()[1].ticked);
    // A new highlight replaces the earlier one, but the tick on page 1 stays.
    selection.HighlightState(ReviewState::Due);
    EXPECT_FALSE(selection.Rows()[1].highlighted);
    EXPECT_TRUE(selection.Rows()[0].highlighted);
    // Acts on the highlighted page 0, which has no tick, so the count must stay at 1 instead of
    // dropping to 0.
    selection.TickHighlighted(false);
    EXPECT_EQ(selection.TickedCount(), 1);
}

TEST_F(Selection, ThePreviewShowsTheWordsAndBothKindsOfDays) {
    // Four records for 24 words: three pages of seven words and a last page of three.
    installation.WritePages({fixtures::learned_page(T - 1, {T - 1}), Unlearned(), Unlearned(),
                             fixtures::learned_page(T - 2)});
    SelectorMain::SelectorRequest request = Request("NormalManual", "kalvo");
    request.learned_only = 0;
    SelectorMain::PageSelection selection(request, caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load());
    const SelectorMain::PagePreview first = selection.PreviewOf(0);
    ASSERT_EQ(first.words.size(), 7u);
    EXPECT_EQ(first.words[0], "word00000");
    ASSERT_EQ(first.days.size(), 7u);
    // A review that took place shows its recorded day and is marked done. The days after it are
    // planned from the learn day: 2023.03.14 plus 1 day gives 2023.03.15.
    EXPECT_EQ(first.days[0].text, "1. 2023.03.14");
    EXPECT_TRUE(first.days[0].done);
    EXPECT_EQ(first.days[1].text, "2. 2023.03.15");
    EXPECT_FALSE(first.days[1].done);
    EXPECT_EQ(first.days[6].text, "7. 2023.06.21");  // learn day + 99

    const SelectorMain::PagePreview last = selection.PreviewOf(3);  // the short last page
    // Page 3 starts at word 3 * 7 = 21 and ends with the book, so the preview holds three words
    // and isn't padded to seven.
    EXPECT_EQ(last.words, (std::vector<std::string>{"word00021", "word00022", "word00023"}));
    EXPECT_EQ(selection.PreviewOf(1).days.size(), 0u);  // never learned: no days
}

TEST_F(Selection, UnreadableFilesLeaveNoRowsAndReviewAllAnEmptyChoice) {
    struct Case {
        const char* what;
        // Applied to an installation that is already complete with its page records, so each case
        // breaks just one file.
        std::function<void(const Installation&)> damage;
        std::string_view message;
        platform::NoticeIcon icon;
    } cases[] = {
        {"no index", [](const Installation& i) { fs::remove(i.root / "bdclib" / kBook); }, Messages::kIndexOpenError,
         platform::NoticeIcon::Warning},
        {"no library", [](const Installation& i) { fs::remove(i.root / "bdclib" / "1b0.lib"); },
         Messages::kLibraryOpenError, platform::NoticeIcon::None},
        {"empty page file", [](const Installation& i) { std::ofstream(i.learner / "1b0.pag", std::ios::trunc); },
         Messages::kRecordsReadError, platform::NoticeIcon::Warning},
    };
    for (const Case& c : cases) {
        for (const char* mode : {"NormalAuto", "NormalAll", "NormalManual"}) {
            // Rebuilt for each mode, so one round's damage can't carry over. It also becomes the
            // current directory in place of the fixture's own installation.
            Installation damaged{"damaged"};
            damaged.WritePages({fixtures::learned_page(T)});
            c.damage(damaged);
            {
                SelectorMain::PageSelection selection(Request(mode, "kalvo"), caddock::kDefaultReviewIntervals);
                // Has to be in place before Load, which raises the notice.
                platform::NoticeRecorder recorder;
                // The argument is true for the window's mode alone; the notice and the empty rows
                // must be the same either way.
                EXPECT_FALSE(selection.Load(std::string_view(mode) == "NormalManual")) << c.what << " " << mode;
                EXPECT_TRUE(selection.Rows().empty()) << c.what;
                // One notice for each failed load, even though several files are read.
                ASSERT_EQ(recorder.notices.size(), 1u) << c.what << " " << mode;
                EXPECT_EQ(recorder.notices[0].text, c.message) << c.what;
                EXPECT_EQ(recorder.notices[0].icon, c.icon) << c.what;
            }
        }
        // The run: no rows, so the automatic choice chooses nothing, review all an empty file.
        Installation damaged{"damaged-run"};
        damaged.WritePages({fixtures::learned_page(T)});
        c.damage(damaged);
        // Taken after the damage, so for the emptied page file this is the empty content, which
        // the runs must not fill again.
        const std::string before = damaged.PageBytes();
        // Catches the notices of both runs; their texts were already checked above.
        platform::NoticeRecorder recorder;
        SelectorMain::RunSelector(Request("NormalAuto", "kalvo", &kit_messages));
        EXPECT_FALSE(damaged.HasResult()) << c.what;
        SelectorMain::RunSelector(Request("NormalAll", "kalvo"));
        // Review all writes its file even when nothing could be loaded, and the size check below
        // needs it to exist.
        ASSERT_TRUE(damaged.HasResult()) << c.what;
        EXPECT_EQ(fs::file_size(damaged.learner / kResult), 0u) << c.what;
        EXPECT_EQ(damaged.PageBytes(), before) << c.what;
    }
}

}  // namespace
