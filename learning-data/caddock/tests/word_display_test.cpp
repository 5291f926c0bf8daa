// The word display on a recording canvas: rows with their rule line, grades in
// red, the pronunciation face, browse and game boxes, the spelling check, the
// print-face codes, the letter games and sample text.
#include "learning-data/caddock/display/word_display.h"

#include <gtest/gtest.h>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "platform/ui/recording_canvas.h"
#include "platform/ui/recording_window.h"

namespace caddock {
namespace {

using platform::CanvasCall;
using Kind = platform::CanvasCall::Kind;

// 猫 and the Chinese separators, GBK.
constexpr std::string_view kCat = "\xC3\xA8";
constexpr std::string_view kComma = "\xA3\xAC";  // ，

// Fixture with one recording canvas and helpers for building a library and checking the rule line.
// The display flags are global to the library, so they are reset on both sides of a test.
class WordDisplayTest : public testing::LearnerFolderTest {
protected:
    void SetUp() override {
        LearnerFolderTest::SetUp();
        vcSetUpperCaseFlag(0);
        vcSetBsrUprFlag(0);
        vcShowGrade(0);
        // A known plain style, so that a change of font or colour made by a display routine shows
        // up in the recorded call.
        canvas.set_current_style({{"Arial", 12, false, false}, platform::kBlack, std::nullopt});
    }
    void TearDown() override {
        vcSetUpperCaseFlag(0);
        vcSetBsrUprFlag(0);
        vcShowGrade(0);
        LearnerFolderTest::TearDown();
    }
    // Opens a library and returns the offset of each record's '$'.
    std::vector<int> open_library(const std::vector<std::string>& records) {
        // The leading '$' opens the first record, and the '$' after a record both closes it and
        // opens the next.
        std::string bytes = "$";
        std::vector<int> offsets;
        for (const std::string& record : records) {
            // The last byte written so far is the '$' in front of this record, hence size - 1.
            // With a first record of 12 bytes the offsets are 0 and 13.
            offsets.push_back(static_cast<int>(bytes.size()) - 1);
            bytes += record + "$";
        }
        write(books + "/t.lib", bytes);
        // EXPECT and not ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns one.
        EXPECT_GT(vcOpenBookLib("t"), 0);
        return offsets;
    }
    // Leaves out the measurements, so tests can count visible marks without fixing how often a
    // routine measures.
    std::vector<CanvasCall> drawn() const {
        std::vector<CanvasCall> calls;
        for (const CanvasCall& call : canvas.calls)
            if (call.kind != Kind::Measure) calls.push_back(call);
        return calls;
    }
    // The rule runs from x 0 to 600 at y 22 wherever the row's text is placed, so its position is
    // fixed here.
    static void expect_rule(const CanvasCall& call, platform::Colour colour = platform::kGrey) {
        EXPECT_EQ(call.kind, Kind::Line);
        EXPECT_EQ(call.at, (platform::Point{0, 22}));
        EXPECT_EQ(call.to, (platform::Point{600, 22}));
        EXPECT_EQ(call.colour, colour);
        EXPECT_EQ(call.pen_width, 1);
    }

    platform::RecordingCanvas canvas;
};

TEST_F(WordDisplayTest, WordRowDrawsTheWordThenTheRuleAndCapitalsWhenAsked) {
    auto at = open_library({"cat[k1t]n." + std::string(kCat), std::string("fish") + std::string(kCat) + "[fi9]n."});
    vcDispWord(at[0], canvas, 5, 3);
    auto calls = drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "cat");
    EXPECT_EQ(calls[0].at, (platform::Point{5, 3}));
    EXPECT_EQ(calls[0].style, canvas.current_style());
    expect_rule(calls[1]);

    canvas.calls.clear();
    // -1 is used on purpose: any nonzero value has to switch capitals on.
    vcSetUpperCaseFlag(-1);
    vcDispWord(at[1], canvas, 0, 0);  // trailing Chinese bytes before '[' dropped
    EXPECT_EQ(drawn()[0].text, "FISH");

    // A word of Chinese characters is drawn whole.
    vcSetUpperCaseFlag(0);
    // Writes t.lib again and reopens it, so the offsets in `at` no longer apply from here on.
    const auto chinese = open_library({std::string(kCat) + "[]n.cat"});
    canvas.calls.clear();
    vcDispWord(chinese[0], canvas, 0, 0);
    EXPECT_EQ(drawn()[0].text, kCat);

    canvas.calls.clear();
    // A negative offset means an empty row: no text, but the rule is still drawn, so a list keeps
    // its lines.
    vcDispWord(-1, canvas, 5, 3);
    ASSERT_EQ(drawn().size(), 1u);
    expect_rule(drawn()[0]);
}

TEST_F(WordDisplayTest, WordRowTakesLongWordsWithoutTheShortCut) {
    std::string word = "internationalisations-of-thirty";  // 31 bytes, '[' past 30
    // The word fills offsets 1 to 31 after the '$', which puts '[' at 32. The whole word must
    // still be found and drawn.
    auto at = open_library({word + "[x]n."});
    vcDispWord(at[0], canvas, 0, 0);
    EXPECT_EQ(drawn()[0].text, word);
}

TEST_F(WordDisplayTest, PronunciationRowInTheBoldPronFace) {
    auto at = open_library({"cat[k1t]n.", "a[]art.", "nothing here"});
    vcDispPronun(at[0], canvas, 7, 2);
    auto calls = drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "[k1t]");
    EXPECT_EQ(calls[0].at, (platform::Point{7, 2}));
    // The face is switched to bold "pron" whatever the canvas had selected; the brackets are drawn
    // as part of the text.
    EXPECT_EQ(calls[0].style.font, (platform::Font{"pron", 0, true, false}));
    expect_rule(calls[1]);

    canvas.calls.clear();
    vcDispPronun(at[1], canvas, 7, 2);  // "[]": the line, no text
    ASSERT_EQ(drawn().size(), 1u);
    expect_rule(drawn()[0]);

    canvas.calls.clear();
    vcDispPronun(at[2], canvas, 7, 2);  // no '[' at all: not even the line
    // Looks at the raw calls rather than drawn(), so even a measurement would fail here.
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(WordDisplayTest, ExplanationRowShowsTheGradeInRedOnlyWhileTheFlagIsSet) {
    std::string mean = "n." + std::string(kCat);
    auto at = open_library({"cat[k1t]{12}" + mean, "dog[d4g]~{07}" + mean + "~a comment", "x[]" + mean});
    // Grade and explanation together are 8 bytes, and both graded records have the same length, so
    // one width serves for both.
    const int width = static_cast<int>(("{12}" + mean).size()) * platform::RecordingCanvas::kDefaultAdvance;

    struct Case {
        int record;
        int flag;
        std::vector<std::string> texts;  // in order: the text, then the grade in red
    };
    // With the flag set the text starts after '{', and the grade is drawn again in red at the same
    // point, covering its black copy. "{07}" also loses its leading zero. In record 1 the '~'
    // before the grade is skipped and the comment after the second '~' is cut off. Record 2 has no
    // grade, so the flag changes nothing.
    const Case cases[] = {
        {0, -1, {"12}" + mean, "12}"}},
        {1, 1, {"7}" + mean, "7}"}},
        {0, 0, {mean}},
        {1, 0, {mean}},
        {2, 1, {mean}},
    };
    for (const Case& c : cases) {
        // Folds record and flag into one number for the failure message: record 1 with flag 1
        // shows as 11.
        SCOPED_TRACE(c.record * 10 + c.flag);
        canvas.calls.clear();
        vcShowGrade(c.flag);
        int returned = vcDispExplain(at[c.record], canvas, 4, 1);
        auto calls = drawn();
        // One call more than the texts, for the rule that closes the row.
        ASSERT_EQ(calls.size(), c.texts.size() + 1);
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(calls[i].text, c.texts[i]);
            EXPECT_EQ(calls[i].at, (platform::Point{4, 1}));
            EXPECT_EQ(calls[i].style.colour, i == 1 ? platform::kRed : platform::kBlack);
        }
        expect_rule(calls.back());
        // Record 2 has no grade, so the shared width does not apply to it.
        if (c.record != 2) {
            EXPECT_EQ(returned, width);  // the grade counts, shown or not
        }
    }
    canvas.calls.clear();
    EXPECT_EQ(vcDispExplain(-1, canvas, 0, 0), 0);
    ASSERT_EQ(drawn().size(), 1u);
    expect_rule(drawn()[0]);
}

TEST_F(WordDisplayTest, UnderLineInTheGivenColour) {
    vcDrawUnderLine(canvas, platform::kRed);
    ASSERT_EQ(canvas.calls.size(), 1u);
    expect_rule(canvas.calls[0], platform::kRed);
}

TEST_F(WordDisplayTest, BrowseWordReportsItsBoxAndMarksOneLetterInGreen) {
    auto at = open_library({"cat[k1t]{03}n." + std::string(kCat) + "~note"});
    int width = 0, height = 0;
    vcSetBsrUprFlag(1);
    // The last argument is the zero-based index of the letter to mark. Index 1 is the A, redrawn
    // in green over the word at 10 + 1 * 8 = 18.
    vcDispBrowseWord(at[0], canvas, 10, 20, width, height, 1);
    auto calls = drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "CAT");
    EXPECT_EQ(calls[1].text, "A");
    EXPECT_EQ(calls[1].at, (platform::Point{18, 20}));
    EXPECT_EQ(calls[1].style.colour, platform::kGreen);
    // The box is larger than the text: 24 + 40 = 64 wide and 16 + 13 = 29 high. It is a size and
    // does not include the position (10, 20).
    EXPECT_EQ(width, 3 * 8 + 40);
    EXPECT_EQ(height, 16 + 13);

    canvas.calls.clear();
    // The letters of CAT have indexes 0 to 2, so 3 is the first one that must be ignored.
    vcDispBrowseWord(at[0], canvas, 10, 20, width, height, 3);  // past the word: no green letter
    EXPECT_EQ(drawn().size(), 1u);

    canvas.calls.clear();
    vcDispBrowsePron(at[0], canvas, 1, 2);
    vcDispBrowseMean(at[0], canvas, 1, 30);
    // The pronunciation goes through the print-face codes: '[' becomes "/ ", 1 becomes B and ']'
    // becomes '/'. The meaning loses its grade in front and its comment behind.
    EXPECT_EQ(canvas.drawn_texts(), (std::vector<std::string>{"/ kBt/", "n." + std::string(kCat)}));
}

TEST_F(WordDisplayTest, BrowsePronunciationDrawsAnEmptyPairConvertedAndNothingWithoutOne) {
    auto at = open_library({"a[]art.", "nothing"});
    vcDispBrowsePron(at[0], canvas, 0, 0);
    vcDispBrowsePron(at[1], canvas, 0, 0);
    // Two calls but one text: the empty pair still gives its converted brackets, the record
    // without brackets gives nothing.
    EXPECT_EQ(canvas.drawn_texts(), (std::vector<std::string>{"/ /"}));
}

// The parts of a text call that the letter tests compare; font and layout are left out.
struct Stroke {
    std::string text;
    platform::Point at;
    platform::Colour colour;
};

std::vector<Stroke> strokes_of(const platform::RecordingCanvas& canvas) {
    std::vector<Stroke> strokes;
    for (const CanvasCall& call : canvas.calls)
        if (call.kind == Kind::Text) strokes.push_back({call.text, call.at, call.style.colour});
    return strokes;
}

TEST_F(WordDisplayTest, ContrastMarksDifferencesInDarkGreenAndRed) {
    using platform::kBlack;
    using platform::kDarkGreen;
    using platform::kRed;
    // The correct word goes on the row at y 12 and the answer at y 34, one stroke per letter from
    // x 20 in steps of 8. Where they differ, the correct letter turns dark green and the typed one
    // red.
    vcContrast(canvas, "cat", "cut");
    auto s = strokes_of(canvas);
    ASSERT_EQ(s.size(), 6u);
    const Stroke expected[] = {
        {"c", {20, 12}, kBlack}, {"a", {28, 12}, kDarkGreen}, {"t", {36, 12}, kBlack},
        {"c", {20, 34}, kBlack}, {"u", {28, 34}, kRed},       {"t", {36, 34}, kBlack},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s[i].text, expected[i].text) << i;
        EXPECT_EQ(s[i].at, expected[i].at) << i;
        EXPECT_EQ(s[i].colour, expected[i].colour) << i;
    }

    canvas.calls.clear();
    // Three pairs are drawn as before, then the surplus goes out as a single stroke, which makes
    // 7. It starts at 20 + 3 * 8 = 44.
    vcContrast(canvas, "cat", "cats!");  // the extra letters follow in red
    s = strokes_of(canvas);
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s.back().text, "s!");
    EXPECT_EQ(s.back().at, (platform::Point{44, 34}));
    EXPECT_EQ(s.back().colour, kRed);

    canvas.calls.clear();
    vcContrast(canvas, "cat", "c");  // a short answer is padded with '?'
    s = strokes_of(canvas);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[4].text, "?");
    EXPECT_EQ(s[5].colour, kRed);

    canvas.calls.clear();
    // An answer this long is replaced by a message, which then takes the same path as an answer:
    // two letters beside "no" and the rest as one surplus stroke.
    vcContrast(canvas, "no", std::string(99, 'x'));
    s = strokes_of(canvas);
    ASSERT_EQ(s.size(), 5u);  // n o, then T o and "o long." of "Too long."
    EXPECT_EQ(s[2].text + s[3].text + s[4].text, "Too long.");
}

TEST(PronConvert, MapsEveryCodeToThePrintFaceAndGrowsByOneForEachOpeningBracket) {
    struct Case {
        std::string in, out;
    };
    // The first row runs through every code once. '[' alone turns into two characters, so "[a][b]"
    // grows from 6 bytes to 8 while the other codes keep the length. Letters and other signs pass
    // through unchanged.
    const Case cases[] = {
        {"'/0123456789[]", "5ZRBEQWTFVNA/ /"},
        {"[2'b1nd2n]", "/ E5bBndEn/"},
        {"[a][b]", "/ a// b/"},
        {"plain, text:(x)", "plain, text:(x)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Works on a copy, because the conversion rewrites its argument in place.
        std::string text = c.in;
        // The result counts the closing zero byte: the second row has 11 bytes of output and
        // answers 12.
        EXPECT_EQ(PronConvert(text), static_cast<int>(c.out.size()) + 1) << c.in;
        EXPECT_EQ(text, c.out);
    }
}

TEST_F(WordDisplayTest, MatchGameWordOnOneLineOrWrapped) {
    auto at = open_library({"cat[k1t]n.", "ice cream[a]n."});
    // The position (99, 99) must not appear in the result: the rectangle starts at (0, 0), and its
    // far edges are width - 1 and height - 1.
    vcDispMatchGameWord(at[0], canvas, 99, 99, 60, 40, 1);
    ASSERT_EQ(canvas.drawn_texts(), std::vector<std::string>{"CAT"});
    // drawn() returns by value, so the list is kept in a variable; a reference into the temporary
    // would dangle after this statement.
    const auto word_calls = drawn();
    const CanvasCall& one = word_calls[0];
    EXPECT_EQ(one.rect, (platform::Rect{0, 0, 59, 39}));
    EXPECT_TRUE(one.layout & platform::kTextSingleLine);
    EXPECT_TRUE(one.layout & platform::kTextCentre);

    canvas.calls.clear();
    vcDispMatchGameWord(at[1], canvas, 0, 0, 60, 40, 0);  // 72 px >= 58: wrapped
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_TRUE(drawn()[0].layout & platform::kTextWordBreak);
    EXPECT_EQ(drawn()[0].lines, (std::vector<std::string>{"ice", "cream"}));

    canvas.calls.clear();
    // Unlike a word row, a game box without a record draws nothing, not even a rule.
    vcDispMatchGameWord(-1, canvas, 0, 0, 60, 40, 0);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(WordDisplayTest, MatchGameExplanationCutsAChineseOneAtItsFirstMeaning) {
    // Holds both kinds of separator, the two-byte Chinese comma and an ASCII semicolon. The cut
    // must come at the first of them.
    std::string chinese = std::string(kCat) + std::string(kComma) + std::string(kCat) + ";" + std::string(kCat);
    auto at = open_library({"a[]{05}" + chinese, "b[]to go, to leave", "c[]," + std::string(kCat) + ",x"});
    struct Case {
        int record, flag;
        std::string shown;
    };
    // With the flag set, record 0 stops before the Chinese comma, and in record 2 the leading
    // comma is passed over and the cut falls at the second one. With the flag clear the text stays
    // whole, but the grade "{05}" is still left out.
    const Case cases[] = {
        {0, 1, std::string(kCat)},
        {0, 0, chinese},
        {1, 1, "to go, to leave"},                     // no Chinese: whole
        {2, 1, "," + std::string(kCat)},               // a separator at the very start does not count
    };
    for (const Case& c : cases) {
        canvas.calls.clear();
        vcDispMatchGameExplain(at[c.record], canvas, 0, 0, 200, 50, c.flag);
        ASSERT_EQ(drawn().size(), 1u);
        EXPECT_EQ(drawn()[0].text, c.shown) << c.record;
        // The text is inset by 10 from the left and 12 from the top, while the right and bottom
        // edges stay at 200 - 1 and 50 - 1.
        EXPECT_EQ(drawn()[0].rect, (platform::Rect{10, 12, 199, 49}));
        EXPECT_EQ(drawn()[0].layout, platform::kTextWordBreak | platform::kTextVerticalCentre);
    }
}

TEST_F(WordDisplayTest, CommentBlanksItsMarksAndDropsBackslashes) {
    auto at = open_library({"cat[k1t]~n." + std::string(kCat) + "*see\\=dog\\x~ok", "dog[d4g]n.", "[]"});
    vcDispComment(at[0], canvas, 2, 3, 300, 100);
    ASSERT_EQ(drawn().size(), 1u);
    // The '~' right before the explanation does not begin the comment; the '*' after it does. From
    // there '=' and '~' become blanks and the backslashes vanish, so what followed them closes up:
    // "dog\x" turns into "dogx".
    EXPECT_EQ(drawn()[0].text, "see dogx ok");
    // Far edges are position plus size minus one: 2 + 300 - 1 = 301 and 3 + 100 - 1 = 102.
    EXPECT_EQ(drawn()[0].rect, (platform::Rect{2, 3, 301, 102}));
    canvas.calls.clear();
    vcDispComment(at[1], canvas, 0, 0, 10, 10);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(ExtractLetters, BlanksOneLetterOfTheLowerCasedWord) {
    // Repeated because the blanked letter may differ from call to call; the checks work from
    // wherever the blank is found.
    for (int round = 0; round < 20; ++round) {
        std::string out;
        int letter = vcExtractLetters("Ab-C", out);
        ASSERT_EQ(out.size(), 4u);
        std::size_t blank = out.find(' ');
        ASSERT_NE(blank, std::string::npos);
        // The letter comes back in its original case although the word is lower-cased. A blank at
        // 0 gives 'A' with " b-c".
        EXPECT_EQ(letter, "Ab-C"[blank]);
        std::string expected = "ab-c";
        expected[blank] = ' ';
        EXPECT_EQ(out, expected);
    }
    std::string out;
    // Without a letter to take, the answer is 0 and the text is passed on unchanged.
    EXPECT_EQ(vcExtractLetters("12-3", out), 0);
    EXPECT_EQ(out, "12-3");
}

TEST(ExtractedWord, GapsShowTheLetterInRedOrAnUnderscore) {
    platform::RecordingCanvas canvas;
    EXPECT_EQ(vcDispExtractedWord(canvas, "a b", 'x'), 8);
    auto s = strokes_of(canvas);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].text, "x");
    // An 8-pixel letter in a 26-pixel cell leaves (26 - 8) / 2 = 9 on each side.
    EXPECT_EQ(s[1].at, (platform::Point{8 + 9, 0}));  // centred in a 26-pixel cell
    EXPECT_EQ(s[1].colour, platform::kRed);
    // The gap moves the next letter on by 27 pixels, so the b stands at 35 and not at 16.
    EXPECT_EQ(s[2].at, (platform::Point{8 + 27, 0}));

    canvas.calls.clear();
    // Letter 0 means the gap has not been filled, so an underscore holds its place.
    vcDispExtractedWord(canvas, " ", 0);
    EXPECT_EQ(strokes_of(canvas)[0].text, "_");

    canvas.calls.clear();
    vcDrawCharacter(canvas, 40, 'q');
    ASSERT_EQ(canvas.calls.back().kind, Kind::Text);
    // The same inset of 9 as inside a word, here from x 40.
    EXPECT_EQ(canvas.calls.back().at, (platform::Point{49, 0}));
    EXPECT_EQ(canvas.calls.back().style.colour, platform::kRed);
    EXPECT_EQ(canvas.calls.back().style.background, platform::kLightYellow);
}

TEST(Sample, LinesBreakAtLineEndsAndBeforeWordsThatDoNotFit) {
    platform::RecordingCanvas canvas;  // 8 px a byte
    // Mixes the three line endings \r\n, \n and \r; each must end one line, and the pair must not
    // count twice.
    std::string text = "one two three\r\nfour\n\nextraordinarily\r" + std::string(kCat) + std::string(kCat) + "xx";
    int bottom = vcDispSample(canvas, text, static_cast<int>(text.size()), 64, 10);
    std::vector<std::string> lines;
    std::vector<int> ys;
    for (const CanvasCall& call : canvas.calls)
        if (call.kind == Kind::Text) {
            lines.push_back(call.text);
            ys.push_back(call.at.y);
        }
    // "one two three" is 104 px: cut before "three"; the long word stands cut where it must.
    EXPECT_EQ(lines, (std::vector<std::string>{"one two ", "three", "four", "extraord", "inarily",
                                               std::string(kCat) + std::string(kCat) + "xx"}));
    // The first line stands 3 pixels below the given top of 10.
    EXPECT_EQ(ys.front(), 13);
    // Seven lines of 18 pixels, the empty one among them: 13 + 126 = 139.
    EXPECT_EQ(bottom, 13 + 7 * 18);  // the empty line counts

    canvas.calls.clear();
    EXPECT_EQ(vcDispSample(canvas, text, 3, 64, 0), 3 + 18);  // only the first `length` bytes
    EXPECT_EQ(canvas.drawn_texts(), std::vector<std::string>{"one"});
}

TEST(Sample, WindowGoesUnderTheOneAboveWithinTheRightLimit) {
    platform::RecordingWindow above("above", {100, 50, 400, 200});
    platform::RecordingWindow sample("sample", {0, 0, 250, 80});
    // The sample takes the left edge of the window above and begins 4 pixels before its bottom,
    // 200 - 4 = 196. Its own size of 250 by 80 is kept.
    vcAdjustSampleForm(&sample, &above, 1000);
    EXPECT_EQ(sample.frame(), (platform::Rect{100, 196, 350, 276}));
    // At x 100 the right edge would be 350, past the limit of 300, so the window moves left to 300
    // - 250 = 50.
    vcAdjustSampleForm(&sample, &above, 300);
    EXPECT_EQ(sample.frame(), (platform::Rect{50, 196, 300, 276}));
    vcAdjustSampleForm(nullptr, &above, 300);  // no window: nothing
}

TEST_F(WordDisplayTest, CardRowsComeFromTheCardLibrary) {
    // card.lib offsets point at the word itself.
    std::string library = "$apple[1pl]{02}n." + std::string(kCat) + "{11}x$";
    write(learner + "/card.lib", library);
    ASSERT_EQ(vcOpenCardLib(), 0);
    vcSetUpperCaseFlag(1);
    // Offset 1 is the 'a' itself; the book library routines would be given the 0 of the '$' before
    // it.
    vcDispWordOnCard(1, canvas, 10, 20, 100, 50);
    vcDispPronunOnCard(1, canvas, 0, 0);
    vcDispExplainOnCard(1, canvas, 10, 20, 100, 50);
    // Closed before the assertions, because a failing ASSERT leaves the test at once and the
    // fixture's TearDown does not close the card library.
    vcCloseCardLib();
    auto calls = drawn();
    // Exactly one text for each of the three calls: cards have no rule line.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "APPLE");
    EXPECT_EQ(calls[0].rect, (platform::Rect{10, 20, 109, 69}));
    EXPECT_TRUE(calls[0].layout & platform::kTextSingleLine);
    EXPECT_EQ(calls[1].text, "[1pl]");
    EXPECT_EQ(calls[1].style.font.face, "pron");
    EXPECT_EQ(calls[2].text, "n. " + std::string(kCat) + "x");  // grades left out, a blank before Chinese
}

}  // namespace
}  // namespace caddock
