#include "dictionary-engine/finger_layout.h"

#include <gtest/gtest.h>

#include "common/text/line_breaks.h"
#include "dictionary-engine/finger_lookup.h"
#include "dictionary-engine/tests/finger_fixture.h"
#include "platform/text/gbk.h"

namespace ombrel {

bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

}  // namespace ombrel

namespace {

using ombrel::ScreenRect;
using ombrel_test::kGuo;
using ombrel_test::kRen;
using ombrel_test::kZhong;
using ombrel_test::word_entry;

class FingerLayout : public ombrel_test::FingerFolder {
protected:
    ombrel::FingerContent& content() { return ombrel::finger_content(); }
    const ombrel::CaptureSharedState& state() { return ombrel::capture_state(); }
    const std::string& display() { return ombrel::finger_layout().DisplayText; }
    void lay_out(std::int32_t pointer_x = 100, std::int32_t word_top = 200, std::int32_t word_bottom = 216,
                 std::int32_t screen_width = 800, std::int32_t screen_height = 600) {
        ombrel::vcSetCountPara(pointer_x, word_top, word_bottom, screen_width, screen_height);
        ombrel::vcCountFingerFormPos();
    }
};

// With 8 pixels a byte and lines 17 high (16 + 1), "word" over "a meaning" is
// 97 wide (the line's 72 + 10 + 15) and 63 high (two lines, 10, the bar's 19).
TEST_F(FingerLayout, PlaceBarAndZonesBesideThePointerAndTheWord) {
    struct Case {
        std::int32_t pointer_x, word_top, word_bottom;
        std::int32_t left, top, bar_left, bar_top, text_top;
        ScreenRect window_zone, approach_zone, bar_zone;
    };
    const Case cases[] = {
        // right of the pointer, below the word
        {100, 200, 216, 100, 220, 11, 2, 24, {80, 220, 196, 282}, {90, 190, 185, 220}, {111, 222, 178, 236}},
        // left of the pointer: it would pass the screen's right edge
        {750, 200, 216, 653, 220, 18, 2, 24, {653, 220, 770, 282}, {665, 190, 760, 220}, {671, 222, 738, 236}},
        // above the word: it would pass the screen's bottom
        {100, 560, 576, 100, 492, 11, 46, 5, {80, 492, 197, 555}, {90, 555, 185, 575}, {111, 538, 178, 552}},
        {750, 560, 576, 653, 492, 18, 46, 5, {653, 492, 760, 555}, {665, 555, 770, 585}, {671, 538, 738, 552}},
        // the last places that still fit, and one pixel beyond
        {702, 200, 216, 702, 220, 11, 2, 24, {682, 220, 798, 282}, {692, 190, 787, 220}, {713, 222, 780, 236}},
        {703, 200, 216, 606, 220, 18, 2, 24, {606, 220, 723, 282}, {618, 190, 713, 220}, {624, 222, 691, 236}},
        {100, 516, 532, 100, 536, 11, 2, 24, {80, 536, 196, 598}, {90, 506, 185, 536}, {111, 538, 178, 552}},
        {100, 517, 533, 100, 449, 11, 46, 5, {80, 449, 197, 512}, {90, 512, 185, 532}, {111, 495, 178, 509}},
    };
    ombrel::vcGetFingerFormExtentUsr("word", "a meaning");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pointer_x) + ", " + std::to_string(c.word_bottom));
        lay_out(c.pointer_x, c.word_top, c.word_bottom);
        EXPECT_EQ(state().WindowWidth, 97);
        EXPECT_EQ(state().WindowHeight, 63);
        EXPECT_EQ(state().WindowLeft, c.left);
        EXPECT_EQ(state().WindowTop, c.top);
        EXPECT_EQ(state().BarLeft, c.bar_left);
        EXPECT_EQ(state().BarTop, c.bar_top);
        EXPECT_EQ(state().TextTop, c.text_top);
        EXPECT_EQ(state().WindowZone, c.window_zone);
        EXPECT_EQ(state().ApproachZone, c.approach_zone);
        EXPECT_EQ(state().BarZone, c.bar_zone);
    }
}

TEST_F(FingerLayout, AVeryWideWindowIsPushedToTheScreensRightEdge) {
    ombrel::vcGetFingerFormExtentUsr("w", std::string(100, 'x'));  // a run of letters is never broken
    lay_out(300, 200, 216, 1000, 600);
    EXPECT_EQ(state().WindowWidth, 825);
    EXPECT_EQ(state().WindowLeft, 1000 - 825 - 2);
    EXPECT_EQ(state().BarLeft, 825 - 79);
}

TEST_F(FingerLayout, SizeFromTitlePronunciationAndLines) {
    struct Case {
        const char* what;
        std::int32_t english;
        std::string title, pronunciation, explanation;
        std::int32_t width, height;
    };
    const Case cases[] = {
        {"pronunciation line and widest", 1, "book", "[buk]", "n. book", 40 + 10 + 39, 17 * 3 + 29},
        {"Chinese: no pronunciation line", 0, kZhong + kGuo, "[x]", "China", 90, 17 * 2 + 29},
        {"three lines", 1, "w", "", "one\r\ntwo\r\nthree", 90, 17 * 4 + 29},
        {"title widest", 1, std::string(20, 't'), "", "m", 160 + 35, 17 * 2 + 29},
        {"empty text: one empty line", 1, "w", "", "", 90, 17 * 2 + 29},
    };
    for (const Case& c : cases) {
        content() = {};
        content().IsEnglish = c.english;
        content().TitleLine = c.title;
        content().Pronunciation = c.pronunciation;
        content().Explanation = c.explanation;
        lay_out();
        EXPECT_EQ(state().WindowWidth, c.width) << c.what;
        EXPECT_EQ(state().WindowHeight, c.height) << c.what;
    }
}

TEST_F(FingerLayout, NarrowWindowsBecomeNinetyBelowEightyEight) {
    platform::RecordingCanvas one_pixel(1, 16);
    ombrel::set_screen_canvas(&one_pixel);
    struct Case {
        std::string title, meaning;
        std::int32_t width;
    };
    const Case cases[] = {
        {"go", "v. go", 90},  // a one-word meaning
        {std::string(52, 't'), "", 90},
        {std::string(53, 't'), "", 88},
        {std::string(54, 't'), "", 89},
    };
    for (const Case& c : cases) {
        ombrel::vcGetFingerFormExtentUsr(c.title, c.meaning);
        lay_out();
        EXPECT_EQ(state().WindowWidth, c.width) << c.title.size();
    }
}

TEST_F(FingerLayout, ALeadingBracketedLineIsLeftOutOfEnglishTexts) {
    struct Case {
        std::int32_t english;
        std::string shown, displayed;
    };
    const std::string near = "[" + std::string(39, 'p') + "]";  // ']' at byte 40
    const std::string far = "[" + std::string(40, 'p') + "]";   // ']' at byte 41
    const Case cases[] = {
        {1, "[ab]\r\nmeaning", "meaning"},
        {1, "[ab]meaning", "meaning"},
        {1, near + "\r\nm", "m"},
        {1, far + "\r\nm", far + "\r\nm"},
        {1, "x[ab]\r\nm", "x[ab]\r\nm"},
        {0, "[ab]\r\nmeaning", "[ab]\r\nmeaning"},
    };
    for (const Case& c : cases) {
        content() = {};
        content().IsEnglish = c.english;
        content().Explanation = c.shown;
        lay_out();
        EXPECT_EQ(display(), c.displayed) << c.shown;
    }
}

TEST_F(FingerLayout, TheShownTextIsBrokenInPlaceForThirtyColumns) {
    const std::string text = "one two three four five six seven eight nine ten";
    ombrel::vcGetFingerFormExtentUsr("w", text);
    lay_out();
    std::string broken = text;
    brambix::BreakLine(broken, 30);
    ASSERT_NE(broken, text);
    EXPECT_EQ(display(), broken);
    EXPECT_EQ(content().Explanation, broken);
    EXPECT_EQ(state().WindowHeight, 17 * 3 + 29);
}

TEST_F(FingerLayout, TheFourthButtonSwitchesWithoutBreakingAgainUntilTheWindowHides) {
    const std::string meaning = "one two three four five six seven eight nine ten";
    const std::string english = "eleven twelve thirteen fourteen fifteen sixteen";
    std::string meaning_broken = meaning, english_broken = english;
    brambix::BreakLine(meaning_broken, 30);
    brambix::BreakLine(english_broken, 30);

    ombrel::vcGetFingerFormExtentUsr("w", meaning);
    content().EnglishDetail = english;
    content().HasDetail = 1;
    lay_out();
    int hides = 0;
    ombrel::CaptureSharedState& shared = ombrel::capture_state();
    const auto hide = [&] {  // as the window's hiding does
        if (shared.FingerShown) ombrel::finger_hidden();
        ++hides;
    };

    shared.FingerShown = 1;
    EXPECT_EQ(ombrel::switch_shown_text(hide), 1);
    EXPECT_EQ(content().ShowsDetail, 1);
    EXPECT_EQ(display(), english_broken);
    EXPECT_EQ(shared.BreakLinesOnLayout, 0);

    shared.FingerShown = 1;
    EXPECT_EQ(ombrel::switch_shown_text(hide), 1);
    EXPECT_EQ(content().ShowsDetail, 0);
    EXPECT_EQ(display(), meaning_broken);
    EXPECT_EQ(shared.BreakLinesOnLayout, 0);
    EXPECT_EQ(hides, 2);

    // A look-up while the window stays open (drawn again) is laid out as it comes.
    shared.FingerShown = 1;
    ombrel::vcGetFingerFormExtentUsr("w", meaning);
    lay_out();
    EXPECT_EQ(display(), meaning);
    // Once hidden, the next layout breaks again.
    hide();
    lay_out();
    EXPECT_EQ(display(), meaning_broken);

    // Nothing to switch to: nothing happens.
    content().HasDetail = 0;
    EXPECT_EQ(ombrel::switch_shown_text(hide), 0);
    EXPECT_EQ(hides, 3);
    EXPECT_EQ(content().ShowsDetail, 0);
}

TEST_F(FingerLayout, WithoutAScreenCanvasNothingIsMeasured) {
    ombrel::vcGetFingerFormExtentUsr("word", "a meaning");
    lay_out();
    ombrel::set_screen_canvas(nullptr);
    ombrel::vcGetFingerFormExtentUsr("other", std::string(100, 'x'));
    lay_out(750);
    EXPECT_EQ(state().WindowWidth, 97);
    EXPECT_EQ(state().WindowLeft, 100);

    open_words({word_entry("book", 7, "buk", "n. book")});
    std::string word = "books";
    std::int32_t width = -5, height = -5;
    EXPECT_EQ(ombrel::vcGetFingerFormExtent2(dict_, word, width, height), -1);
    EXPECT_EQ(word, "");
    std::string chinese = kZhong;
    EXPECT_EQ(ombrel::vcGetCFingerFormExtent2(chinese, width, height), 0);
    EXPECT_EQ(chinese, "");
}

TEST_F(FingerLayout, UserDictionaryContent) {
    ombrel::FingerContent& c = content();
    c.Pronunciation = "[old]";
    c.HasDetail = c.ShowsDetail = 1;
    EXPECT_EQ(ombrel::vcGetFingerFormExtentUsr("hello", "a greeting"), 5);
    EXPECT_EQ(c.TitleLine, "hello");
    EXPECT_EQ(c.HeadWord, "hello");
    EXPECT_EQ(c.ShownText(), "a greeting");
    EXPECT_EQ(c.Pronunciation, "");
    EXPECT_EQ(c.HasDetail, 0);
    EXPECT_EQ(c.ShowsDetail, 0);
    EXPECT_EQ(c.IsEnglish, 1);
}

TEST_F(FingerLayout, SecondWindowForAnEnglishWord) {
    open_words({word_entry("book", 7, "buk", "n. book"), word_entry("sky", 9, "", "n. sky")});
    struct Case {
        std::string given, word, title, pronunciation;
        std::int32_t width, height;
    };
    const Case cases[] = {
        {"books", "book", "books->book", "[buk]", 11 * 8 + 35, 17 * 3 + 15},
        {"book", "book", "book", "[buk]", 40 + 10 + 39, 17 * 3 + 15},
        {"sky", "sky", "sky", "", 48 + 10 + 15, 17 * 2 + 10},  // "[]": no pronunciation line
    };
    const ombrel::SecondContent& second = ombrel::second_content();
    for (const Case& c : cases) {
        std::string word = c.given;
        std::int32_t width = 0, height = 0;
        EXPECT_EQ(ombrel::vcGetFingerFormExtent2(dict_, word, width, height),
                  static_cast<std::int32_t>(c.word.size()));
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(second.Word2, c.word);
        EXPECT_EQ(second.Title2, c.title);
        EXPECT_EQ(second.Pronunciation2, c.pronunciation);
        EXPECT_EQ(second.LineHeight2, 17);
        EXPECT_EQ(width, c.width) << c.given;
        EXPECT_EQ(height, c.height) << c.given;
    }
}

TEST_F(FingerLayout, SecondWindowForChineseTextPutsEachMeaningOnALine) {
    open_chinese({{kZhong, "middle; centre;China"}, {kZhong + kGuo + kRen, "a"}});
    const ombrel::SecondContent& second = ombrel::second_content();
    std::int32_t width = 0, height = 0;

    std::string text = kZhong;
    EXPECT_EQ(ombrel::vcGetCFingerFormExtent2(text, width, height), 2);
    EXPECT_EQ(text, kZhong);
    EXPECT_EQ(second.Title2, kZhong);
    EXPECT_EQ(second.Explanation2, "middle\r\ncentre\rChina");
    EXPECT_EQ(second.LineHeight2, 16);
    EXPECT_EQ(width, 48 + 10 + 15);
    EXPECT_EQ(height, 16 * 4 + 13);

    text = kZhong + kGuo + kRen;  // the key is wider than its one line
    EXPECT_EQ(ombrel::vcGetCFingerFormExtent2(text, width, height), 6);
    EXPECT_EQ(width, 48 + 15);
    EXPECT_EQ(height, 16 * 2 + 13);

    text = kGuo + kRen;
    EXPECT_EQ(ombrel::vcGetCFingerFormExtent2(text, width, height), 0);
    EXPECT_EQ(text, kGuo + kRen);
    EXPECT_EQ(second.Title2, kZhong + kGuo + kRen);
}

TEST_F(FingerLayout, LongEntriesAreHeldWholeAndCutForDisplayOnACharacter) {
    std::string meaning;
    for (int i = 0; i < 2500; ++i) meaning += kZhong;
    const std::string pron(98, 'e');
    open_words({word_entry("long", 3, pron, meaning)});

    std::string word = "long";
    ombrel::vcSearchFingerWord(dict_, word);
    EXPECT_EQ(content().Explanation, meaning);
    EXPECT_EQ(content().Pronunciation.size(), 100u);
    lay_out();
    EXPECT_LE(display().size(), ombrel::kFingerTextLimit);
    EXPECT_GT(display().size(), ombrel::kFingerTextLimit - 2);
    EXPECT_TRUE(platform::is_valid_gbk(display()));
    EXPECT_EQ(content().Explanation.compare(0, display().size(), display()), 0);
    EXPECT_EQ(state().WindowWidth, 100 * 8 + 10 + 39);

    std::int32_t width = 0, height = 0;
    word = "long";
    ombrel::vcGetFingerFormExtent2(dict_, word, width, height);
    const std::string& second = ombrel::second_content().Explanation2;
    EXPECT_LE(second.size(), ombrel::kSecondTextLimit);
    EXPECT_GT(second.size(), ombrel::kSecondTextLimit - 2);
    EXPECT_TRUE(platform::is_valid_gbk(second));
}

}  // namespace
