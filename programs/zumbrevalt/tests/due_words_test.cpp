// Part 2 of the set-up window over fixture books at the fixture's clock: the
// words of the pages (or units) due today, shuffled; the last short page; the
// degree boxes and their refusals; the learner's choice by date in the real
// selector window; a book never learned; and the records the selector leaves
// as they were, since the quiz records no review.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>

#include "platform/notify/recorder.h"
#include "programs/common/book_tags_and_index.h"
#include "programs/common/selector/select_date_form.h"
#include "programs/common/selector/selector_main.h"
#include "programs/zumbrevalt/auto_test_form.h"
#include "programs/zumbrevalt/due_words.h"
#include "programs/zumbrevalt/tests/fixture.h"
#include "test-support/qt/modal_answers.h"

namespace {

// The messages are GBK while a label holds Unicode text, so an expected text is converted before
// it is compared.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

std::string Total(int words) {
    return std::string(ZbMessages::kTotalHead) + std::to_string(words) + std::string(ZbMessages::kTotalTail);
}

std::string ReadBytes(const fs::path& path) {
    // Read in binary so that the before and after comparisons cover every byte. A file that cannot
    // be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes a copy, so the shuffled order of the caller's list is kept for checks that depend on it.
std::vector<std::int32_t> Sorted(std::vector<std::int32_t> words) {
    std::sort(words.begin(), words.end());
    return words;
}

// Both ends are included: Range(0, 6) is the seven words of the first page. With first above last
// the result is empty.
std::vector<std::int32_t> Range(int first, int last) {
    std::vector<std::int32_t> words;
    for (int w = first; w <= last; ++w) words.push_back(w);
    return words;
}

// Only the first DueWordCount entries of DueWords are valid, so the count decides where the copy
// stops and not the size of the container.
std::vector<std::int32_t> Due() { return {Quiz().DueWords.begin(), Quiz().DueWords.begin() + Quiz().DueWordCount}; }

// A book of `words` words for tom, degree w % 5 for word w (no word of degree 5),
// with the given page records.
void WriteBook(const QuizInstallation& made, const char* id, int words, std::vector<caddock::PageTag> pages,
               std::vector<caddock::UnitRecord> units = {}) {
    // The units go into the book as well as into the learner's records, so this call must come
    // before they are moved from below. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(fixtures::write_book(made.books.string(), id, fixtures::numbered_words(words), units));
    fixtures::LearnerBook records;
    for (int w = 0; w < words; ++w) records.tags.push_back(static_cast<caddock::WordTag>(w % 5));
    records.pages = std::move(pages);
    records.units = std::move(units);
    ASSERT_TRUE(fixtures::write_learner_book(made.learner.string(), id, records));
}

void OpenBook(const char* id) {
    QuizState& q = Quiz();
    q.QuizMode = QuizModes::TaskFile;
    q.CurBook = id;
    q.CurBookTitle = Gbk("三级词汇");
    // Fills the word count, the degrees and the index in Quiz() from the files, and gives 0 on
    // success. The book has to be written before this, and this has to run before a window or a
    // DueWordsCore uses the state.
    ASSERT_EQ(LoadBookTagsAndIndex(q.CurBook, q.BookWordCount, q.WordTags, q.BookIndex), 0);
}

const int T = DayOf(2);  // the fixture's today

// Two pages due (one today, one overdue), one reviewed today, one never learned.
std::vector<caddock::PageTag> TwoDuePages() {
    // A page tag left as constructed means never learned. With 7 words a page, the due pages,
    // first and third, hold words 0 to 6 and 14 to 20; the second was learned today too, but its
    // review today takes it off the list.
    caddock::PageTag never;
    return {fixtures::learned_page(T), fixtures::learned_page(T, {T}), fixtures::learned_page(T - 3), never};
}

// Building the window is enough to collect the due words: no click comes before the checks. The
// page file is read beforehand, so any review written on the way would show as a difference.
TEST(DueWords, TwoDuePagesGiveTheirFourteenWordsShuffledAndTheRecordsStay) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("due-pages");
    WriteBook(made, "2p", 28, TwoDuePages());
    const std::string pages_before = ReadBytes(made.learner / "2p.pag");
    OpenBook("2p");
    platform::NoticeRecorder recorder;
    AutoTestForm form;
    ASSERT_TRUE(form.Loaded());
    const std::vector<std::int32_t> due = Due();
    std::vector<std::int32_t> expected = Range(0, 6);
    for (std::int32_t w : Range(14, 20)) expected.push_back(w);
    EXPECT_EQ(Sorted(due), expected);
    EXPECT_FALSE(std::is_sorted(due.begin(), due.end())) << "shuffled";
    EXPECT_EQ(form.LabelText("lbTotal"), Screen(Total(14)));
    EXPECT_EQ(form.MinBox()->currentIndex(), 0);
    EXPECT_EQ(form.MaxBox()->currentIndex(), 5);
    EXPECT_EQ(ReadBytes(made.learner / "2p.pag"), pages_before) << "no review recorded";
    EXPECT_FALSE(fs::exists(made.learner / "2p.sel")) << "read, then deleted";
    EXPECT_TRUE(recorder.notices.empty());
    // The quiz of part 2 alone asks exactly these words.
    form.Core().Part1Checked = false;
    std::string notice;
    EXPECT_EQ(form.Core().BuildTestWords(notice), "");
    EXPECT_EQ(Sorted(Quiz().TestWords), expected);
}

TEST(DueWords, TheLastPageOfA23WordBookHoldsWords21And22) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("due-last-page");
    caddock::PageTag never;
    // 23 words make three full pages of 7, words 0 to 20, and a fourth with the remaining 21 and
    // 22. Only that fourth page is learned, so a page taken as full would reach past the end of
    // the book.
    WriteBook(made, "23w", 23, {never, never, never, fixtures::learned_page(T)});
    OpenBook("23w");
    DueWordsCore part2;
    EXPECT_EQ(part2.DefaultContentByDate(), 2);
    EXPECT_EQ(Sorted(Due()), (std::vector<std::int32_t>{21, 22}));
    EXPECT_EQ(part2.TotalText(), Total(2));
}

TEST(DueWords, TheDegreeBoxesNarrowTheWordsAndRefuseWhatTheyCannotTake) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("due-degrees");
    WriteBook(made, "2p", 28, TwoDuePages());
    OpenBook("2p");
    platform::NoticeRecorder recorder;
    AutoTestForm form;
    ASSERT_TRUE(form.Loaded());
    // Kept in its shuffled order, since the later checks compare order as well as content.
    const std::vector<std::int32_t> all = Due();
    std::vector<std::int32_t> degree_3_to_5;
    // copy_if keeps the order of its source, so this is the exact list expected after narrowing.
    // Degrees are w % 5: of the due words, 3 and 18 have degree 3, and 4, 14 and 19 have degree 4.
    std::copy_if(all.begin(), all.end(), std::back_inserter(degree_3_to_5), [](std::int32_t w) { return w % 5 >= 3; });
    ASSERT_EQ(Sorted(degree_3_to_5), (std::vector<std::int32_t>{3, 4, 14, 18, 19}));

    // 3 to 5: the words of those degrees, in the order they had.
    form.MinBox()->setCurrentIndex(3);
    EXPECT_EQ(Due(), degree_3_to_5);
    EXPECT_EQ(form.LabelText("lbTotal"), Screen(Total(5)));
    EXPECT_TRUE(recorder.notices.empty());

    // A range without words is refused; the boxes and the words stay.
    form.MinBox()->setCurrentIndex(5);
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, ZbMessages::kNoWordsInRange);
    EXPECT_EQ(form.MinBox()->currentIndex(), 3);
    EXPECT_EQ(form.MaxBox()->currentIndex(), 5);
    EXPECT_EQ(Due(), degree_3_to_5);

    // 3 to 3, then 5 to 3: refused, the boxes show 3 to 3 again.
    form.MaxBox()->setCurrentIndex(3);
    EXPECT_EQ(Sorted(Due()), (std::vector<std::int32_t>{3, 18}));
    recorder.notices.clear();
    // 5 to 3 holds no words either, so getting the other message shows that the order of the
    // limits is checked before the words are looked for.
    form.MinBox()->setCurrentIndex(5);
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, ZbMessages::kRangeUpward);
    EXPECT_EQ(form.MinBox()->currentIndex(), 3);
    EXPECT_EQ(form.MaxBox()->currentIndex(), 3);
    EXPECT_EQ(Sorted(Due()), (std::vector<std::int32_t>{3, 18}));

    // Back to 0 to 5: every word again, still in the one shuffled order.
    form.MinBox()->setCurrentIndex(0);
    form.MaxBox()->setCurrentIndex(5);
    EXPECT_EQ(Due(), all);
}

TEST(DueWords, AChoiceByDateTakesThePagesChosenWithTheRangeBackToZeroToFive) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("due-by-date");
    WriteBook(made, "2p", 28, TwoDuePages());
    const std::string pages_before = ReadBytes(made.learner / "2p.pag");
    OpenBook("2p");
    platform::NoticeRecorder recorder;
    AutoTestForm form;
    ASSERT_TRUE(form.Loaded());
    form.show();
    // Moves the range off its default, so that keeping it after Cancel and resetting it after OK
    // can both be seen.
    form.MinBox()->setCurrentIndex(3);
    ASSERT_EQ(form.Part2().DegreeMin, 3);

    // Cancelled: nothing changes.
    const std::vector<std::int32_t> before = Due();
    qt_test::WhenModal<SelectorMain::SelectDateForm>([](SelectorMain::SelectDateForm* selector) { selector->btCancel_click(); });
    form.btSelectDate_click();
    EXPECT_EQ(Due(), before);
    EXPECT_EQ(form.Part2().DegreeMin, 3);

    // The page reviewed today alone, page 2.
    bool was_hidden = false;
    qt_test::WhenModal<SelectorMain::SelectDateForm>([&](SelectorMain::SelectDateForm* selector) {
        was_hidden = !form.isVisible();
        // The first column numbers pages from 1, so "2" is the page with words 7 to 13. It was not
        // due, which shows that the learner's choice replaces the due pages and is not added to
        // them.
        const QList<QTreeWidgetItem*> rows = selector->List()->findItems("2", Qt::MatchExactly, 0);
        ASSERT_EQ(rows.size(), 1);
        rows[0]->setCheckState(0, Qt::Checked);
        selector->btOk_click();
    });
    form.btSelectDate_click();
    EXPECT_TRUE(was_hidden) << "the set-up window hides while the selector runs";
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Sorted(Due()), Range(7, 13));
    EXPECT_EQ(form.Part2().DegreeMin, 0);
    EXPECT_EQ(form.Part2().DegreeMax, 5);
    EXPECT_EQ(form.MinBox()->currentIndex(), 0);
    EXPECT_EQ(form.MaxBox()->currentIndex(), 5);
    EXPECT_EQ(form.LabelText("lbTotal"), Screen(Total(7)));
    EXPECT_EQ(ReadBytes(made.learner / "2p.pag"), pages_before);
    EXPECT_FALSE(fs::exists(made.learner / "2p.sel"));
}

TEST(DueWords, ABookNeverLearnedOffersNothingAndRefusesTheChoiceByDate) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("due-never");
    // With no page learned there is no date to choose by: the total gives way to a message, and
    // the selector button answers with a notice instead of opening the selector.
    caddock::PageTag never;
    WriteBook(made, "new", 14, {never, never});
    const std::string pages_before = ReadBytes(made.learner / "new.pag");
    OpenBook("new");
    platform::NoticeRecorder recorder;
    AutoTestForm form;
    ASSERT_TRUE(form.Loaded());
    EXPECT_EQ(form.LabelText("lbTotal"), Screen(ZbMessages::kBookNotLearned));
    EXPECT_EQ(Quiz().DueWordCount, 0);
    form.btSelectDate_click();
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, ZbMessages::kNoDateChoice);
    // The change is dropped without a word: the notice count stays at the one from the button, and
    // DegreeMin stays 0.
    form.MinBox()->setCurrentIndex(2);  // the boxes take nothing either
    EXPECT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(form.Part2().DegreeMin, 0);
    EXPECT_EQ(ReadBytes(made.learner / "new.pag"), pages_before);
    // Starting with part 2 alone is refused.
    form.Core().Part1Checked = false;
    std::string notice;
    // The refusal comes back as the return value; it is left to the caller to show it.
    EXPECT_EQ(form.Core().BuildTestWords(notice), ZbMessages::kNoPart2Words);
}

TEST(DueWords, UnitWordsComeFromTheUnitRecordsAndStopAtTheBooksEnd) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("due-unit-words");
    caddock::UnitRecord first = fixtures::make_unit("Unit 1", 0, 7);
    // The unit claims words 7 to 26 of a book that ends at 13, so only 7 of its 20 words can be
    // taken.
    caddock::UnitRecord second = fixtures::make_unit("Unit 2", 7, 20);  // reaches 13 words past the book
    first.head = fixtures::learned_page(T - 1);
    second.head = fixtures::learned_page(T);
    WriteBook(made, "u14", 14, {}, {first, second});
    OpenBook("u14");
    ASSERT_TRUE(DueWordsCore::HasUnits());
    ASSERT_TRUE(DueWordsCore::BookLearned());
    DueWordsCore part2;
    // Units are counted from 0, so 1 is "Unit 2". The result is the number of words found, and
    // each call replaces the due words of the call before.
    part2.ChosenUnits = {1, 9};  // a unit the file does not have adds nothing
    EXPECT_EQ(part2.ReadAllStudyWordsByUnit(0, 5), 7);
    EXPECT_EQ(Sorted(Due()), Range(7, 13));
    part2.ChosenUnits = {0};
    // The arguments are the lowest and highest degree, both included: of words 0 to 6 only 3 and 4
    // have degree 3 or 4.
    EXPECT_EQ(part2.ReadAllStudyWordsByUnit(3, 4), 2);
    EXPECT_EQ(Sorted(Due()), (std::vector<std::int32_t>{3, 4}));
}

TEST(DueWords, AUnitBookWithOneDueUnitGivesThatUnitsWordsOfEveryDegree) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("due-units");
    caddock::UnitRecord first = fixtures::make_unit("Unit 1", 0, 7);
    caddock::UnitRecord second = fixtures::make_unit("Unit 2", 7, 7);
    // A unit carries its learning dates in `head`, in the same form as a page, and is due by the
    // same kind of record.
    second.head = fixtures::learned_page(T);  // due today; the first never learned
    WriteBook(made, "u14", 14, {}, {first, second});
    const std::string units_before = ReadBytes(made.learner / "u14.dir");
    OpenBook("u14");
    platform::NoticeRecorder recorder;
    AutoTestForm form;
    ASSERT_TRUE(form.Loaded());
    const std::vector<std::int32_t> due = Due();
    EXPECT_EQ(Sorted(due), Range(7, 13));
    std::set<int> degrees;
    // Words 7 to 13 have the degrees 2, 3, 4, 0, 1, 2, 3, so all five that WriteBook gives out
    // must turn up.
    for (std::int32_t w : due) degrees.insert(w % 5);
    EXPECT_EQ(degrees.size(), 5u) << "every degree";
    EXPECT_EQ(form.LabelText("lbTotal"), Screen(Total(7)));
    EXPECT_EQ(ReadBytes(made.learner / "u14.dir"), units_before) << "no review recorded";
    EXPECT_FALSE(fs::exists(made.learner / "u14.sel"));
}

}  // namespace
