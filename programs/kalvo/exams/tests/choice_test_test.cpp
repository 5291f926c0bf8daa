// The choice test's plain rules: Begin's question list, the choices of a
// question, the score, the wrong-answers filter and the mistakes notebook.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/book_library.h"
#include "programs/kalvo/exams/choice_test.h"
#include "programs/kalvo/exams/exam_messages.h"
#include "programs/kalvo/review/tests/review_fixture.h"

namespace {

namespace M = ExamMessages;
namespace T = KalvoTestMain;
using exams::RangeMode;

// A range of `range` words of a `book`-word book in the globals.
void Range(int range, int book) {
    // Index entries run from 1000 and word numbers from 0, so the two kinds of number cannot be
    // taken for each other in a small book. Range(7, 50) gives entries 1000 to 1049, words 0 to 6
    // and a count of 7.
    T::TestBookWordCount = book;
    T::TestBookIndex.resize(static_cast<std::size_t>(book));
    std::iota(T::TestBookIndex.begin(), T::TestBookIndex.end(), 1000);
    T::TestWords.resize(static_cast<std::size_t>(range));
    std::iota(T::TestWords.begin(), T::TestWords.end(), 0);
    T::QuestionCount = range;
}

// The count arrives as the text of the count box, and the message comes back as the return value,
// empty on success. The last column is the count left in the globals: a refusal leaves the range's
// own size there, so 100 asked from a range of 80 gives the message and 80, while 120 from a
// 50-word book in whole-book mode is cut to 50 without one.
TEST(ChoiceTest, BeginBuildsTheQuestionList) {
    struct Case {
        const char* what;
        int range, book;
        RangeMode mode;
        std::string count;
        std::string_view message;
        int questions;
    } const cases[] = {
        {"7 words are too few", 7, 50, RangeMode::All, "120", M::kTooFew, 7},
        {"the whole book with all", 7, 50, RangeMode::WholeBook, Gbk("全部"), "", 50},
        {"the whole book caps the count", 7, 50, RangeMode::WholeBook, "120", "", 50},
        {"the whole book with fewer", 7, 50, RangeMode::WholeBook, "20", "", 20},
        {"random, more than the range", 80, 200, RangeMode::Random, "100", M::kNotEnoughWords, 80},
        {"random, the first 60", 80, 200, RangeMode::Random, "60", "", 60},
        {"random with all", 80, 200, RangeMode::Random, Gbk("全部"), "", 80},
        {"an empty range", 0, 50, RangeMode::WholeBook, "20", M::kEmptyRange, 0},
    };
    for (const Case& c : cases) {
        // BuildQuestionList writes to the globals that it reads, so the range is laid out afresh
        // for each case; otherwise a case would start from the list of the one before.
        Range(c.range, c.book);
        EXPECT_EQ(exams::BuildQuestionList(c.mode, c.count), c.message) << c.what;
        EXPECT_EQ(T::QuestionCount, c.questions) << c.what;
    }
    // The range holds 7 words but the mode takes the whole book; 50 different numbers in the list
    // mean that no word was left out in favour of a repeat.
    Range(7, 50);
    exams::BuildQuestionList(RangeMode::WholeBook, Gbk("全部"));
    EXPECT_EQ(std::set<int>(T::TestWords.begin(), T::TestWords.end()).size(), 50u) << "every word of the book once";
}

TEST(ChoiceTest, Paging) {
    // Items first, then rows per page, with a part-filled page counted as a page: 9 questions at 4
    // a page need 3 pages, 8 need exactly 2.
    EXPECT_EQ(exams::PageCount(9, 4), 3);
    EXPECT_EQ(exams::PageCount(8, 4), 2);
    EXPECT_EQ(exams::PageCount(10, 10), 1);
    EXPECT_EQ(exams::PageCount(11, 10), 2);
    EXPECT_EQ(exams::PageCount(3, 10), 1);
}

TEST(ChoiceTest, ChoicesAreDistinctAndOfTheAskedClass) {
    std::vector<std::int32_t> index(40);
    std::iota(index.begin(), index.end(), 0);
    // Offsets 0 to 9 are class 0, 10 to 19 class 1, 20 to 29 class 2 and the last ten class 3.
    const auto by_tens = [](std::int32_t offset) { return offset < 10 ? 0 : offset < 20 ? 1 : offset < 30 ? 2 : 3; };
    for (int round = 0; round < 50; ++round) {
        // The slot for the right answer cycles through 0 to 3, so 50 rounds try each position at
        // least 12 times.
        const int slot = round % 4;
        const auto noun = exams::DrawChoices(3, slot, index, 40, by_tens);
        // The asked offset, 3, must sit in the slot that was passed in. Its class is 0, so the
        // other three boxes must also come from offsets 0 to 9.
        EXPECT_EQ(noun[static_cast<std::size_t>(slot)], 3);
        EXPECT_EQ(std::set<int>(noun.begin(), noun.end()).size(), 4u);
        for (const int c : noun) EXPECT_EQ(by_tens(c), 0);
    }
    // A one-class book gives that class; class 3 takes any word.
    const auto one_class = [](std::int32_t) { return 1; };
    // An empty box would hold -1, so this checks that all four boxes are filled.
    for (const int c : exams::DrawChoices(5, 0, index, 40, one_class)) EXPECT_GE(c, 0);
    // Offset 35 puts class 3 in the set by itself, so a second class can come only from one of the
    // other boxes. The classes are gathered over 40 draws because a single draw might happen to
    // stay within class 3.
    std::set<int> classes;
    for (int round = 0; round < 40; ++round)
        for (const int c : exams::DrawChoices(35, 1, index, 40, by_tens)) classes.insert(by_tens(c));
    EXPECT_GT(classes.size(), 1u);
}

TEST(ChoiceTest, SmallIndexesEndTheDraw) {
    const auto noun = [](std::int32_t) { return 0; };
    // Offset 0 is the one word of its class here, so no other word can match it; the draw must
    // still end, with four different words.
    const auto verb_only_asked = [](std::int32_t offset) { return offset == 0 ? 1 : 0; };
    std::vector<std::int32_t> eight(8);
    std::iota(eight.begin(), eight.end(), 0);
    for (int round = 0; round < 20; ++round) {
        const auto choices = exams::DrawChoices(0, 2, eight, 8, noun);
        EXPECT_EQ(std::set<int>(choices.begin(), choices.end()).size(), 4u);
        const auto other_class = exams::DrawChoices(0, 2, eight, 8, verb_only_asked);
        EXPECT_EQ(std::set<int>(other_class.begin(), other_class.end()).size(), 4u);
    }
    // Fewer than four distinct offsets: the draw ends and leaves boxes empty.
    const std::vector<std::int32_t> repeated = {4, 4, 9, 9, 9};
    // The index has five entries but two distinct offsets. Offset 4 takes slot 0, 9 may be used
    // once, and the two boxes that remain hold -1.
    const auto choices = exams::DrawChoices(4, 0, repeated, 5, noun);
    EXPECT_EQ(choices[0], 4);
    EXPECT_EQ(std::count(choices.begin(), choices.end(), 9), 1);
    EXPECT_EQ(std::count(choices.begin(), choices.end(), -1), 2);
}

TEST(ChoiceTest, ScoreInIntegers) {
    // Right answers times 100 over the total, rounded down: 1 of 3 gives 33. The case of 29 of 100
    // matters because 0.29 * 100 in doubles is just under 29 and would be cut to 28.
    EXPECT_EQ(exams::Score(7, 10), 70);
    EXPECT_EQ(exams::Score(1, 3), 33);
    EXPECT_EQ(exams::Score(29, 100), 29);
    EXPECT_EQ(exams::Score(0, 9), 0);
    // The total comes first here, whereas Score takes the right answers first.
    EXPECT_EQ(exams::ResultSummary(10, 7), Gbk("共 10 题 |  答对 7 题 |  分 数 :70"));
}

TEST(ChoiceTest, FilterKeepsTheWrongAnswersInOrder) {
    // Question i asks for offset 100 + i, and choosing that same offset marks it right, so all 25
    // start out right.
    std::vector<exams::TestAnswer> answers(25);
    for (int i = 0; i < 25; ++i) {
        answers[static_cast<std::size_t>(i)].asked = 100 + i;
        exams::Choose(answers[static_cast<std::size_t>(i)], 100 + i);
    }
    // Offset 5 is not what questions 3 and 11 ask for (103 and 111), so choosing it turns both
    // wrong.
    exams::Choose(answers[3], 5);
    exams::Choose(answers[11], 5);
    answers[20].chosen = -1;  // unanswered
    answers[20].correct = 0;
    // The wrong answers 3, 11 and 20 move to the front in their old order, and the return value is
    // how many there are. The entries behind them are cleared to an asked value of -1, which marks
    // an empty row.
    EXPECT_EQ(exams::KeepWrongAnswers(answers, 25), 3);
    EXPECT_EQ(answers[0].asked, 103);
    EXPECT_EQ(answers[1].asked, 111);
    EXPECT_EQ(answers[2].asked, 120);
    for (std::size_t i = 3; i < 25; ++i) EXPECT_EQ(answers[i].asked, -1);
    EXPECT_EQ(exams::PageCount(3, exams::kRowsPerResultPage), 1);

    std::vector<exams::TestAnswer> right(4, exams::TestAnswer{7, 1, 7});
    // With nothing wrong the function returns 0 and leaves the list alone, so the caller still has
    // the full results to show.
    EXPECT_EQ(exams::KeepWrongAnswers(right, 4), 0);
    EXPECT_EQ(right[3].asked, 7);
}

TEST(ChoiceTest, ScrollingAChoiceBox) {
    // One step is 96 and the offset stays between -672 and 0, which is seven steps. From -576 one
    // step left reaches -672, and a further one changes nothing.
    EXPECT_EQ(exams::ScrolledOffset(0, false), -96);
    EXPECT_EQ(exams::ScrolledOffset(0, true), 0);
    EXPECT_EQ(exams::ScrolledOffset(-672, false), -672);
    EXPECT_EQ(exams::ScrolledOffset(-576, false), -672);
    EXPECT_EQ(exams::ScrolledOffset(-96, true), 0);
}

TEST(ChoiceTest, UnansweredQuestionsGoToTheMistakesNotebook) {
    const ReviewInstallation at = MakeReviewInstallation("mistakes");
    ASSERT_TRUE(fixtures::write_book(at.books.string(), "b1", fixtures::numbered_words(10)));
    // The book library stays open until both AppendMistakes calls are done.
    ASSERT_GT(caddock::vcOpenBookLib("b1"), 0);
    Range(10, 10);
    // Range filled the index with made-up entries from 1000; these are replaced by the real index
    // of the book written above. The vector gets its ten entries before the read, which fills the
    // array it is handed.
    T::TestBookIndex.clear();
    caddock::vcOpenBookIdxAndReturnNum("b1");
    T::TestBookIndex.resize(10);
    caddock::vcReadBookIndex(T::TestBookIndex);
    caddock::vcCloseBookIdx();
    std::vector<exams::TestAnswer> answers = exams::NewAnswers();
    // The first seven questions choose their own asked offset and are right; 7, 8 and 9 keep the
    // state that NewAnswers gave them, which counts as wrong.
    for (int i = 0; i < 7; ++i) exams::Choose(answers[static_cast<std::size_t>(i)], answers[static_cast<std::size_t>(i)].asked);
    EXPECT_EQ(exams::RightAnswers(answers, 10), 7);
    exams::AppendMistakes(answers, 10);
    exams::AppendMistakes(answers, 10);  // a word already there is appended again
    caddock::vcCloseBookLib();
    // Three mistakes appended twice make six entries, as the notebook does not merge repeats.
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 6);
}

}  // namespace
