// The word range over small books: collecting by pages, units and groups, the
// degree filter on the saved range, the first range and the messages of both users.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/files/int_array_file.h"
#include "platform/settings/settings.h"
#include "programs/kalvo/exams/exam_messages.h"
#include "programs/kalvo/exams/word_range.h"
#include "programs/kalvo/review/tests/review_fixture.h"

namespace {

namespace M = ExamMessages;
using exams::RangeUser;
using exams::WordRange;

// Holds the variables that a WordRange works on. refs() hands out the addresses of its members, so
// the object has to stay where it is, and alive, while the range is in use; changing per_group
// later also takes effect through them.
struct Globals {
    std::vector<std::int32_t> index, words;
    std::int32_t book_words = 0, count = 0, per_group = 35;
    exams::RangeGlobals refs() { return {&index, &book_words, &words, &count, &per_group}; }
};

// One range over a book of the learner "tom"; `chooser` is what the selector writes.
struct Range {
    // The hooks below capture this and the range keeps addresses inside g, so a Range must not be
    // moved once it is built.
    Globals g;
    std::vector<std::string> messages;
    std::vector<std::int32_t> chooser;
    std::vector<std::string> modes;
    // No degree is negative, so -1 in both places means that the range has not set the degree
    // boxes.
    std::pair<int, int> shown{-1, -1};
    // Declared last and so destroyed first, while the globals and lists that it points to still
    // exist.
    std::unique_ptr<WordRange> range;

    Range(RangeUser user, const std::string& book, bool notebook = false) {
        exams::RangeHooks hooks;
        hooks.notify = [this](const std::string& m) { messages.push_back(m); };
        hooks.run_selector = [this](int, const std::string& mode, const std::string& file, const std::string& host) {
            EXPECT_EQ(host, "");
            modes.push_back(mode);
            // The chooser's answer reaches the range as a file of whole numbers. With an empty
            // chooser no file is written, which is how a cancelled selector looks to the range.
            if (!chooser.empty()) brambix::vcWriteIntArrayToFile(file, chooser, static_cast<int>(chooser.size()));
        };
        hooks.show_degrees = [this](int low, int high) { shown = {low, high}; };
        range = std::make_unique<WordRange>(user, g.refs(), exams::RangeBook{book, "Title", notebook, false}, hooks);
    }
    // The valid words are the first g.count entries, since the array may be longer than the range.
    std::set<int> Words() const { return {g.words.begin(), g.words.begin() + g.count}; }
};

std::set<int> Span(int first, int last) {
    std::set<int> words;
    for (int w = first; w <= last; ++w) words.insert(w);
    return words;
}

// A 30-word book "b1" with the given tags (degrees); units make it a unit book.
void Book(const ReviewInstallation& at, std::vector<caddock::WordTag> tags, std::vector<caddock::UnitRecord> units = {},
          std::vector<caddock::PageTag> pages = {}, int words = 30) {
    ASSERT_TRUE(fixtures::write_book(at.books.string(), "b1", fixtures::numbered_words(words)));
    fixtures::LearnerBook records;
    records.tags = std::move(tags);
    records.units = std::move(units);
    // Seven words make a page, rounded up: 30 words need (30 + 6) / 7 = 5 pages. Empty page tags
    // stand for a book not yet learned.
    records.pages = pages.empty() ? std::vector<caddock::PageTag>((words + 6) / 7) : std::move(pages);
    ASSERT_TRUE(fixtures::write_learner_book(at.learner.string(), "b1", records));
}

TEST(WordRange, CollectsChosenPagesUnitsAndGroupsInsideTheBook) {
    const ReviewInstallation at = MakeReviewInstallation("collect");
    // A page holds seven words, so page 4 would be words 28 to 34 and stops at 29, while page 9
    // would start at 63 and gives nothing. Unit 1 starts at 25 with ten words and is cut at 29 in
    // the same way. Numbers out of bounds do not spoil the valid ones beside them.
    struct Case {
        const char* what;
        bool units;
        std::vector<std::int32_t> chosen;
        std::set<int> words;
    } const cases[] = {
        {"last page cut at the book's end", false, {4}, Span(28, 29)},
        {"a page beyond the book adds nothing", false, {9, 0}, Span(0, 6)},
        {"a unit running past the book is clamped", true, {1}, Span(25, 29)},
        {"a unit number past the unit file adds nothing", true, {7, 0}, Span(0, 9)},
    };
    for (const Case& c : cases) {
        // Without b1.dir the book counts as learned by pages, so the unit file of an earlier case
        // must not remain.
        fs::remove(at.learner / "b1.dir");
        if (c.units) Book(at, Degrees(30), {fixtures::make_unit("u0", 0, 10), fixtures::make_unit("u1", 25, 10)});
        else Book(at, Degrees(30));
        Range r(RangeUser::Test, "b1");
        // The index and tags have to be read before a choice is made, because the choice is cut to
        // the book's length and filtered by degree; 0 means success.
        ASSERT_EQ(r.range->ReadBookWordIdxAndTag(), 0);
        r.chooser = c.chosen;
        c.units ? r.range->btSelectUnit_click() : r.range->ManualDateForBook(true);
        EXPECT_EQ(r.modes.back(), c.units ? "UnitManual" : "NormalManual") << c.what;
        EXPECT_EQ(r.Words(), c.words) << c.what;
        // The file is an answer for one use; left behind, it could be read as a fresh choice after
        // the next selector is cancelled.
        EXPECT_FALSE(fs::exists(at.learner / "b1.sel")) << c.what << ": the selection file is deleted";
    }
}

TEST(WordRange, GroupEndsAtTheBooksLastWordAndCancelKeepsTheRange) {
    const ReviewInstallation at = MakeReviewInstallation("group");
    Book(at, Degrees(30));
    Range r(RangeUser::Test, "b1");
    ASSERT_EQ(r.range->ReadBookWordIdxAndTag(), 0);
    r.g.per_group = 14;
    // The two numbers are the first and last page of the span, not a list. Page 1 starts at word 7
    // and page 9 lies past the end, so the range is words 7 to 29, which is 23 words. With 14
    // words a group, 7 / 14 + 1 = 1 and 29 / 14 + 1 = 3 give the group numbers in the text.
    r.chooser = {1, 9};
    r.range->btSelectGroup_Click();
    EXPECT_EQ(r.modes.back(), "Group");
    EXPECT_EQ(r.Words(), Span(7, 29));
    EXPECT_EQ(r.range->texts().range, Gbk("第1组到第3组"));
    EXPECT_EQ(r.range->texts().total, Gbk("共 23 词"));
    EXPECT_EQ(r.range->texts().question_count, Gbk("题目数量：23"));
    r.chooser.clear();  // the learner cancels the chooser
    r.range->btSelectGroup_Click();
    // No file was written this time, so the range chosen before must stand unchanged.
    EXPECT_EQ(r.Words(), Span(7, 29));
}

TEST(WordRange, DegreeFilterWorksOnTheSavedRange) {
    const ReviewInstallation at = MakeReviewInstallation("degrees");
    Book(at, Degrees(30, {0, 1, 2, 3, 2, 5, 4}));
    Range r(RangeUser::Test, "b1");
    ASSERT_EQ(r.range->ReadBookWordIdxAndTag(), 0);
    // The degrees are set before the choice, so they decide what is saved. On page 0 the words 0
    // to 6 have degrees 0, 1, 2, 3, 2, 5 and 4; between 2 and 3 that leaves words 2, 3 and 4.
    r.range->SetDegreeRange(2, 3);
    r.chooser = {0};
    r.range->ManualDateForBook(true);
    EXPECT_EQ(r.Words(), (std::set<int>{2, 3, 4}));
    r.range->DegreeBoxesChanged(0, 5);  // widening brings back only the saved words
    EXPECT_EQ(r.Words(), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(r.range->low(), 0);
    r.range->DegreeBoxesChanged(3, 3);
    EXPECT_EQ(r.Words(), (std::set<int>{3}));
    EXPECT_TRUE(r.messages.empty());

    r.range->DegreeBoxesChanged(4, 4);  // no saved word of degree 4
    // Word 6 has degree 4, but it is not among the saved words 2, 3 and 4. A change that would
    // leave nothing is refused: the message goes out, the boxes go back to 3 and 3, and the one
    // word stays in the range.
    EXPECT_EQ(r.messages.back(), M::kNoWordsInDegrees);
    EXPECT_EQ(r.shown, std::make_pair(3, 3));
    EXPECT_EQ(r.g.count, 1);
    // A low degree above the high one is refused in the same way, with its own message.
    r.range->DegreeBoxesChanged(3, 1);
    EXPECT_EQ(r.messages.back(), M::kDegreeOrder);
    EXPECT_EQ(r.shown, std::make_pair(3, 3));
}

TEST(WordRange, EmptyManualChoiceFallsBackToAllDegreesInTheTestOnly) {
    const ReviewInstallation at = MakeReviewInstallation("fallback");
    // On page 0 the first word has degree 3 and the other six have degree 0, so the size of the
    // result tells which degrees were used: one word for 3 to 3, seven for 0 to 5.
    Book(at, Degrees(30, {3, 0, 0, 0, 0, 0, 0}));
    struct Case {
        RangeUser user;
        int low, high;
        std::size_t words;
    } const cases[] = {
        {RangeUser::Test, 4, 4, 7},   // nothing of degree 4: read again with 0 to 5
        {RangeUser::Test, 3, 3, 1},   // the test keeps the learner's degrees
        {RangeUser::Games, 3, 3, 7},  // the games always read 0 to 5
    };
    for (const Case& c : cases) {
        Range r(c.user, "b1");
        ASSERT_EQ(r.range->ReadBookWordIdxAndTag(), 0);
        r.range->SetDegreeRange(c.low, c.high);
        r.chooser = {0};
        r.range->ManualDateForBook(true);
        EXPECT_EQ(r.Words().size(), c.words);
        // Where all degrees were read, the boxes must show 0 and 5 too, or they would not agree
        // with the words in the range.
        if (c.words == 7) EXPECT_EQ(r.shown, std::make_pair(0, 5));
    }
}

// With 14 words a group, a stored start of 7 gives words 7 to 20, and 21 would run to 34 but stops
// at 29. When both stores have a value, orvenda7 wins; orvenda2003 is read when the first has
// none.
TEST(WordRange, StripStartGivesTheDefaultGroup) {
    const ReviewInstallation at = MakeReviewInstallation("strip");
    Book(at, Degrees(30));
    struct Case {
        const char* what;
        const char* store7;
        const char* store2003;
        std::set<int> words;
    } const cases[] = {
        {"the strip's own store", " 7", " 21", Span(7, 20)},
        {"an older store", "", " 14", Span(14, 27)},
        {"a start beyond the book gives the whole book", " 500", "", Span(0, 29)},
        {"a group running past the end is cut", " 21", "", Span(21, 29)},
    };
    for (const Case& c : cases) {
        // Settings last from one case to the next, so both stores are cleared first. An empty
        // string in the table leaves that store without a value.
        platform::settings::remove("orvenda7", "BdcSettings", "b1StartWordNo");
        platform::settings::remove("orvenda2003", "BdcSettings", "b1StartWordNo");
        if (*c.store7) platform::settings::save("orvenda7", "BdcSettings", "b1StartWordNo", c.store7);
        if (*c.store2003) platform::settings::save("orvenda2003", "BdcSettings", "b1StartWordNo", c.store2003);
        Range r(RangeUser::Test, "b1");
        // The group size has to be in place before DefaultContentByGroup, which works out the end
        // of the group from it.
        r.g.per_group = 14;
        ASSERT_EQ(r.range->ReadBookWordIdxAndTag(), 0);
        r.range->DefaultContentByGroup();
        EXPECT_EQ(r.Words(), c.words) << c.what;
    }
}

// The book has units, none of them learned. Choosing by date gives a message that depends on the
// user, while a notebook, or a group asked of a unit book, gets the same message from both.
TEST(WordRange, MessagesOfBothUsers) {
    const ReviewInstallation at = MakeReviewInstallation("messages");
    Book(at, Degrees(30), {fixtures::make_unit("u0", 0, 10)});
    struct Case {
        RangeUser user;
        bool notebook;
        bool group;
        std::string_view message;
    } const cases[] = {
        {RangeUser::Test, true, false, M::kNotebookByDate},
        {RangeUser::Games, true, false, M::kNotebookByDate},
        {RangeUser::Test, false, false, M::kTestNotLearned},
        {RangeUser::Games, false, false, M::kGamesUnitNotLearned},
        {RangeUser::Test, false, true, M::kGroupForUnitBook},
        {RangeUser::Games, false, true, M::kGroupForUnitBook},
    };
    for (const Case& c : cases) {
        Range r(c.user, "b1", c.notebook);
        c.group ? r.range->btSelectGroup_Click() : r.range->btSelectDate_Click();
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0], c.message);
        // A refusal has to come before the selector would be opened, so no mode may have been
        // recorded.
        EXPECT_TRUE(r.modes.empty());
    }
    // With the unit file gone the book goes by pages, and there the games use the same message as
    // the test.
    fs::remove(at.learner / "b1.dir");  // a book learned by pages, never learned
    Range pages(RangeUser::Games, "b1");
    pages.range->btSelectDate_Click();
    EXPECT_EQ(pages.messages.back(), M::kTestNotLearned);
}

TEST(WordRange, FirstRangeOfABook) {
    const ReviewInstallation at = MakeReviewInstallation("first");
    // A learned unit book with no unit due: nothing to test yet.
    Book(at, Degrees(30), {fixtures::make_unit("u0", 0, 10)});
    {
        std::vector<caddock::UnitRecord> units{fixtures::make_unit("u0", 0, 10)};
        // Rewrites the learner's records so that the unit was learned on kToday itself, which
        // leaves nothing due.
        units[0].head = fixtures::learned_page(kToday);
        fixtures::LearnerBook records{Degrees(30), std::vector<caddock::PageTag>(5), 0, units};
        ASSERT_TRUE(fixtures::write_learner_book(at.learner.string(), "b1", records));
    }
    Range unit_book(RangeUser::Test, "b1");
    // Finding nothing due is no failure: Open still returns true, and the texts show an empty
    // range with a count of 0.
    ASSERT_TRUE(unit_book.range->Open());
    EXPECT_EQ(unit_book.modes, std::vector<std::string>{"UnitAuto"});
    EXPECT_EQ(unit_book.range->texts().range, M::kNoRange);
    EXPECT_EQ(unit_book.range->texts().total, Gbk("共 0 词"));
    EXPECT_EQ(unit_book.range->texts().question_count, Gbk("题目数量：0"));
    EXPECT_EQ(unit_book.g.count, 0);

    // Due pages chosen by the selector are the range.
    fs::remove(at.learner / "b1.dir");
    std::vector<caddock::PageTag> pages(5);
    // Page 1 was learned the day before kToday, so the book is no longer new and Open asks the
    // selector in its automatic mode. The chosen page 1 is words 7 to 13.
    pages[1] = fixtures::learned_page(kToday - 1);
    Book(at, Degrees(30), {}, pages);
    Range due(RangeUser::Test, "b1");
    due.chooser = {1};
    ASSERT_TRUE(due.range->Open());
    EXPECT_EQ(due.modes, std::vector<std::string>{"NormalAuto"});
    EXPECT_EQ(due.Words(), Span(7, 13));
    EXPECT_EQ(due.range->texts().range, M::kTestDueRange);

    // A short tag file: the index decides the words, the rest have zero tags.
    Book(at, Degrees(3), {}, {}, 30);
    Range short_tags(RangeUser::Games, "b1");
    // A group of 70 from word 0 is longer than the book and is cut to its 30 words.
    short_tags.g.per_group = 70;
    platform::settings::save("orvenda7", "BdcSettings", "b1StartWordNo", " 0");
    ASSERT_TRUE(short_tags.range->Open());  // never learned: the strip's group
    EXPECT_EQ(short_tags.g.book_words, 30);
    EXPECT_EQ(short_tags.Words(), Span(0, 29));
}

TEST(WordRange, MissingBookDataIsRefused) {
    const ReviewInstallation at = MakeReviewInstallation("missing");
    Range r(RangeUser::Test, "nobook");
    // Open reports the failure in two ways: it returns false, and the last message tells the
    // learner that the data could not be read.
    EXPECT_FALSE(r.range->Open());
    ASSERT_FALSE(r.messages.empty());
    EXPECT_EQ(r.messages.back(), M::kDataUnreadable);
}

}  // namespace
