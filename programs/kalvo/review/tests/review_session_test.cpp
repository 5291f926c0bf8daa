// The review session without a window, over small installations: the review
// list and its filter, the status line by situation, the opening in each mode
// with its failures, degrees and learned stamps, and what a closing writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "learning-data/caddock/records/book_library.h"
#include "platform/notify/recorder.h"
#include "programs/kalvo/core/tests/other_learner.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/tests/review_fixture.h"

namespace {

namespace M = ReviewMessages;
using caddock::PageTag;
using caddock::PageValues;
using review::ReviewSession;
using review::ReviewSetup;

// Keeps the notices in the order they were raised, so comparing the whole vector checks their
// number and order as well as their wording. An empty vector means that nothing was said.
std::vector<std::string> Texts(const platform::NoticeRecorder& recorder) {
    std::vector<std::string> texts;
    for (const platform::Notice& notice : recorder.notices) texts.push_back(notice.text);
    return texts;
}

// Reads the degrees as they lie on disk. A tag file starts with 100 four-byte words before word 0,
// so the tag of word w is at byte 400 + 4 * w; the header is cut off here and index w of the
// result is word w. The std::min keeps the start iterator inside the vector: a missing or short
// file gives an empty list. Trailing bytes that do not fill a tag are dropped by the division.
std::vector<caddock::WordTag> TagsOnDisk(const fs::path& file) {
    const std::string bytes = ReadBytes(file);
    std::vector<caddock::WordTag> tags(bytes.size() / 4);
    std::memcpy(tags.data(), bytes.data(), tags.size() * 4);
    return {tags.begin() + std::min<std::size_t>(tags.size(), 100), tags.end()};
}

// The result has one entry more than the book has pages. The last record is no page: its status
// field holds the page where first learning goes on, so a book of 15 pages gives 16 entries and
// pages[15].status is the resume page.
std::vector<PageTag> PagesOnDisk(const fs::path& file) {
    const std::string bytes = ReadBytes(file);
    std::vector<PageTag> pages(bytes.size() / sizeof(PageTag));
    std::memcpy(pages.data(), bytes.data(), pages.size() * sizeof(PageTag));
    return pages;
}

// MsgTitle reports through its second argument that the line on show should stay as it is. That
// case becomes a text of its own, so that a test expecting a real line cannot pass on it. Other
// lines come in GBK and are converted, because the expected texts in this source are UTF-8.
std::string StatusLine(const ReviewSession& session, int n) {
    bool unchanged = false;
    std::string line = session.MsgTitle(n, unchanged);
    return unchanged ? "(unchanged)" : platform::gbk_to_utf8(line);
}

// Pages hold seven words and count from 0, so the 31 words make pages 0 to 4: page 2 is words 14
// to 20 and page 4 is words 28 to 30. The pages are chosen as {4, 2} to show that the list follows
// the order of choice and not the order of the book.
TEST(ReviewSession, SelectWordsFollowsScopeOrderAndFilters) {
    ReviewInstallation at = MakeReviewInstallation("select");
    fixtures::LearnerBook records;
    records.tags = Degrees(31);
    records.tags[14] = 2;  // page 2 starts with a word of degree 2
    records.tags[29] = 3;  // page 4 (the last, three words) holds a 3
    records.pages = NewPages(5);
    WriteBook(at, "1b0", 31, records);

    ReviewSession session(PageReview("1b0", {4, 2}));
    ASSERT_TRUE(session.Open());
    const std::vector<int> all = {28, 29, 30, 14, 15, 16, 17, 18, 19, 20};
    EXPECT_EQ(session.ReviewWords(), all);  // page 4 before page 2, its last three words
    EXPECT_EQ(session.ReviewPageCount(), 2);

    // The result tells two kinds of empty list apart: -1 when no word has a degree within min and
    // max, 0 when some have but the temporary range leaves none of them. Otherwise it is the
    // number of words listed.
    struct Case {
        const char* what;
        int min, max, tmp_min, tmp_max;
        int result;
        std::vector<int> list;  // the list afterwards
        int pages;
    };
    // Temporary degrees start at 0, so the range 1 to 5 excludes every word in the second case.
    // Both empty results clear the list but keep the page count of 2 from the opening. Degrees 2
    // to 3 then find word 29 (degree 3) before word 14 (degree 2), as page 4 was chosen first, and
    // two words fill one page.
    const Case cases[] = {
        {"bounds 3..1: nothing in range", 3, 1, 0, 5, -1, {}, 2},
        {"degrees match, the temporary range excludes all", 0, 5, 1, 5, 0, {}, 2},
        {"degrees 2..3", 2, 3, 0, 5, 2, {29, 14}, 1},
        {"the full range again", 0, 5, 0, 5, 10, all, 2},
    };
    // The cases run in order on one session and lean on each other: the first two expect the page
    // count left by the opening. The last one must bring back all ten words after the list had
    // shrunk to two, which shows that each selection starts from the chosen pages and not from the
    // previous list.
    for (const Case& c : cases) {
        EXPECT_EQ(session.SelectWords(c.min, c.max, c.tmp_min, c.tmp_max), c.result) << c.what;
        EXPECT_EQ(session.ReviewWords(), c.list) << c.what;
        EXPECT_EQ(session.ReviewPageCount(), c.pages) << c.what;
        EXPECT_EQ(session.CurPage(), 0) << c.what;
    }
    // An empty result keeps the last filter for the status line.
    session.SelectWords(2, 3, 0, 5);
    session.SelectWords(3, 1, 0, 5);
    EXPECT_EQ(session.Filter().min_degree, 2);
    EXPECT_EQ(session.Filter().max_degree, 3);
}

// The book has 20 words, while the third unit starts at word 13 and claims 30. Its list must stop
// at word 19, which leaves 7 words; without that limit the session would list words that have no
// index entry.
TEST(ReviewSession, UnitScopesStayInsideTheIndexAndTheUnitFile) {
    ReviewInstallation at = MakeReviewInstallation("units");
    fixtures::LearnerBook records;
    records.tags = Degrees(20);
    records.pages = NewPages(3);
    // The last unit claims words past the index: it ends with the book.
    WriteBook(at, "1b1", 20, records,
              {fixtures::make_unit("Unit 1", 0, 8), fixtures::make_unit("Unit 2", 8, 5),
               fixtures::make_unit("Unit 3", 13, 30)});
    struct Case {
        const char* what;
        int separately;
        std::vector<std::int32_t> chosen;
        std::vector<int> first_list;
    };
    auto range = [](int first, int count) {
        std::vector<int> words;
        for (int w = first; w < first + count; ++w) words.push_back(w);
        return words;
    };
    std::vector<int> together = range(13, 7);
    for (int w : range(0, 8)) together.push_back(w);
    // Taken together, units 2 and 0 give words 13 to 19 followed by words 0 to 7, since the order
    // of choice is kept. Taken one at a time, the opening lists the first chosen unit alone. Unit
    // 9 does not exist in a file of three units, so {9, 1} leaves words 8 to 12.
    const Case cases[] = {
        {"one at a time: the first chosen unit", -1, {2, 0}, range(13, 7)},
        {"all together, in list order", 0, {2, 0}, together},
        {"a chosen unit beyond the unit file is skipped", 0, {9, 1}, range(8, 5)},
    };
    for (const Case& c : cases) {
        ReviewSetup setup = PageReview("1b1", {});
        setup.unit_mode = review::kUnitReview;
        setup.units_separately = c.separately;
        setup.chosen_units = c.chosen;
        ReviewSession session(setup);
        ASSERT_TRUE(session.Open()) << c.what;
        EXPECT_TRUE(session.HasUnits());
        EXPECT_EQ(session.ReviewWords(), c.first_list) << c.what;
    }
    // One at a time: the next unit, and no step past the last one.
    ReviewSetup setup = PageReview("1b1", {});
    setup.unit_mode = review::kUnitReview;
    setup.units_separately = -1;
    setup.chosen_units = {2, 0};
    ReviewSession session(setup);
    ASSERT_TRUE(session.Open());
    // The argument is a position in chosen_units and not a unit number of the book. Position 1 of
    // {2, 0} is unit 0, whose title is "Unit 1" and whose words are 0 to 7.
    EXPECT_TRUE(session.SetCurUnitNo(1));
    EXPECT_EQ(session.ReviewWords(), range(0, 8));
    EXPECT_EQ(session.CurUnitTitle(), "Unit 1");
    // Two units are chosen, so position 2 is past the end. The call answers false and leaves the
    // current position at 1, so a caller can use the result to see that the last unit has been
    // reached.
    EXPECT_FALSE(session.SetCurUnitNo(2));
    EXPECT_EQ(session.CurUnitNo(), 1);
}

TEST(ReviewSession, StatusLineBySituation) {
    ReviewInstallation at = MakeReviewInstallation("status");
    fixtures::LearnerBook records;
    records.tags = Degrees(15);
    records.pages = NewPages(3);
    records.pages[1] = fixtures::learned_page(platform::day_serial(2023, 3, 1));
    WriteBook(at, "1b0", 15, records);
    WriteBook(at, "1b1", 14, records, {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7)});

    {
        ReviewSession session(PageReview("1b0", {0, 1, 2}));
        ASSERT_TRUE(session.Open());
        // What is still to come includes the page on show. Fifteen words make pages of 7, 7 and 1,
        // so on the third page one page with one word is left, and on the first page all three
        // pages with all 15 words.
        EXPECT_EQ(StatusLine(session, 2), "共3页15词 | 第3页,还有1页1词 | 主范围:0-5 临时:0-5");
        EXPECT_EQ(StatusLine(session, 0), "共3页15词 | 第1页,还有3页15词 | 主范围:0-5 临时:0-5");
    }
    {
        ReviewSetup setup = FirstLearning("1b0");
        // With two pages to a group, the page at index 2 is the first page of group 2. Page
        // numbers start at 0 in the session and at 1 in the status line.
        setup.pages_per_group = 2;
        ReviewSession session(setup);
        ASSERT_TRUE(session.Open());
        EXPECT_EQ(StatusLine(session, 0), "总第 1 页，第 1 组第 1 页 | 本页没学过 | 新学了 0 页 | 共3页");
        // A page learned on an earlier day shows the date of its first learning but does not count
        // as newly learned: that number covers the pages stamped in this session, and is still 0
        // here.
        EXPECT_EQ(StatusLine(session, 1), "总第 2 页，第 1 组第 2 页 | 初记：2023.03.01 | 新学了 0 页 | 共3页");
        EXPECT_EQ(StatusLine(session, 2), "总第 3 页，第 2 组第 1 页 | 本页没学过 | 新学了 0 页 | 共3页");
    }
    {
        ReviewSetup setup = PageReview("1b1", {});
        setup.unit_mode = review::kUnitReview;
        setup.units_separately = -1;
        setup.chosen_units = {0, 1};
        ReviewSession session(setup);
        ASSERT_TRUE(session.Open());
        EXPECT_EQ(StatusLine(session, 0), "No.1/2 | Unit 1 | 没学过 | 页：1/1 | 主:0-5 临:0-5");
        // Changing a degree stamps the unit in the session's memory even in a unit review, and the
        // status line reads that stamp at once. Whether the stamp also reaches the unit file
        // depends on the mode, which UnitStampsAreWrittenOnlyInUnitFirstLearning checks.
        session.IncreaseDegree(0);  // stamps the unit
        EXPECT_EQ(StatusLine(session, 0), "No.1/2 | Unit 1 | 初：2023.03.15 | 页：1/1 | 主:0-5 临:0-5");
        setup.units_separately = 0;
        ReviewSession together(setup);
        ASSERT_TRUE(together.Open());
        EXPECT_EQ(StatusLine(together, 0), "共 2 页 | 第 1 页 | 主范围:0-5 临时:0-5");
    }
}

// The stored resume page is tried first. A page within the book is used as it is, even when it is
// already learned; otherwise the first new page is taken. The congratulation comes only when there
// is neither a usable stored page nor a new page, and the session then opens at page 0. The 20
// words make three pages, so a stored 40 counts as outside.
TEST(ReviewSession, FirstLearningOpensAtTheResumePage) {
    ReviewInstallation at = MakeReviewInstallation("opening");
    const PageTag learned = fixtures::learned_page(kToday - 3);
    struct Case {
        const char* what;
        std::vector<PageTag> pages;
        int resume;
        int page;
        bool congratulated;
    };
    const std::vector<PageTag> all_learned(3, learned);
    const Case cases[] = {
        {"all learned, resume -1: the congratulation, page 0", all_learned, -1, 0, true},
        {"a stored page, learned, restored exactly", all_learned, 2, 2, false},
        {"resume -1: the first new page", {learned, PageTag{}, PageTag{}}, -1, 1, false},
        {"a stored page outside the book: the first new page", {learned, learned, PageTag{}}, 40, 2, false},
    };
    for (const Case& c : cases) {
        fixtures::LearnerBook records;
        records.tags = Degrees(20);
        records.pages = c.pages;
        records.resume_page = c.resume;
        WriteBook(at, "1b0", 20, records);
        platform::NoticeRecorder notices;
        ReviewSession session(FirstLearning("1b0"));
        ASSERT_TRUE(session.Open()) << c.what;
        EXPECT_EQ(session.CurPage(), c.page) << c.what;
        EXPECT_EQ(session.ReviewWordCount(), 20) << c.what;
        EXPECT_EQ(Texts(notices), c.congratulated ? std::vector<std::string>{std::string(M::kCongratulation)}
                                                  : std::vector<std::string>{})
            << c.what;
        if (c.congratulated) EXPECT_EQ(notices.notices[0].icon, platform::NoticeIcon::Information);
    }
}

TEST(ReviewSession, StoredPagesAndUnitsOfTheOtherModes) {
    ReviewInstallation at = MakeReviewInstallation("stored");
    fixtures::LearnerBook records;
    records.tags = Degrees(14);
    records.pages = NewPages(2);
    WriteBook(at, "1b1", 14, records, {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7)});
    struct UnitCase {
        const char* stored;
        int unit;
    };
    // Two units are chosen, so positions 0 and 1 are valid. A stored "2" is one past the end and
    // "-1" is before the start; both fall back to the first chosen unit. Each unit has seven
    // words, so the first listed word is 7 * unit.
    for (const UnitCase& c : {UnitCase{"1", 1}, UnitCase{"2", 0}, UnitCase{"-1", 0}}) {
        cmKalvoCommon::SaveUserSetting("1b1-StartUnit", c.stored);
        ReviewSetup setup = PageReview("1b1", {});
        setup.unit_mode = review::kUnitFirstLearning;
        setup.chosen_units = {0, 1};
        ReviewSession session(setup);
        ASSERT_TRUE(session.Open());
        EXPECT_EQ(session.CurUnitNo(), c.unit) << c.stored;
        EXPECT_EQ(session.ReviewWords().front(), 7 * c.unit) << c.stored;
    }

    WriteNotebook(at, 3, 20, Degrees(20));
    WriteNotebook(at, 20, 20, Degrees(20));
    // The setting's name is "NotebookStartPageNo" followed by the book id "note3", which is why
    // "No" and "note" stand side by side. A test or a caller that spells it otherwise would read
    // an empty setting.
    cmKalvoCommon::SaveUserSetting("NotebookStartPageNonote3", "2");
    cmKalvoCommon::SaveUserSetting("NotebookStartPageNonote20", "2");
    {
        ReviewSession notebook(NotebookStudy(3));
        ASSERT_TRUE(notebook.Open());
        EXPECT_EQ(notebook.CurPage(), 2);
        notebook.SetCurPage(1);
        notebook.Close(false);  // the page is kept even without a save
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("NotebookStartPageNonote3", ""), "1");
    }
    {
        // Opened with the second argument true, the notebook neither reads nor writes its stored
        // page. It starts at page 0 although "2" is stored, and the "2" is still there after a
        // close that saves.
        ReviewSession mistakes(NotebookStudy(20, true));
        ASSERT_TRUE(mistakes.Open());
        EXPECT_EQ(mistakes.CurPage(), 0);
        mistakes.Close(true);
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("NotebookStartPageNonote20", ""), "2");
    }
    cmKalvoCommon::SaveUserSetting("NotebookStartPageNonote3", "9");  // outside the notebook
    ReviewSession notebook(NotebookStudy(3));
    ASSERT_TRUE(notebook.Open());
    // Twenty words give pages 0 to 2, so the stored 9 is refused. A notebook then starts at page
    // 0; it is not moved to the nearest valid page.
    EXPECT_EQ(notebook.CurPage(), 0);
}

TEST(ReviewSession, EachFailedOpeningSaysSoAndItsClosingWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(const ReviewInstallation&)> damage;
        std::string_view message;
        platform::NoticeIcon icon;
    };
    // Puts a directory with something in it where a file is expected. The old file has to go
    // first, because create_directories cannot make a directory over a regular file. The entry
    // inside matters too: an empty directory could simply be removed, while a filled one stays in
    // the way.
    auto make_dir = [](fs::path path) {
        fs::remove(path);
        fs::create_directories(path / "in-the-way");
    };
    const Case cases[] = {
        {"no library", [](const ReviewInstallation& at) { fs::remove(at.books / "1b0.lib"); }, M::kLibraryOpenError,
         platform::NoticeIcon::None},
        {"no index", [](const ReviewInstallation& at) { fs::remove(at.books / "1b0"); }, M::kIndexOpenError,
         platform::NoticeIcon::Warning},
        {"a tag file that cannot be opened", [&](const ReviewInstallation& at) { make_dir(at.learner / "1b0.tag"); },
         M::kTagOpenError, platform::NoticeIcon::Error},
        {"a page file that cannot be opened", [&](const ReviewInstallation& at) { make_dir(at.learner / "1b0.pag"); },
         M::kPageOpenError, platform::NoticeIcon::Error},
    };
    // Each case builds its installation again, so the damage of one does not reach the next. The
    // snapshot is taken after the damage and before the opening, and therefore also catches a file
    // that a failed opening might create.
    for (const Case& c : cases) {
        ReviewInstallation at = MakeReviewInstallation("failures");
        WriteBookOfPages(at, "1b0", 10, 2, {1, 2});
        c.damage(at);
        const auto before = Files(at.root);
        platform::NoticeRecorder notices;
        ReviewSession session(FirstLearning("1b0"));
        EXPECT_FALSE(session.Open()) << c.what;
        // Exactly one notice is expected, so a failed step must end the opening before later steps
        // add messages of their own. The ASSERT also protects the next line, which reads the first
        // notice.
        ASSERT_EQ(Texts(notices), std::vector<std::string>{std::string(c.message)}) << c.what;
        EXPECT_EQ(notices.notices[0].icon, c.icon) << c.what;
        // The session is told that its index was edited and is then closed with a save, so it has
        // every reason to write. Since the opening failed it holds no complete records, and
        // writing them would replace good files with empty ones. The whole installation is
        // compared, books folder included.
        session.SetIndexEdited();
        session.Close(true);
        EXPECT_EQ(Files(at.root), before) << c.what;
    }
}

TEST(ReviewSession, TagFilesOfAnotherCountServeUpToTheIndexCount) {
    ReviewInstallation at = MakeReviewInstallation("tag-count");
    // The index has 10 words. With 3 tags the words from 3 on have no stored degree and read as 0;
    // with 14 tags the last four belong to no word. The save writes the index's count in both
    // cases, so the file shrinks or grows to 10 tags.
    for (int tag_count : {3, 14}) {
        fixtures::LearnerBook records;
        records.tags = Degrees(tag_count, {1, 2, 3});
        for (int w = 3; w < tag_count; ++w) records.tags[static_cast<std::size_t>(w)] = 4;
        records.pages = NewPages(2);
        WriteBook(at, "1b0", 10, records);
        ReviewSession session(FirstLearning("1b0"));
        ASSERT_TRUE(session.Open()) << tag_count;
        EXPECT_EQ(session.DegreeOfWord(2), 3);
        EXPECT_EQ(session.DegreeOfWord(9), tag_count > 9 ? 4 : 0) << tag_count;
        session.SetCurPage(1);
        // Row 2 of page 1 is word 7 + 2 = 9, the last word of the index. With 3 stored tags it
        // lies beyond the old file, so this also shows that a degree can be set where no tag was
        // stored.
        session.SetWordDegree(2, 5);  // word 9
        session.SaveAllResults();
        const std::vector<caddock::WordTag> written = TagsOnDisk(at.learner / "1b0.tag");
        ASSERT_EQ(written.size(), 10u) << tag_count;
        EXPECT_EQ(written[0], 1u);
        EXPECT_EQ(written[9], 5u);
    }
}

TEST(ReviewSession, DegreesAndStamps) {
    ReviewInstallation at = MakeReviewInstallation("degrees");
    fixtures::LearnerBook records;
    records.tags = Degrees(20, {5, 0});
    records.pages = NewPages(3);
    records.pages[2] = fixtures::learned_page(kToday - 10);
    WriteBook(at, "1b0", 20, records);
    ReviewSession session(FirstLearning("1b0"));
    ASSERT_TRUE(session.Open());
    ASSERT_EQ(session.CurPage(), 0);
    session.IncreaseDegree(0);  // 5 stays 5 and still stamps
    EXPECT_EQ(session.DegreeOfWord(0), 5);
    // A page stamped in this session has the status kStatusLearnedNow in memory, which lets the
    // session count its new pages. The page file gets plain kStatusLearned instead, as the saving
    // test shows, so the two values must not be mixed up when memory and disk are compared.
    EXPECT_EQ(session.PageTags()[0].status, PageValues::kStatusLearnedNow);
    EXPECT_EQ(session.PageTags()[0].learn_day, kToday);
    EXPECT_EQ(session.NewlyLearnedPages(), 1);
    session.DecreaseDegree(1);  // 0 stays 0; the page is stamped once
    EXPECT_EQ(session.DegreeOfWord(1), 0);
    EXPECT_EQ(session.NewlyLearnedPages(), 1);
    // Temporary degrees stamp nothing and stop at 0 and 5.
    session.SetCurPage(1);
    // The result says whether the degree moved. Stepping down from 0 gives false; stepping up
    // gives 1 for word 7, which is row 0 of page 1. The page stays new, because temporary degrees
    // are no sign that it was learned.
    EXPECT_FALSE(session.StepTmpDegree(0, false));
    EXPECT_TRUE(session.StepTmpDegree(0, true));
    EXPECT_EQ(session.TmpDegreeOfWord(7), 1);
    EXPECT_EQ(session.PageTags()[1].status, PageValues::kStatusNew);
    // Rows past the list do nothing.
    session.SetCurPage(2);
    // The last page holds words 14 to 19, so row 6 would be word 20, one past the end. The call
    // must change nothing, and asking for the degree of that word gives 0.
    session.IncreaseDegree(6);
    EXPECT_EQ(session.DegreeOfWord(20), 0);
    // Learned words: pages 0 and 2 (the last holds 6 words).
    EXPECT_EQ(session.GetTotalLearnedWords(), 13);
}

TEST(ReviewSession, ShufflingKeepsFirstLearningPagesAndRestartsAReview) {
    ReviewInstallation at = MakeReviewInstallation("shuffle");
    WriteBookOfPages(at, "1b0", 40, 6);
    ReviewSession learning(FirstLearning("1b0"));
    ASSERT_TRUE(learning.Open());
    learning.SetCurPage(3);
    // In first learning, words change places only within their own page, because the learned stamp
    // belongs to a page and covers its seven words. Position p and the word found there must
    // therefore give the same page number after division by 7. Several rounds give a word more
    // chances to stray.
    for (int round = 0; round < 5; ++round) learning.Shuffle();
    EXPECT_EQ(learning.CurPage(), 3);
    std::vector<int> list = learning.ReviewWords();
    for (std::size_t p = 0; p < list.size(); ++p) EXPECT_EQ(list[p] / 7, static_cast<int>(p) / 7) << p;  // on its page
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list.back(), 39);
    // Sorting puts equal numbers next to each other, so adjacent_find would meet any word that the
    // shuffling had listed twice.
    EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());

    ReviewSession review(PageReview("1b0", {0, 1, 2}));
    ASSERT_TRUE(review.Open());
    review.SetCurPage(2);
    // A review has no page stamps to protect, so its shuffle goes back to the first page. The new
    // order is random and is not checked; the sorted list must still be the same words 0 to 20.
    review.Shuffle();
    EXPECT_EQ(review.CurPage(), 0);
    std::vector<int> words = review.ReviewWords();
    std::sort(words.begin(), words.end());
    std::vector<int> expected(21);
    for (int w = 0; w < 21; ++w) expected[static_cast<std::size_t>(w)] = w;
    EXPECT_EQ(words, expected);
}

TEST(ReviewSession, GroupLearningStampsTheGroupsNewPages) {
    ReviewInstallation at = MakeReviewInstallation("group");
    fixtures::LearnerBook records;
    records.tags = Degrees(105);
    records.pages = NewPages(15);
    records.pages[12] = fixtures::learned_page(kToday - 5);
    WriteBook(at, "1b0", 105, records);
    ReviewSetup setup = FirstLearning("1b0");
    setup.group_first_page = 10;
    setup.group_last_page = 14;
    ReviewSession session(setup);
    ASSERT_TRUE(session.Open());
    EXPECT_EQ(session.CurPage(), 10);
    EXPECT_EQ(session.ScrollMinimum(), 10);
    EXPECT_EQ(session.ScrollMaximum(), 14);
    // Pages 10 to 14 form the group. Page 12 was learned five days ago and keeps its date, so four
    // pages are stamped: 10, 11, 13 and 14. Page 9 lies just before the group and must stay new.
    // Page and scroll numbers are those of the whole book and do not restart at the group.
    session.LearnWholeGroup();
    EXPECT_EQ(session.NewlyLearnedPages(), 4);
    EXPECT_EQ(session.PageTags()[12].learn_day, kToday - 5);
    EXPECT_EQ(session.PageTags()[9].status, PageValues::kStatusNew);
}

TEST(ReviewSession, SavingFirstLearningWritesTagsPagesAndTheResumePage) {
    ReviewInstallation at = MakeReviewInstallation("save");
    fixtures::LearnerBook records;
    records.tags = Degrees(100);
    records.pages = NewPages(15);
    records.pages[3] = fixtures::learned_page(kToday - 5);
    WriteBook(at, "1b0", 100, records);
    ReviewSession session(FirstLearning("1b0"));
    ASSERT_TRUE(session.Open());
    session.SetCurPage(3);
    session.IncreaseDegree(0);  // page 3 was learned before: no stamp
    session.SetCurPage(12);
    session.SetWordDegree(1, 4);
    session.SaveAllResults();
    session.Close(true);
    const std::vector<PageTag> pages = PagesOnDisk(at.learner / "1b0.pag");
    ASSERT_EQ(pages.size(), 16u);
    EXPECT_EQ(pages[15].status, 12);  // the resume page
    EXPECT_EQ(pages[12].status, PageValues::kStatusLearned);
    EXPECT_EQ(pages[12].learn_day, kToday);
    EXPECT_EQ(pages[3].learn_day, kToday - 5);
    EXPECT_EQ(pages[4].status, PageValues::kStatusNew);
    const std::vector<caddock::WordTag> tags = TagsOnDisk(at.learner / "1b0.tag");
    // Row 0 of page 3 is word 3 * 7 = 21, raised from 0 to 1; row 1 of page 12 is word 12 * 7 + 1
    // = 85, set to 4. The degree on page 3 is saved although that page got no new stamp.
    EXPECT_EQ(tags[21], 1u);
    EXPECT_EQ(tags[85], 4u);
}

TEST(ReviewSession, DecliningTheSaveKeepsOnlyTheIndexEditAndTheNotebookPage) {
    ReviewInstallation at = MakeReviewInstallation("decline");
    WriteNotebook(at, 3, 10, Degrees(10, {1}));
    ReviewSession session(NotebookStudy(3));
    ASSERT_TRUE(session.Open());
    const std::string library = ReadBytes(at.learner / "note3.lib");
    const std::string tags = ReadBytes(at.learner / "note3.tag");
    session.SetWordDegree(0, 5);
    session.MarkForDeletion(2);
    // BookIndex gives access to the session's own index, so the swap changes what a later write
    // puts on disk. SetIndexEdited marks that change for the close, which writes the index even
    // when the save is declined.
    std::swap(session.BookIndex()[0], session.BookIndex()[1]);  // an edit of the index
    session.SetIndexEdited();
    session.SetCurPage(1);
    // Close returns the number of words left in the notebook. With the save declined, the mark on
    // word 2 is dropped and all ten remain, and neither the tags nor the library are touched.
    EXPECT_EQ(session.Close(false), 10);
    EXPECT_EQ(ReadBytes(at.learner / "note3.tag"), tags);
    EXPECT_EQ(ReadBytes(at.learner / "note3.lib"), library);
    const std::string index = ReadBytes(at.learner / "note3");
    ASSERT_EQ(index.size(), 40u);
    std::int32_t first = 0;
    std::memcpy(&first, index.data(), 4);
    // The index file is ten offsets of four bytes. Its first one must equal the swapped entry in
    // memory; had the edit not been written, the file would still start with the offset that now
    // stands second.
    EXPECT_EQ(first, session.BookIndex()[0]);
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("NotebookStartPageNonote3", ""), "1");
}

// Reads a notebook back through the book library, following the index. The calls take an id and no
// folder, so the learner's folder must be the current one; the argument does not choose it. The
// library keeps one open book as shared state, hence the closing at the end. A library that cannot
// be opened gives an empty list, as does an index without words.
std::vector<std::string> NotebookWords(const fs::path& learner, int n) {
    caddock::vcSetReviewNoteBookFlag(-1);
    const std::string id = "note" + std::to_string(n);
    std::vector<std::string> words;
    if (caddock::vcOpenBookLib(id) < 0) return words;
    const int count = caddock::vcOpenBookIdxAndReturnNum(id);
    std::vector<std::int32_t> index;
    if (count > 0) caddock::vcReadBookIndex(index);
    for (std::int32_t offset : index) {
        std::string word;
        caddock::vcGetEnglishWordFromBook(offset, word);
        words.push_back(word);
    }
    caddock::vcCloseBookIdx();
    caddock::vcCloseBookLib();
    (void)learner;
    return words;
}

TEST(ReviewSession, MarkedNotebookWordsAreRemovedAtTheSave) {
    ReviewInstallation at = MakeReviewInstallation("delete");
    WriteNotebook(at, 4, 10, Degrees(10));
    {
        WriteNotebook(at, 3, 10, Degrees(10, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3}));
        const auto other = ReadBytes(at.learner / "note4.tag");
        ReviewSession session(NotebookStudy(3));
        ASSERT_TRUE(session.Open());
        // Marks are word numbers and not rows. Removing words 1, 4 and 8 leaves 0, 2, 3, 5, 6, 7
        // and 9, and the tags must be thinned in the same way: 0, 2, 3, 5, 0, 1, 3. If words and
        // tags were cut differently, each later word would show another word's degree.
        for (int w : {1, 4, 8}) session.MarkForDeletion(w);
        session.SaveAllResults();
        // The words were already removed by SaveAllResults. The close that follows must not apply
        // the marks again to the shortened notebook, so seven words remain.
        EXPECT_EQ(session.Close(true), 7);
        EXPECT_EQ(NotebookWords(at.learner, 3),
                  (std::vector<std::string>{"word00000", "word00002", "word00003", "word00005", "word00006",
                                            "word00007", "word00009"}));
        EXPECT_EQ(TagsOnDisk(at.learner / "note3.tag"), (std::vector<caddock::WordTag>{0, 2, 3, 5, 0, 1, 3}));
        EXPECT_EQ(ReadBytes(at.learner / "note4.tag"), other);
    }
    {
        WriteNotebook(at, 3, 10, Degrees(10));
        ReviewSession session(NotebookStudy(3));
        ASSERT_TRUE(session.Open());
        for (int w = 0; w < 10; ++w) session.MarkForDeletion(w);
        // Here Close(true) does the save alone, without SaveAllResults before it. Marking every
        // word is allowed and leaves an empty notebook, while notebook 4 keeps its ten words.
        EXPECT_EQ(session.Close(true), 0);
        EXPECT_TRUE(NotebookWords(at.learner, 3).empty());
        EXPECT_EQ(NotebookWords(at.learner, 4).size(), 10u);
    }
}

// Another learner logged in and another notebook chosen while the window was
// open: the save still goes to the learner, the notebook and the settings
// section the session was opened on, and the other learner's folder stays as it was.
TEST(ReviewSession, TheSaveGoesToWhatTheSessionWasOpenedOn) {
    ReviewInstallation at = MakeReviewInstallation("opened-on");
    const fs::path ann = at.root / "ann.KVR";
    fs::create_directories(ann);
    WriteNotebook(at, 3, 10, Degrees(10, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3}));
    // The second learner has a notebook of the same id but with four words, all of degree 5. A
    // save that went by the current folder would find files it could overwrite, and the comparison
    // of the folder would show it.
    fixtures::write_book(ann.string(), "note3", fixtures::numbered_words(4));
    fixtures::LearnerBook ann_records;
    ann_records.tags = Degrees(4, {5, 5, 5, 5});
    fixtures::write_learner_book(ann.string(), "note3", ann_records);
    const auto ann_files = Files(ann);

    ReviewSession session(NotebookStudy(3));
    ASSERT_TRUE(session.Open());
    for (int w : {1, 4, 8}) session.MarkForDeletion(w);
    session.SetCurPage(1);
    MakeOtherLearnerCurrent(at.root);

    EXPECT_EQ(session.Close(true), 7);
    // The close must leave the current folder as it found it, on the second learner, although the
    // saved files belong to the first.
    EXPECT_EQ(fs::current_path(), ann);
    EXPECT_EQ(Files(ann), ann_files);
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("NotebookStartPageNonote3", ""), "");
    EXPECT_EQ(LearnerSettings("tom.KVR").Get("NotebookStartPageNonote3", ""), "1");
    EXPECT_EQ(TagsOnDisk(at.learner / "note3.tag"), (std::vector<caddock::WordTag>{0, 2, 3, 5, 0, 1, 3}));
    // NotebookWords works in the current folder, so the first learner's folder has to be made
    // current again before the notebook is read.
    fs::current_path(at.learner);
    EXPECT_EQ(NotebookWords(at.learner, 3).size(), 7u);
}

// Del in a book greys the row and deletes nothing, whatever notebook number
// another window left current (the manager leaves the last one it sorted).
TEST(ReviewSession, MarksInABookDeleteNothingAndTheBookIsSaved) {
    struct Case {
        const char* what;
        int left_notebook_no;
        bool first_learning;
    };
    const Case cases[] = {
        {"first learning after the manager sorted notebook 5", 5, true},
        {"first learning with no current notebook", -1, true},
        {"a page review after the manager sorted notebook 5", 5, false},
    };
    for (const Case& c : cases) {
        ReviewInstallation at = MakeReviewInstallation("book-marks");
        // Notebook 5 has 30 words so that the marks 0, 8 and 9 would be valid in it too. A
        // deletion sent to the wrong place would then really change its files instead of failing
        // on a number out of range.
        WriteNotebook(at, 5, 30, Degrees(30, {5, 4, 3, 2, 1}));
        fixtures::LearnerBook records;
        records.tags = Degrees(21);
        records.pages = NewPages(3);
        records.pages[0] = fixtures::learned_page(kToday - 2);
        WriteBook(at, "1b0", 21, records);
        const std::map<std::string, std::string> before = Files(at.learner);
        const std::string book_index = ReadBytes(at.books / "1b0");

        ReviewSetup setup = c.first_learning ? FirstLearning("1b0") : PageReview("1b0", {0});
        setup.notebook_no = c.left_notebook_no;
        ReviewSession session(setup);
        ASSERT_TRUE(session.Open()) << c.what;
        session.SetCurPage(c.first_learning ? 1 : 0);
        session.SetWordDegree(2, 4);
        // In first learning, word 9 is both marked and given degree 4 (page 1, row 2). Its degree
        // must still reach the tag file, which shows that a mark in a book does not hold back the
        // word's result.
        for (int w : {0, 8, 9}) session.MarkForDeletion(w);
        EXPECT_TRUE(session.MarkedForDeletion(8)) << c.what;  // the row is greyed
        platform::NoticeRecorder notices;
        session.SaveAllResults();
        session.Close(true);
        // GoogleTest evaluates the streamed text only when the expectation fails. At that point
        // there is at least one notice, so front() has an element to return.
        EXPECT_TRUE(notices.notices.empty()) << c.what << ": " << Texts(notices).front();

        const std::map<std::string, std::string> after = Files(at.learner);
        for (const char* name : {"note5", "note5.lib", "note5.tag"})
            EXPECT_EQ(after.at(name), before.at(name)) << c.what << ": " << name;
        const int word = c.first_learning ? 9 : 2;
        EXPECT_EQ(TagsOnDisk(at.learner / "1b0.tag").at(static_cast<std::size_t>(word)), 4u) << c.what;
        const std::vector<PageTag> pages = PagesOnDisk(at.learner / "1b0.pag");
        ASSERT_EQ(pages.size(), 4u) << c.what;
        if (c.first_learning) {
            EXPECT_EQ(pages[1].status, PageValues::kStatusLearned) << c.what;
            EXPECT_EQ(pages[1].learn_day, kToday) << c.what;
            EXPECT_EQ(pages[3].status, 1) << c.what;  // the resume page
        } else {
            EXPECT_EQ(after.at("1b0.pag"), before.at("1b0.pag")) << c.what;  // the selector writes a review's pages
        }
        EXPECT_EQ(ReadBytes(at.books / "1b0"), book_index) << c.what;  // the book keeps its words
    }
}

TEST(ReviewSession, FailedWritesSaySoAndKeepTheOldFiles) {
    ReviewInstallation at = MakeReviewInstallation("write-failures");
    {
        // The tag writer refuses when the library no longer knows this index's count.
        fixtures::LearnerBook records;
        records.tags = Degrees(10, {1});
        records.pages = NewPages(2);
        WriteBook(at, "1b0", 10, records);
        const std::string old_tags = ReadBytes(at.learner / "1b0.tag");
        ReviewSession session(FirstLearning("1b0"));
        ASSERT_TRUE(session.Open());
        session.SetWordDegree(0, 4);
        // Opening a book that does not exist replaces the word count the library holds for the
        // open index. The session still has its ten degrees in memory, but they no longer agree
        // with that count.
        caddock::vcOpenBookIdxAndReturnNum("no-such-book");
        platform::NoticeRecorder notices;
        session.SaveAllResults();
        EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(M::kTagWriteError)});
        EXPECT_EQ(notices.notices[0].icon, platform::NoticeIcon::Error);
        EXPECT_EQ(ReadBytes(at.learner / "1b0.tag"), old_tags);
        // The refused tag write does not stop the page records: page 0, stamped when the degree
        // was set, is on disk as learned.
        EXPECT_EQ(PagesOnDisk(at.learner / "1b0.pag")[0].status, PageValues::kStatusLearned);
    }
    {
        // A notebook whose rebuild fails keeps its words and still gets its degrees.
        WriteNotebook(at, 3, 10, Degrees(10));
        ReviewSession session(NotebookStudy(3));
        ASSERT_TRUE(session.Open());
        session.SetCurPage(0);
        session.SetWordDegree(0, 3);
        session.MarkForDeletion(5);
        const std::string library = ReadBytes(at.learner / "note3.lib");
        // Taking the library away after the opening makes only the rebuild fail, since the words
        // are copied from it. The close then reports all ten words, gives one message and drops
        // the deletion, yet writes the degree of word 0.
        fs::rename(at.learner / "note3.lib", at.learner / "note3.lib.away");
        platform::NoticeRecorder notices;
        EXPECT_EQ(session.Close(true), 10);
        EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(M::kRebuildError)});
        fs::rename(at.learner / "note3.lib.away", at.learner / "note3.lib");
        EXPECT_EQ(NotebookWords(at.learner, 3).size(), 10u);
        EXPECT_EQ(TagsOnDisk(at.learner / "note3.tag")[0], 3u);
    }
    {
        // Unit file and index that cannot be replaced: our own message, the old files stay.
        fixtures::LearnerBook records;
        records.tags = Degrees(14);
        records.pages = NewPages(2);
        WriteBook(at, "1b1", 14, records, {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7)});
        ReviewSetup setup = PageReview("1b1", {});
        setup.unit_mode = review::kUnitFirstLearning;
        setup.chosen_units = {0, 1};
        ReviewSession session(setup);
        ASSERT_TRUE(session.Open());
        session.IncreaseDegree(0);
        session.SetIndexEdited();
        // The obstacles are set up after the opening, which needs both files to be readable. Each
        // write fails separately: the unit file's message comes first, and its failure does not
        // keep the index from being tried.
        for (const fs::path& file : {at.learner / "1b1.dir", at.books / "1b1"}) {
            fs::remove(file);
            fs::create_directories(file / "in-the-way");
        }
        platform::NoticeRecorder notices;
        session.Close(true);
        EXPECT_EQ(Texts(notices), (std::vector<std::string>{std::string(M::kUnitWriteError),
                                                            std::string(M::kIndexWriteError)}));
        EXPECT_TRUE(fs::is_directory(at.learner / "1b1.dir" / "in-the-way"));
        EXPECT_TRUE(fs::is_directory(at.books / "1b1" / "in-the-way"));
    }
}

TEST(ReviewSession, UnitStampsAreWrittenOnlyInUnitFirstLearning) {
    ReviewInstallation at = MakeReviewInstallation("unit-stamps");
    fixtures::LearnerBook records;
    records.tags = Degrees(14);
    records.pages = NewPages(2);
    // The book is written again for each mode, so a stamp from one round cannot pass for the
    // result of the next.
    for (int mode : {review::kUnitReview, review::kUnitFirstLearning}) {
        WriteBook(at, "1b1", 14, records, {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7)});
        fs::remove(at.learner / "1b1.dir");  // copied from the books folder at the opening
        ReviewSetup setup = PageReview("1b1", {});
        setup.unit_mode = mode;
        setup.units_separately = -1;
        setup.chosen_units = {1, 0};
        ReviewSession session(setup);
        ASSERT_TRUE(session.Open());
        ASSERT_TRUE(fs::exists(at.learner / "1b1.dir"));
        const std::string before = ReadBytes(at.learner / "1b1.dir");
        // Position 0 of {1, 0} is unit 1, so the stamp belongs to units[1] and units[0] must stay
        // without a day. In a unit review the stamp lives only in memory and the unit file keeps
        // its bytes.
        session.IncreaseDegree(0);
        session.Close(true);
        std::vector<caddock::UnitRecord> units;
        ASSERT_EQ(caddock::vcReadAllBookUnits("1b1.dir", units), 2);
        EXPECT_EQ(units[1].head.learn_day, mode == review::kUnitFirstLearning ? kToday : caddock::kNoDay) << mode;
        EXPECT_EQ(units[0].head.learn_day, caddock::kNoDay);
        // The stored start unit is the position in the chosen list. It is 0 here although the unit
        // being learned is number 1 of the book.
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("1b1-StartUnit", ""), "0");
        if (mode == review::kUnitReview) EXPECT_EQ(ReadBytes(at.learner / "1b1.dir"), before);
    }
}

}  // namespace
