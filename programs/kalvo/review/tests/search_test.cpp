// The word search: the walk over the range with its resume position and wrap
// as a table over a fake matcher, the range by mode, and the dialog over real
// caddock matching on small books (whole English words, Chinese fragments on
// character boundaries, a group's pages, an empty list, a shuffled list).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <QLineEdit>
#include <QtTest/QTest>

#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/search_form.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "programs/kalvo/review/word_search.h"

namespace {

namespace M = ReviewMessages;

TEST(WordSearch, PressesWalkTheMatchesAndWrapOnce) {
    struct Case {
        const char* what;
        review::PositionRange range;
        std::vector<int> matching;
        std::vector<int> presses;  // what each press finds
    };
    const Case cases[] = {
        {"every match in order, then from the start", {0, 9}, {2, 5, 9}, {2, 5, 9, 2, 5}},
        {"one match found on every press", {0, 9}, {4}, {4, 4, 4}},
        {"no match: -1 on every press", {0, 9}, {}, {-1, -1}},
        {"an empty list: -1 on every press", {0, -1}, {}, {-1, -1}},
        {"matches outside the range are never found", {14, 20}, {3, 15, 21}, {15, 15}},
    };
    for (const Case& c : cases) {
        review::WordSearch search(c.range);
        for (std::size_t press = 0; press < c.presses.size(); ++press) {
            const int found = search.Next([&c](int position) {
                return std::find(c.matching.begin(), c.matching.end(), position) != c.matching.end();
            });
            EXPECT_EQ(found, c.presses[press]) << c.what << ", press " << press;
        }
        if (c.matching.empty()) EXPECT_EQ(search.Resume(), c.range.first) << c.what;
    }
}

TEST(WordSearch, TheRangeKeepsAGroupsPagesAndTheTextLosesItsBlanks) {
    EXPECT_EQ(review::SearchRangeOf(30, -1, -1).last, 29);
    const review::PositionRange group = review::SearchRangeOf(30, 2, 4);
    EXPECT_EQ(group.first, 14);
    EXPECT_EQ(group.last, 29) << "the group's last page is cut at the list's end";
    EXPECT_EQ(review::SearchRangeOf(70, 2, 4).last, 34);
    EXPECT_EQ(review::SearchText("  apple "), "apple");
    EXPECT_EQ(review::SearchText("   "), "");
}

// Words of a small review: the fruits share 果 in their explanations.
const std::vector<std::pair<std::string, std::string>> kWords = {
    {"apple", "n. 苹果"},        {"application", "n. 应用"}, {"banana", "n. 香蕉"},  {"mango", "n. 芒果"},
    {"fruit", "n. 水果"},        {"table", "n. 桌子"},        {"river", "n. 河流"},   {"result", "n. 结果"},
    {"pear", "n. 梨"},           {"chair", "n. 椅子"},        {"lake", "n. 湖"},      {"effect", "n. 效果"},
    {"happy", "a. 快乐的"},      {"quick", "a. 快的"},
};

struct SearchCase : ::testing::Test {
    ReviewInstallation at = MakeReviewInstallation("search");
    void SetUp() override { WriteWords(at, "1b0", kWords, {}); }
};

// Presses "查找" with the text; the current word after it, "" when not found.
std::string Press(SearchForm& search, ReviewForm* review, const char* text, platform::NoticeRecorder& notices) {
    search.SearchBox()->setText(QString::fromUtf8(text));
    const std::size_t before = notices.notices.size();
    search.btSearch_click();
    return notices.notices.size() > before ? std::string() : review->CurWordText();
}

TEST_F(SearchCase, EnglishWholeWordsAndChineseFragmentsInListOrderWrapping) {
    StudyBook("1b0", 0, {0, 1});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    SearchForm search(*review.form);
    platform::NoticeRecorder notices;
    EXPECT_EQ(Press(search, review.form, "APPLE", notices), "apple");
    EXPECT_EQ(Press(search, review.form, "app", notices), "") << "never part of a word";
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, M::kSearchNotFound);
    // The failed search went round the whole list: 果 starts again from its start
    // and walks apple, mango, fruit, result, effect, then wraps.
    std::vector<std::string> found;
    for (int press = 0; press < 6; ++press) found.push_back(Press(search, review.form, "果", notices));
    EXPECT_EQ(found, (std::vector<std::string>{"apple", "mango", "fruit", "result", "effect", "apple"}));
    EXPECT_EQ(review->Session().CurPage(), 0);
    Press(search, review.form, "效果", notices);
    EXPECT_EQ(review->Session().CurPage(), 1);
    EXPECT_EQ(review->CurRow(), 4);
    // 还 is GBK BB B9: the trail byte of 苹 and the lead byte of 果 in "苹果", no character of it.
    EXPECT_EQ(Press(search, review.form, "还", notices), "");
    // Blanks only: nothing searched, nothing said.
    const std::size_t said = notices.notices.size();
    Press(search, review.form, "   ", notices);
    EXPECT_EQ(notices.notices.size(), said);
}

TEST_F(SearchCase, AfterAShuffleTheMatchesFollowTheNewOrder) {
    StudyBook("1b0", 0, {0, 1});
    OpenReview review;
    review->ToResort(0);
    SearchForm search(*review.form);
    platform::NoticeRecorder notices;
    std::vector<int> positions;
    for (int press = 0; press < 5; ++press) {
        Press(search, review.form, "果", notices);
        positions.push_back(review->GetCurWordNo());
    }
    // Five matches, each once, in the order of the shuffled list.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(std::set<int>(positions.begin(), positions.end()).size(), 5u);
    for (int position : positions) {
        const int word = review->Session().ReviewWords()[static_cast<std::size_t>(position)];
        EXPECT_NE(kWords[static_cast<std::size_t>(word)].second.find("果"), std::string::npos) << position;
    }
}

TEST_F(SearchCase, AnEmptyListSaysSoOnEveryPress) {
    StudyBook("1b0", 0, {0, 1});
    OpenReview review;
    ASSERT_EQ(review->Session().SelectWords(5, 5, 0, 5), -1);
    SearchForm search(*review.form);
    platform::NoticeRecorder notices;
    Press(search, review.form, "apple", notices);
    Press(search, review.form, "apple", notices);
    EXPECT_EQ(notices.notices.size(), 2u);
}

TEST(WordSearchInAGroup, AWordOnThePageAfterTheGroupIsNeverFound) {
    ReviewInstallation at = MakeReviewInstallation("search-group");
    std::vector<std::pair<std::string, std::string>> words;
    for (int i = 0; i < 28; ++i) words.push_back({"word" + std::to_string(i), "n. 词"});
    words[3] = {"target", "n. 目标"};   // page 0, before the group
    words[10] = {"target", "n. 目标"};  // page 1, in it
    words[21] = {"target", "n. 目标"};  // page 3, after it
    WriteWords(at, "1b0", words, {});
    StudyBook("1b0", -1);
    KalvoGlobals::GroupFirstPage = 1;
    KalvoGlobals::GroupLastPage = 2;
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    SearchForm search(*review.form);
    platform::NoticeRecorder notices;
    for (int press = 0; press < 3; ++press) {
        Press(search, review.form, "target", notices);
        EXPECT_EQ(review->GetCurWordNo(), 10) << press;
    }
    EXPECT_TRUE(notices.notices.empty());
}

}  // namespace
