#include "dictionary-engine/finger_lookup.h"

#include <gtest/gtest.h>

#include "dictionary-engine/tests/finger_fixture.h"

namespace {

using ombrel::CharWindow;
using ombrel::FingerCandidate;
using ombrel_test::kGuo;
using ombrel_test::kHang;
using ombrel_test::kMin;
using ombrel_test::kRen;
using ombrel_test::kYin;
using ombrel_test::kZhong;
using ombrel_test::word_entry;

TEST(FingerCandidates, EachStepIsMadeFromTheCapturedWordInOrder) {
    struct Case {
        std::string word;
        std::vector<FingerCandidate> tried;
    };
    const Case cases[] = {
        {"books", {{1, "books"}, {2, "book"}}},
        {"stopped", {{1, "stopped"}, {3, "stopp"}, {4, "stoppe"}, {10, "stop"}, {14, "stoppe"}}},
        {"carried", {{1, "carried"}, {3, "carri"}, {4, "carrie"}, {7, "carry"}, {14, "carrie"}}},
        {"bigger", {{1, "bigger"}, {8, "bigg"}, {12, "bigge"}, {13, "big"}}},
        {"running", {{1, "running"}, {6, "runn"}, {11, "run"}, {15, "runne"}}},
        {"studies", {{1, "studies"}, {2, "studie"}, {5, "studi"}, {9, "study"}}},
        // Endings ignore letter case, except the 'e' before a final 'r'.
        {"LIKED", {{1, "LIKED"}, {3, "LIK"}, {4, "LIKE"}, {14, "LIKE"}}},
        {"later", {{1, "later"}, {8, "lat"}, {12, "late"}}},
        {"LATER", {{1, "LATER"}, {8, "LAT"}}},
        // A word no longer than its ending; no doubled letters before "ed" in "eed".
        {"ed", {{1, "ed"}, {3, ""}, {4, "e"}}},
        {"seed", {{1, "seed"}, {3, "se"}, {4, "see"}, {14, "see"}}},
        {"d", {{1, "d"}, {4, ""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ombrel::finger_word_candidates(c.word), c.tried) << c.word;
}

class FingerEnglish : public ombrel_test::FingerFolder {
protected:
    void SetUp() override {
        FingerFolder::SetUp();
        open_words({word_entry("book", 7, "buk", "n. book"),
                    word_entry("stopp", 0, "", "should not be found"),  // spelt as step 10 would not try
                    word_entry("stop", 3, "stop", "v. stop"),
                    word_entry("carry", 5, "kari", "v. carry"),
                    word_entry("big", 0, "big", "adj. big"),
                    word_entry("like", 20, "laik", "v. like", "to find pleasant"),
                    word_entry("make", 12, "meik", "v. make"),
                    word_entry("sky", 9, "", "n. sky"),
                    word_entry("zoo", 4, "zu:", "n. zoo")});
    }
    ombrel::FingerContent& content() { return ombrel::finger_content(); }
};

TEST_F(FingerEnglish, EndingRulesFindTheEntryAndHandTheFoundWordBack) {
    struct Case {
        std::string captured, found_buffer, title, head_word;
        std::int32_t grade;
    };
    const Case cases[] = {
        {"books", "book", "books->book  <7>", "book", 7},
        {"carried", "carry", "carried->carry  <5>", "carry", 5},
        {"bigger", "big", "bigger->big  <+>", "big", 21},
        {"liked", "like", "liked->like  <20>", "like", 20},
        {"making", "make", "making->make  <12>", "make", 12},
        // Present with another letter case: an exact hit, the captured spelling stays.
        {"BOOK", "BOOK", "BOOK  <7>", "BOOK", 7},
        // No step finds it: the closest entry (the first key after it).
        {"qqq", "sky", "qqq->sky  <9>", "sky", 9},
    };
    for (const Case& c : cases) {
        std::string buffer = c.captured;
        EXPECT_EQ(ombrel::vcSearchFingerWord(dict_, buffer), static_cast<std::int32_t>(c.found_buffer.size()))
            << c.captured;
        EXPECT_EQ(buffer, c.found_buffer);
        EXPECT_EQ(content().TitleLine, c.title);
        EXPECT_EQ(content().HeadWord, c.head_word);
        EXPECT_EQ(content().Grade, c.grade);
        EXPECT_EQ(content().IsEnglish, 1);
    }
}

TEST_F(FingerEnglish, StoppedReachesStopAtStepTenOnlyWhenStoppIsAbsent) {
    // Step 3 tries 'stopp' long before step 10 tries 'stop'.
    std::string buffer = "stopped";
    ombrel::vcSearchFingerWord(dict_, buffer);
    EXPECT_EQ(buffer, "stopp");

    open_words({word_entry("stop", 3, "stop", "v. stop")});
    buffer = "stopped";
    EXPECT_EQ(ombrel::vcSearchFingerWord(dict_, buffer), 4);
    EXPECT_EQ(buffer, "stop");
    EXPECT_EQ(content().TitleLine, "stopped->stop  <3>");
}

TEST_F(FingerEnglish, MeaningPronunciationAndTheGradeMark) {
    std::string buffer = "books";
    ombrel::vcSearchFingerWord(dict_, buffer);
    EXPECT_EQ(content().Pronunciation, "[buk]");
    EXPECT_EQ(content().Explanation, "n. book");

    buffer = "sky";  // stored with "[]": shown without a pronunciation line
    ombrel::vcSearchFingerWord(dict_, buffer);
    EXPECT_EQ(content().Pronunciation, "");
    EXPECT_EQ(content().TitleLine, "sky  <9>");

    ombrel::vcIfShowGrade(0);
    buffer = "bigger";
    ombrel::vcSearchFingerWord(dict_, buffer);
    EXPECT_EQ(content().TitleLine, "bigger->big");
    EXPECT_EQ(content().Grade, 21);
}

TEST_F(FingerEnglish, EnglishFirstShowsTheExplanationOnlyWhenThereIsOne) {
    ombrel::vcSetEnglishMeanFirst(-1);
    std::string buffer = "like";
    ombrel::vcSearchFingerWord(dict_, buffer);
    EXPECT_EQ(content().HasDetail, 1);
    EXPECT_EQ(content().EnglishDetail, "to find pleasant");
    EXPECT_EQ(content().ShowsDetail, 1);
    EXPECT_EQ(content().ShownText(), "to find pleasant");

    buffer = "book";
    ombrel::vcSearchFingerWord(dict_, buffer);
    EXPECT_EQ(content().HasDetail, 0);
    EXPECT_EQ(content().EnglishDetail, "");
    EXPECT_EQ(content().ShowsDetail, 0);
    EXPECT_EQ(content().ShownText(), "n. book");

    ombrel::vcSetEnglishMeanFirst(0);
    buffer = "like";
    ombrel::vcSearchFingerWord(dict_, buffer);
    EXPECT_EQ(content().HasDetail, 1);
    EXPECT_EQ(content().ShowsDetail, 0);
    EXPECT_EQ(content().ShownText(), "v. like");
}

TEST_F(FingerEnglish, AnEmptyDictionaryStillGivesATitleWithTheCurrentKey) {
    std::string buffer = "book";
    ombrel::vcSearchFingerWord(dict_, buffer);
    open_words({});
    buffer = "books";
    EXPECT_EQ(ombrel::vcSearchFingerWord(dict_, buffer), 4);
    EXPECT_EQ(buffer, "book");  // the record the handle held before
    EXPECT_EQ(content().TitleLine, "books->book  <0>");
    EXPECT_EQ(content().Explanation, "");
}

TEST(ChineseWindows, OrdersOfBothModesSkipWindowsOutsideTheText) {
    struct Case {
        std::int32_t mode, c, n;
        std::vector<CharWindow> windows;
    };
    const Case cases[] = {
        {1, 0, 6, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        {2, 0, 6, {{0, 1}, {0, 2}, {0, 3}, {0, 0}}},
        {0, 2, 6, {{0, 3}, {1, 4}, {2, 5}, {0, 2}, {1, 3}, {2, 4}, {1, 2}, {2, 3}, {2, 2}}},
        {2, 2, 6, {{1, 2}, {2, 3}, {0, 2}, {1, 3}, {2, 4}, {0, 3}, {1, 4}, {2, 5}, {2, 2}}},
        {1, 5, 6, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {1, 0, 1, {{0, 0}}},
        {1, 0, 0, {}},
        {1, 2147483647, 6, {}},  // a pointer index beyond any text
        {2, -4, 6, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ombrel::chinese_windows(c.mode, c.c, c.n), c.windows) << c.mode << " " << c.c << " " << c.n;
    }
}

class FingerChinese : public ombrel_test::FingerFolder {
protected:
    void SetUp() override {
        FingerFolder::SetUp();
        open_chinese({{kZhong + kGuo, "China"},
                      {kZhong + kGuo + kRen, "Chinese"},
                      {kRen + kMin, "people"},
                      {kRen + kMin + kYin + kHang, "people's bank"},
                      {kYin + kHang, "bank"},
                      {kRen, "person; man"}});
    }
    std::int32_t look_up(std::string& text, std::int32_t mode, std::int32_t c) {
        ombrel::vcSetAbstractMode(mode);
        ombrel::capture_steps().PointerCharIndex = c;
        return ombrel::vcSearchCFingerWord(text);
    }
};

TEST_F(FingerChinese, TheFirstWindowThatIsAKeyWinsInEitherMode) {
    const std::string six = kZhong + kGuo + kRen + kMin + kYin + kHang;
    struct Case {
        std::string text;
        std::int32_t mode, c;
        std::string key, meaning;
    };
    const Case cases[] = {
        {six, 1, 2, kRen + kMin + kYin + kHang, "people's bank"},  // longest first
        {six, 2, 2, kRen + kMin, "people"},                        // shortest first
        {six, 1, 0, kZhong + kGuo + kRen, "Chinese"},              // [0, 3] is not a key, [0, 2] is
        {six, 2, 0, kZhong + kGuo, "China"},
        {kRen, 1, 0, kRen, "person; man"},
        {kRen, 2, 0, kRen, "person; man"},
        {kZhong + kGuo + "x", 1, 0, kZhong + kGuo, "China"},  // an odd last byte is no character
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(look_up(text, c.mode, c.c), static_cast<std::int32_t>(c.key.size()));
        EXPECT_EQ(text, c.key);
        const ombrel::FingerContent& content = ombrel::finger_content();
        EXPECT_EQ(content.TitleLine, c.key);
        EXPECT_EQ(content.Explanation, c.meaning);
        EXPECT_EQ(content.ShownText(), c.meaning);
        EXPECT_EQ(content.IsEnglish, 0);
    }
}

TEST_F(FingerChinese, NoKeyInAnyWindowLeavesTextAndContent) {
    ombrel::FingerContent& content = ombrel::finger_content();
    content.TitleLine = "before";
    content.Explanation = "kept";
    content.Pronunciation = "[x]";
    content.HasDetail = 1;
    content.IsEnglish = 1;
    std::string text = kMin + kGuo;
    for (std::int32_t mode : {1, 2}) {
        EXPECT_EQ(look_up(text, mode, 0), 0);
        EXPECT_EQ(text, kMin + kGuo);
        EXPECT_EQ(content.TitleLine, "before");
        EXPECT_EQ(content.Explanation, "kept");
        EXPECT_EQ(content.Pronunciation, "");
        EXPECT_EQ(content.HasDetail, 0);
        EXPECT_EQ(content.IsEnglish, 0);
    }
    // A pointer past the text's end finds nothing either.
    EXPECT_EQ(look_up(text, 1, 7), 0);
}

}  // namespace
