// The set-up's re-test records at a fixed clock: the records a quiz writes,
// listing all or the due ones, checks and totals, deleting, the quiz's words
// from the chosen parts, and the records a completed or stopped quiz leaves.
#include <set>

#include <gtest/gtest.h>

#include "platform/notify/recorder.h"
#include "programs/common/book_tags_and_index.h"
#include "programs/zumbrevalt/recall_quiz.h"
#include "programs/zumbrevalt/setup_core.h"
#include "programs/zumbrevalt/tests/fixture.h"

namespace {

// Sets the mode and the book in the shared Quiz() state and loads the book's data. AutoTestCore
// lists records according to both, so this must come before CountTestResults. TestWords and
// DueWords are left to the test.
void OpenBook(const char* book, QuizModes mode) {
    QuizState& q = Quiz();
    q.QuizMode = mode;
    q.CurBook = book;
    q.CurBookTitle = Gbk("三级词汇");
    ASSERT_EQ(LoadBookTagsAndIndex(q.CurBook, q.BookWordCount, q.WordTags, q.BookIndex), 0);
}

// Runs the quiz on TestWords: every word known but those listed, which are
// missed once; or stopped after the first answer.
std::string RunQuiz(const std::vector<std::string>& missed, bool stop = false) {
    // The answer yes confirms the question that Stop asks; with no, the quiz would go on.
    platform::NoticeRecorder recorder(platform::kAnswerYes);
    RecallQuiz quiz;
    EXPECT_TRUE(quiz.Start());
    std::set<std::string> asked;
    while (!quiz.Over()) {
        const std::string word = quiz.CurWord();
        // A listed word is missed at its first ask only: insert reports true once, and false when
        // the word returns in round 2, which makes it known there. Without this the rounds would
        // not end.
        const bool miss = std::find(missed.begin(), missed.end(), word) != missed.end() && asked.insert(word).second;
        // PauseOver must come before the stop below, since Stop is refused while an answer's pause
        // is running.
        if (quiz.Answer(!miss) > 0) quiz.PauseOver();
        if (stop) {
            EXPECT_TRUE(quiz.Stop());
            break;
        }
    }
    return quiz.Finish();
}

TEST(Records, AQuizWritesTheFirstRoundsMissesUnderTheBooksName) {
    Application();
    struct Case {
        const char* book;
        const char* name;  // after the day, hour and minute; UTF-8 on disk
    };
    const Case cases[] = {
        {"3b1", "3b1-三级词汇006.tes"},
        {"zj1", "zj1006.tes"},  // a "zj" book's record bears no title
    };
    for (const Case& c : cases) {
        const QuizInstallation made = MakeQuizInstallation("records-write");
        OpenBook(c.book, QuizModes::TaskFile);
        Quiz().TestWords = {0, 1, 2};
        Quiz().TestWordCount = 3;
        EXPECT_EQ(RunQuiz({"word00001", "word00002"}), ZbMessages::kQuizOverRecorded) << c.book;
        // The name starts with the eight-digit day and the hour and minute of the fixed clock, 2
        // March at 15:59, so the whole file name can be compared.
        const std::string expected = DayText(2) + "1559" + c.name;
        ASSERT_EQ(RecordFiles(made), std::vector<std::string>{expected}) << c.book;
        std::vector<std::int32_t> words = RecordWords(made, expected);
        std::sort(words.begin(), words.end());
        // Word 0 was known in the first round and is left out. Words 1 and 2 stay in the record
        // although both were known in round 2.
        EXPECT_EQ(words, (std::vector<std::int32_t>{1, 2})) << c.book;
    }
}

TEST(Records, ModeZeroListsEveryRecordModeTwoTheDueOnes) {
    Application();
    MakeQuizInstallation("records-list");
    WriteRecord("3b1", "三级词汇", 2, 10, 0, {0, 1});  // due at 16:00
    WriteRecord("3b1", "三级词汇", 1, 9, 5, {2, 3, 4});  // due long ago
    // "3b1" is a prefix of "3b12", so this record shows that the listing compares the whole book
    // id and not just its beginning.
    WriteRecord("3b12", "别的书", 1, 8, 0, {0});        // another book's
    struct Case {
        QuizModes mode;
        int hour, minute;
        std::size_t rows;
        int total;
    };
    // The record of 10:00 falls due six hours later, and the minute itself counts: at 15:59 just
    // the three-word record is due, at 16:00 both are, 2 + 3 = 5 words. TaskFile lists both
    // without regard to the time.
    const Case cases[] = {
        {QuizModes::TaskFile, 15, 59, 2, 5},
        {QuizModes::AutoTest, 15, 59, 1, 3},
        {QuizModes::AutoTest, 16, 0, 2, 5},
    };
    for (const Case& c : cases) {
        platform::set_fixed_now(At(2, c.hour, c.minute));
        OpenBook("3b1", c.mode);
        AutoTestCore core;
        core.CountTestResults();
        EXPECT_EQ(core.Entries().size(), c.rows) << c.hour << ":" << c.minute;
        EXPECT_EQ(core.Part1WordCount, c.total) << c.hour << ":" << c.minute;
        // Rows start out checked, which is why the total covers the full list before SetChecked is
        // called.
        EXPECT_EQ(core.Checked(), std::vector<bool>(c.rows, true));
        for (const std::string& entry : core.Entries()) EXPECT_EQ(entry.find("3b12"), std::string::npos) << entry;
    }
    // The last case left the clock at 16:00 in AutoTest mode, so this core lists both records.
    AutoTestCore core;
    core.CountTestResults();
    std::vector<RecordRow> rows = core.Rows();
    // The rows are sorted so that the test does not depend on the order of listing; dates written
    // year first with padded numbers sort correctly as text.
    std::sort(rows.begin(), rows.end(), [](const RecordRow& a, const RecordRow& b) { return a.date < b.date; });
    EXPECT_EQ(rows[0].date, "2026.03.01");
    // The hour is shown without a leading zero, the minute with one.
    EXPECT_EQ(rows[0].time, "9:05");
    EXPECT_EQ(rows[0].words, "3" + std::string(ZbMessages::kWordsMissed));
    EXPECT_EQ(rows[1].time, "10:00");
    EXPECT_EQ(core.TotalText(), std::string(ZbMessages::kTotalHead) + "5" + std::string(ZbMessages::kTotalTail));
}

TEST(Records, ChecksAndDeletionsKeepTheTotal) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("records-delete");
    WriteRecord("3b1", "三级词汇", 1, 9, 0, {0, 1});
    WriteRecord("3b1", "三级词汇", 1, 10, 0, {2, 3, 4});
    OpenBook("3b1", QuizModes::TaskFile);
    AutoTestCore core;
    core.CountTestResults();
    ASSERT_EQ(core.Part1WordCount, 5);
    // Either record may come first in the list, so the count of row 0 is read from its entry:
    // unchecking it leaves 3 or 2 of the 5 words.
    const int first_words = AutoTestCore::WordCountOf(core.Entries()[0]);
    core.SetChecked(0, false);
    EXPECT_EQ(core.Part1WordCount, 5 - first_words);
    core.SetChecked(0, false);  // no change, no count
    EXPECT_EQ(core.Part1WordCount, 5 - first_words);
    // A row of -1 stands for no selection: the call returns a message to show and deletes nothing,
    // while an empty result means there is nothing to report.
    EXPECT_EQ(core.DeleteRecord(-1), ZbMessages::kSelectARecord);
    EXPECT_EQ(core.DeleteRecord(0), "");  // the unchecked one: the total stays
    EXPECT_EQ(core.Part1WordCount, 5 - first_words);
    EXPECT_EQ(RecordFiles(made).size(), 1u);
    // The first deletion moved the remaining record up to row 0, so the same index now means the
    // checked one.
    EXPECT_EQ(core.DeleteRecord(0), "");  // the checked one: the total falls
    EXPECT_EQ(core.Part1WordCount, 0);
    EXPECT_TRUE(RecordFiles(made).empty());
    // With its last record gone, part 1 is both hidden and unchecked, so it can't be chosen
    // without words.
    EXPECT_FALSE(core.Part1Visible);
    EXPECT_FALSE(core.Part1Checked);
    EXPECT_EQ(core.DeleteRecord(0), "") << "an empty list: nothing";
}

TEST(Records, TheQuizsWordsFromTheChosenParts) {
    Application();
    MakeQuizInstallation("records-words");
    WriteRecord("3b1", "三级词汇", 1, 9, 0, {4, 1});
    // The book has six words, so 0 to 5 are valid and 40 is dropped. Word 1 is in both records,
    // which shows how repeats are handled.
    WriteRecord("3b1", "三级词汇", 1, 10, 0, {1, 40, 5});  // 40: past the book's end
    OpenBook("3b1", QuizModes::TaskFile);
    struct Case {
        const char* name;
        bool part1, part2, uncheck_all, delete_file;
        std::vector<std::int32_t> due;
        // A refusal means no quiz can start; a notice goes with a word list that was built, as
        // when part 1 adds nothing and the quiz runs on part 2 alone.
        std::string refusal, notice;
        std::vector<std::int32_t> words;  // sorted
    };
    // Part 1 alone joins {4, 1} and {1, 5} and keeps the repeat: 1, 1, 4, 5. With part 2's {1, 2}
    // added, repeats are removed: 1, 2, 4, 5.
    const Case cases[] = {
        {"neither part", false, false, false, false, {}, std::string(ZbMessages::kNoPartChosen), "", {}},
        {"part 1 alone, nothing checked", true, false, true, false, {}, std::string(ZbMessages::kNoPart1Words), "", {}},
        {"part 1 alone: repeats stay, words past the book go", true, false, false, false, {}, "", "", {1, 1, 4, 5}},
        {"part 2 alone without words", false, true, false, false, {}, std::string(ZbMessages::kNoPart2Words), "", {}},
        {"part 2 alone", false, true, false, false, {3, 0}, "", "", {0, 3}},
        {"both, nothing anywhere", true, true, true, false, {}, std::string(ZbMessages::kNoWordsAtAll), "", {}},
        {"both, part 1 unchecked", true, true, true, false, {2}, "", std::string(ZbMessages::kOnlyPart2), {2}},
        {"both share a word: asked once", true, true, false, false, {1, 2}, "", "", {1, 2, 4, 5}},
        {"a record gone meanwhile adds nothing", true, false, false, true, {}, "", "", {1, 4}},
    };
    for (const Case& c : cases) {
        AutoTestCore core;
        core.CountTestResults();
        ASSERT_EQ(core.Entries().size(), 2u) << c.name;
        // The choices are set after CountTestResults, so that they replace whatever the listing
        // chose for the two parts.
        core.Part1Checked = c.part1;
        core.Part2Checked = c.part2;
        if (c.uncheck_all) core.SetChecked(0, false), core.SetChecked(1, false);
        std::string gone;
        if (c.delete_file)
            for (const std::string& entry : core.Entries())
                if (AutoTestCore::WordCountOf(entry) == 3) gone = platform::gbk_to_utf8(AutoTestCore::FileNameOf(entry));
        const std::string kept = gone + ".kept";
        // The three-word record is moved away after it was listed, so BuildTestWords meets an
        // entry without its file and is left with {4, 1}. The plain file name is enough because
        // the learner's folder is the current one.
        if (!gone.empty()) fs::rename(gone, kept);
        Quiz().DueWords = c.due;
        Quiz().DueWordCount = static_cast<std::int32_t>(c.due.size());
        std::string notice;
        EXPECT_EQ(core.BuildTestWords(notice), c.refusal) << c.name;
        EXPECT_EQ(notice, c.notice) << c.name;
        if (c.refusal.empty()) {
            std::vector<std::int32_t> words = Quiz().TestWords;
            std::sort(words.begin(), words.end());
            EXPECT_EQ(words, c.words) << c.name;
            EXPECT_EQ(Quiz().TestWordCount, static_cast<std::int32_t>(c.words.size())) << c.name;
        }
        // Put back because the cases share one installation, and each begins by expecting both
        // records.
        if (!gone.empty()) fs::rename(kept, gone);
    }
}

TEST(Records, ACompletedQuizReplacesTheCheckedRecordsAStoppedOneNothing) {
    Application();
    struct Case {
        const char* name;
        bool stop, read_only;
        std::string closing;
        std::size_t records_after;  // of the book, listed again
    };
    const Case cases[] = {
        {"completed", false, false, std::string(ZbMessages::kQuizOverRecorded), 2},
        {"stopped", true, false, "", 2},
        {"the new record cannot be written", false, true, std::string(ZbMessages::kRecordNotWritten), 2},
    };
    for (const Case& c : cases) {
        const QuizInstallation made = MakeQuizInstallation("records-after");
        platform::set_fixed_now(At(2, 8, 0));
        WriteRecord("3b1", "三级词汇", 1, 9, 0, {0, 1});   // to be re-tested
        WriteRecord("3b1", "三级词汇", 1, 10, 0, {2, 3});  // left unchecked
        platform::set_fixed_now(At(2, 15, 59));
        OpenBook("3b1", QuizModes::TaskFile);
        AutoTestCore core;
        core.CountTestResults();
        // Part 2 is switched off so that the quiz's words come from the checked record alone.
        core.Part2Checked = false;
        // Characters 8 to 11 of a file name are the hour and minute, after the eight digits of the
        // day. This finds the 10:00 record wherever it is listed and leaves words 0 and 1 for the
        // quiz.
        for (int row = 0; row < 2; ++row)
            if (AutoTestCore::FileNameOf(core.Entries()[static_cast<std::size_t>(row)]).substr(8, 4) == "1000")
                core.SetChecked(row, false);
        std::string notice;
        ASSERT_EQ(core.BuildTestWords(notice), "") << c.name;
        const std::vector<std::string> before_files = RecordFiles(made);
        // A folder where the new record would go stops its write, for any
        // user (tests may run as root, whom a read-only folder does not stop);
        // and for other users the learner's folder is read-only too.
        const std::string blocking = DayText(2) + "1559" + "3b1-三级词汇006.tes";
        if (c.read_only) {
            fs::create_directory(made.learner / blocking);
            fs::permissions(made.learner, fs::perms::owner_read | fs::perms::owner_exec);
        }
        EXPECT_EQ(RunQuiz({"word00001"}, c.stop), c.closing) << c.name;
        // The folder is made writable again before AfterQuiz; otherwise a deletion wrongly tried
        // there would fail unnoticed and the comparison below would still pass.
        if (c.read_only) fs::permissions(made.learner, fs::perms::owner_all);
        core.AfterQuiz();
        const std::vector<std::string> after = RecordFiles(made);
        if (c.stop || c.read_only) {
            std::vector<std::string> before = before_files;
            // RecordFiles goes by the extension and does not ask for a regular file, so the
            // blocking folder appears in the list after the quiz.
            if (c.read_only) before.push_back(blocking);  // the folder stays as made
            std::sort(before.begin(), before.end());
            EXPECT_EQ(after, before) << c.name << ": nothing written, nothing deleted";
            continue;
        }
        core.CountTestResults();
        ASSERT_EQ(core.Entries().size(), c.records_after) << c.name;
        bool old_unchecked = false, fresh = false;
        for (const std::string& name : after) {
            // The completed quiz leaves two records: the unchecked one of 10:00 and the new one of
            // 15:59, which holds just word 1, the one missed. The 09:00 record was checked and
            // re-tested, so AfterQuiz removes it.
            EXPECT_NE(name.substr(8, 4), "0900") << "the re-tested record is gone: " << name;
            old_unchecked |= name.find(DayText(1) + "1000") == 0;
            fresh |= name.find(DayText(2) + "1559") == 0;
            if (name.find(DayText(2) + "1559") == 0) {
                EXPECT_EQ(RecordWords(made, name), std::vector<std::int32_t>{1});
            }
        }
        EXPECT_TRUE(old_unchecked) << c.name;
        EXPECT_TRUE(fresh) << c.name;
    }
}

// A record written at 15:59 and re-tested at 15:59: the new record bears its
// name, so the re-tested record is the one just written and stays.
TEST(Records, AReTestInTheMinuteOfItsRecordKeepsTheWordsJustMissed) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("records-same-minute");
    platform::set_fixed_now(At(2, 15, 59));
    OpenBook("3b1", QuizModes::TaskFile);
    Quiz().TestWords = {0, 1, 2};
    Quiz().TestWordCount = 3;
    ASSERT_EQ(RunQuiz({"word00000", "word00001"}), ZbMessages::kQuizOverRecorded);
    AutoTestCore core;
    core.CountTestResults();
    core.Part2Checked = false;
    ASSERT_EQ(core.Entries().size(), 1u);
    std::string notice;
    ASSERT_EQ(core.BuildTestWords(notice), "");
    // The record held words 0 and 1, and only word 1 is missed now. The clock has not moved, so
    // the new record takes the same file name and replaces the content with {1}; AfterQuiz must
    // then keep that file.
    EXPECT_EQ(RunQuiz({"word00001"}), ZbMessages::kQuizOverRecorded);
    core.AfterQuiz();
    const std::string name = DayText(2) + "1559" + "3b1-三级词汇006.tes";
    ASSERT_EQ(RecordFiles(made), std::vector<std::string>{name});
    EXPECT_EQ(RecordWords(made, name), std::vector<std::int32_t>{1});
    // Nothing missed in a further re-test: the record goes.
    core.CountTestResults();
    ASSERT_EQ(core.BuildTestWords(notice), "");
    // Without a miss no new record is written, so the file is still the re-tested one and
    // AfterQuiz deletes it.
    EXPECT_EQ(RunQuiz({}), ZbMessages::kQuizOver);
    core.AfterQuiz();
    EXPECT_TRUE(RecordFiles(made).empty());
}

}  // namespace
