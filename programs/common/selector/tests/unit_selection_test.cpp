// The unit selector without a window, over the small installation with a
// learner's unit file: rows named by their units, the automatic and review-all
// runs and what they record, ticked units not due, the restore, the choice of
// one unit at a time, and a unit file that cannot be replaced.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

#include "platform/notify/recorder.h"
#include "programs/common/selector/selector_main.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/tests/selector_fixture.h"
#include "programs/common/selector/unit_selection.h"
#include "programs/common/settings.h"

namespace {

using namespace selector_test;
using SelectorMain::ReviewState;
using SelectorMain::UnitSelection;
namespace Messages = SelectorMessages;

// A unit with all seven reviews done, the first on the learning day itself. The gaps after it are
// 1, 3, 5, 20, 30 and 40 days, ending at T-101.
caddock::PageTag SevenReviews() {
    return fixtures::learned_page(T - 200, {T - 200, T - 199, T - 196, T - 191, T - 171, T - 141, T - 101});
}

// Runs the selector's logic without a window and checks what it leaves on disk: the result file,
// the unit records and the learner's settings.
class Units : public ::testing::Test {
protected:
    Installation installation{"units"};
    // Filled through the pointer that Run puts in each request. It isn't emptied between runs, so
    // a test that wants only the next run's messages clears it first.
    std::vector<std::string> kit_messages;

    // Takes the same entry point as a host program. The mode picks automatic or review-all, and
    // the host decides whether records are written and messages sent.
    SelectorMain::SelectorResult Run(const char* mode, const char* host) {
        return SelectorMain::RunSelector(Request(mode, host, &kit_messages));
    }
    // Reads the unit file anew instead of asking a selection, so the tests see what was really
    // written and not what is held in memory.
    std::vector<caddock::UnitRecord> Reread() {
        std::vector<caddock::UnitRecord> units;
        caddock::vcReadAllBookUnits("1b0.dir", units);
        return units;
    }
    std::string Setting(const char* key) { return LearnerSettings{kLearner}.Get(key, "<none>"); }
};

TEST_F(Units, RowsAreNamedByTheirUnitsNotTheirPlaces) {
    // Units 0, 1 and 4 learned; 2 and 3 never.
    installation.WriteUnits({Unit(1, 0, fixtures::learned_page(T)), Unit(2, 5, fixtures::learned_page(T - 3)),
                             Unit(3, 10, Unlearned()), Unit(4, 15, Unlearned()),
                             Unit(5, 20, SevenReviews(), 10)});
    // This request lists learned units only, so units 3 and 4 get no row and the third row is unit
    // 5. From there on a row's place and its unit's number differ.
    UnitSelection learned(Request("UnitManual", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(learned.Load());
    std::vector<std::string> numbers;
    for (const SelectorMain::UnitRow& row : learned.Rows()) numbers.push_back(learned.TextsOf(row).number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "5"}));
    const SelectorMain::UnitRowTexts last = learned.TextsOf(learned.Rows()[2]);
    // With seven reviews done there is no next day to show, so the column carries this text and
    // the status stays empty.
    EXPECT_EQ(last.next_day, Messages::kAllDoneUnits);
    EXPECT_EQ(last.status, "");
    EXPECT_EQ(last.reviews, "7");
    EXPECT_EQ(last.title, "Unit 5");
    // Unit 2 was learned three days ago and has had no review, so its first one is late.
    EXPECT_EQ(learned.TextsOf(learned.Rows()[1]).status, Messages::kOverdue);

    // Ticking the third row chooses unit 4, not unit 2.
    learned.SetTicked(2, true);
    EXPECT_EQ(learned.ConfirmTicked(), SelectorMain::ConfirmOutcome::Chosen);
    // The file names units by zero-based index: unit 5 is 4.
    EXPECT_EQ(installation.Result(), std::vector<std::int32_t>{4});

    SelectorMain::SelectorRequest every = Request("UnitManual", "");
    // 0 lists the never learned units as well, so all five get a row and places match units again.
    every.learned_only = 0;
    UnitSelection all(every, caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(all.Load());
    ASSERT_EQ(all.Rows().size(), 5u);
    const SelectorMain::UnitRowTexts never = all.TextsOf(all.Rows()[2]);
    EXPECT_EQ(never.first_day, Messages::kNeverLearned);
    EXPECT_EQ(never.next_day, "");
    EXPECT_EQ(never.title, "Unit 3");
}

// A unit learned today is due the same day. The automatic run chooses it and records the review at
// once, which is why a second run on that day finds nothing to do.
TEST_F(Units, TheLearningDayChoosesAndRecordsThenNothingIsDue) {
    installation.WriteUnits({Unit(1, 0, fixtures::learned_page(T)), Unit(2, 5, Unlearned())});
    const SelectorMain::SelectorResult result = Run("UnitAuto", "kalvo");
    EXPECT_TRUE(result.file_written);
    EXPECT_EQ(installation.Result(), std::vector<std::int32_t>{0});
    EXPECT_TRUE(kit_messages.empty());
    const std::vector<caddock::UnitRecord> units = Reread();
    ASSERT_EQ(units.size(), 2u);
    // The unit had no review before; the run raises the count from 0 to 1 and puts today in the
    // first slot.
    EXPECT_EQ(units[0].head.reviews_done, 1);
    EXPECT_EQ(units[0].head.review_days[0], T);
    EXPECT_EQ(units[1].head.learn_day, caddock::kNoDay);

    // Opened again the same day: "刚复习的", and the automatic choice takes nothing.
    UnitSelection again(Request("UnitManual", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.TextsOf(again.Rows()[0]).status, Messages::kJustReviewed);
    // Removes the first run's result, so that HasResult() below speaks for the second run alone.
    fs::remove(installation.learner / kResult);
    const std::string before = installation.UnitBytes();
    const SelectorMain::SelectorResult second = Run("UnitAuto", "kalvo");
    EXPECT_FALSE(second.file_written);
    EXPECT_FALSE(installation.HasResult());
    // The first run sent nothing, so this one message belongs to the second run.
    EXPECT_EQ(kit_messages, std::vector<std::string>{std::string(Messages::kAlreadyReviewed)});
    EXPECT_EQ(installation.UnitBytes(), before);

    // Another program hears nothing.
    kit_messages.clear();
    Run("UnitAuto", "");
    EXPECT_TRUE(kit_messages.empty());
}

// Review-all takes every learned unit, due or not, but records a review only where one belongs:
// unit 1, with all seven done, gets today, while unit 3, reviewed today already, is chosen and
// left as it was.
TEST_F(Units, ReviewAllMovesSevenReviewsOnWithTodayLast) {
    installation.WriteUnits({Unit(1, 0, SevenReviews()), Unit(2, 5, Unlearned()), Unit(3, 10, fixtures::learned_page(T, {T}))});
    // The automatic choice never takes a unit whose reviews are all done.
    Run("UnitAuto", "kalvo");
    EXPECT_FALSE(installation.HasResult());

    Run("UnitAll", "kalvo");
    // Index 1 is missing because unit 2 was never learned.
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{0, 2}));
    const std::vector<caddock::UnitRecord> units = Reread();
    const caddock::PageTag& head = units[0].head;
    EXPECT_EQ(head.reviews_done, 7);
    const std::vector<int> days(std::begin(head.review_days), std::end(head.review_days));
    // There are seven slots and the count stays at 7, so the days move down one place: T-200 drops
    // out, T-199 becomes the first and today the last.
    EXPECT_EQ(days, (std::vector<int>{T - 199, T - 196, T - 191, T - 171, T - 141, T - 101, T}));
    EXPECT_EQ(units[2].head.reviews_done, 1);  // reviewed today already: not due, unchanged
    EXPECT_EQ(units[1].head.learn_day, caddock::kNoDay);
}

// Ticking overrides the schedule for the choice only. A unit that isn't due goes into the result
// file, but no review is recorded, so the unit file stays the same byte for byte.
TEST_F(Units, ATickedUnitNotDueIsChosenWithItsRecordUnchanged) {
    installation.WriteUnits({Unit(1, 0, fixtures::learned_page(T - 2, {T - 2, T - 1})), Unit(2, 5, fixtures::learned_page(T))});
    const std::string before = installation.UnitBytes();
    UnitSelection selection(Request("UnitManual", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load());
    EXPECT_EQ(selection.Rows()[0].status.state, ReviewState::None);  // next review in two days
    {
        platform::NoticeRecorder recorder;
        // Unit 2 is due here, yet confirming without a tick doesn't fall back on it; the user gets
        // a notice and no result file is written.
        EXPECT_EQ(selection.ConfirmTicked(), SelectorMain::ConfirmOutcome::NothingTicked);
        EXPECT_EQ(Texts(recorder), std::vector<std::string>{std::string(Messages::kNoUnitTicked)});
        EXPECT_FALSE(installation.HasResult());
    }
    selection.SetTicked(0, true);
    EXPECT_EQ(selection.ConfirmTicked(), SelectorMain::ConfirmOutcome::Chosen);
    EXPECT_EQ(installation.Result(), std::vector<std::int32_t>{0});
    EXPECT_EQ(installation.UnitBytes(), before);
}

// Restoring sets units back to never learned. For the main program it reaches the disk at once,
// without an OK; for another host it changes only the selection in memory.
TEST_F(Units, RestoreWritesAtOnceForTheMainProgramOnly) {
    const std::vector<caddock::UnitRecord> records{Unit(1, 0, fixtures::learned_page(T - 3, {T - 3})),
                                                   Unit(2, 5, fixtures::learned_page(T - 9)),
                                                   Unit(3, 10, fixtures::learned_page(T))};
    installation.WriteUnits(records);
    const std::string before = installation.UnitBytes();
    {
        UnitSelection other(Request("UnitManual", ""), caddock::kDefaultReviewIntervals);
        ASSERT_TRUE(other.Load());
        other.SetTicked(0, true);
        other.SetTicked(1, true);
        EXPECT_TRUE(other.RestoreTicked());
        // Restored units leave the learned-only rows, so one of three remains. Units() still holds
        // all of them, now with no learning day.
        EXPECT_EQ(other.Rows().size(), 1u);
        EXPECT_EQ(other.Units()[0].head.learn_day, caddock::kNoDay);
    }
    // Checked after the selection is gone, so neither the restore nor its destruction has written
    // anything.
    EXPECT_EQ(installation.UnitBytes(), before);

    // Loaded from the untouched file, so all three units are learned and listed again, and rows 0
    // to 2 are units 0 to 2.
    UnitSelection main(Request("UnitManual", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(main.Load());
    {
        platform::NoticeRecorder recorder;
        // With nothing ticked the restore returns false and tells the user why.
        EXPECT_FALSE(main.RestoreTicked());
        EXPECT_EQ(Texts(recorder), std::vector<std::string>{std::string(Messages::kNoUnitTickedToRestore)});
    }
    main.SetTicked(0, true);
    main.SetTicked(2, true);
    EXPECT_TRUE(main.RestoreTicked());
    EXPECT_EQ(main.TickedCount(), 0);
    ASSERT_EQ(main.Rows().size(), 1u);
    // The row left over is named by its unit index, 1, although it is now the first row.
    EXPECT_EQ(main.Rows()[0].unit, 1);
    // Both at once on disk, before any OK; the title and the words stay.
    const std::vector<caddock::UnitRecord> units = Reread();
    for (int u : {0, 2}) {
        EXPECT_EQ(units[u].head.learn_day, caddock::kNoDay) << u;
        EXPECT_EQ(units[u].head.reviews_done, 0) << u;
        EXPECT_EQ(units[u].head.review_days[0], 0) << u;
        EXPECT_EQ(units[u].first_word, records[u].first_word) << u;
        EXPECT_STREQ(units[u].title, records[u].title) << u;
    }
    // Unit 2 lay between the two restored ones and must keep its learning day.
    EXPECT_EQ(units[1].head.learn_day, T - 9);
    EXPECT_FALSE(installation.HasResult());
}

// The choice is a learner's setting and not a review record, so a host that records no reviews
// still gets it back and leaves it stored.
TEST_F(Units, OneUnitAtATimeIsKeptForEveryHost) {
    installation.WriteUnits({Unit(1, 0, fixtures::learned_page(T))});
    LearnerSettings{kLearner}.Save("ReviewUnitSep", "-1");
    const std::string before = installation.UnitBytes();
    SelectorMain::SelectorResult result = Run("UnitAuto", "");
    // -1 stands for on and 0 for off, in the result as in the stored setting.
    EXPECT_EQ(result.units_separately, -1);
    EXPECT_EQ(Setting("ReviewUnitSep"), "-1");
    EXPECT_EQ(installation.UnitBytes(), before);  // another program's run records nothing

    UnitSelection selection(Request("UnitManual", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load());
    EXPECT_TRUE(selection.UnitsSeparately());
    // Changes the choice in the selection; the stored setting is checked after ConfirmTicked, the
    // step that OK runs.
    selection.SetUnitsSeparately(false);
    selection.SetTicked(0, true);
    selection.ConfirmTicked();
    EXPECT_EQ(Setting("ReviewUnitSep"), "0");
}

// A learner without a unit file is a normal case: Load succeeds, the list is empty and no notice
// appears.
TEST_F(Units, WithoutAUnitFileNothingIsListedAndNothingWritten) {
    installation.WritePages({});
    UnitSelection selection(Request("UnitManual", "kalvo"), caddock::kDefaultReviewIntervals);
    platform::NoticeRecorder recorder;
    ASSERT_TRUE(selection.Load());
    EXPECT_TRUE(selection.Rows().empty());
    EXPECT_TRUE(recorder.notices.empty());
    // Unit 0 doesn't exist here; asking for its preview gives an empty one.
    EXPECT_TRUE(selection.PreviewOf(0).words.empty());
    Run("UnitAll", "kalvo");
    // Review-all writes its result even with nothing to choose: a file of 0 bytes, which holds no
    // indexes. It doesn't create a unit file on the way.
    ASSERT_TRUE(installation.HasResult());
    EXPECT_EQ(fs::file_size(installation.learner / kResult), 0u);
    EXPECT_FALSE(fs::exists(installation.learner / "1b0.dir"));
}

TEST_F(Units, ThePreviewStopsAtTheBooksLastWord) {
    // Unit 2 claims ten words from word 20 of a 24-word book.
    installation.WriteUnits({Unit(1, 0, fixtures::learned_page(T - 1, {T - 1})), Unit(2, 20, Unlearned(), 10)});
    UnitSelection selection(Request("UnitManual", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load());
    // PreviewOf takes a unit index, not a row: unit 2 was never learned and has no row in this
    // list, but can still be previewed.
    const SelectorMain::UnitPreview tail = selection.PreviewOf(1);
    // Words 20 to 23 are the last of the 24, so four come back instead of ten.
    EXPECT_EQ(tail.words, (std::vector<std::string>{"word00020", "word00021", "word00022", "word00023"}));
    EXPECT_TRUE(tail.days.empty());
    const SelectorMain::UnitPreview first = selection.PreviewOf(0);
    EXPECT_EQ(first.words.size(), 5u);
    // A learned unit gives seven days, those reviewed and those still planned, told apart by done.
    // A never learned one gives none, as above.
    ASSERT_EQ(first.days.size(), 7u);
    EXPECT_EQ(first.days[0].text, "1. 2023.03.14");
    EXPECT_TRUE(first.days[0].done);
    EXPECT_EQ(first.days[1].text, "2. 2023.03.15");  // the day after learning
    EXPECT_FALSE(first.days[1].done);
}

TEST_F(Units, AUnitFileThatCannotBeReplacedKeepsItsRecordsAndSaysSo) {
    // Three units: the selection file (12 bytes) fits under the limit, the unit file (384 bytes) does not.
    installation.WriteUnits({Unit(1, 0, fixtures::learned_page(T)), Unit(2, 5, fixtures::learned_page(T)),
                             Unit(3, 10, fixtures::learned_page(T))});
    // The records before the run; a failed write must leave exactly these bytes behind.
    const std::string before = installation.UnitBytes();
    UnitSelection selection(Request("UnitAuto", "kalvo"), caddock::kDefaultReviewIntervals);
    ASSERT_TRUE(selection.Load(false));
    platform::NoticeRecorder recorder;
    ::signal(SIGXFSZ, SIG_IGN);
    // Passing the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with an error that the selection can handle.
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    // Only the soft limit is lowered, so the process may raise it again afterwards. Three indexes
    // take 3 * 4 = 12 bytes and pass; 384 bytes of unit records don't.
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The only call made under the limit. Limit and signal are put back before the first check, so
    // that no other write of the test program is cut short.
    const SelectorMain::ConfirmOutcome outcome = selection.Recommend();
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    ::signal(SIGXFSZ, SIG_DFL);
    // The choice stands although the reviews couldn't be recorded: the result file names all three
    // units, and one error notice reports the unit file.
    EXPECT_EQ(outcome, SelectorMain::ConfirmOutcome::Chosen);
    EXPECT_EQ(installation.Result(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(installation.UnitBytes(), before);
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, Messages::kUnitRecordsWriteError);
    EXPECT_EQ(recorder.notices[0].icon, platform::NoticeIcon::Error);
    // No temporary file is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(installation.learner)) names.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"1b0.dir", "1b0.pag", "1b0.sel", "1b0.tag"}));
}

}  // namespace
