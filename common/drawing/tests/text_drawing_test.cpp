/*
 * Runs the drawing functions against a canvas that records its calls, then compares those calls
 * with the expected text, positions and styles. The long-text tests go through draw_long, which
 * fills a record, draws it and reduces the recording to a Drawn value of pieces, offsets and
 * height. With a fixed advance of 8 pixels per byte, limits can be given in bytes and line breaks
 * worked out by hand. The remaining tests call measuring, phonetic text and ruled lines directly
 * and inspect the recorded calls.
 */
#include "common/drawing/text_drawing.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/ui/recording_canvas.h"

using namespace brambix;
using platform::CanvasCall;
using platform::RecordingCanvas;

namespace {

// Each byte 8 pixels wide, lines 16 pixels tall.
constexpr int kAdvance = 8;
constexpr int kLine = 16;

// The pieces and their vertical offsets run in parallel, in drawing order; offsets count from the
// top of the first line.
struct Drawn {
    std::vector<std::string> texts;
    std::vector<int> ys;
    int height;
};

Drawn draw_long(std::string_view text, int limit_bytes) {
    RecordingCanvas canvas(kAdvance, kLine);
    DrawTextObj record;
    record.canvas = &canvas;
    // Comparing the data pointers shows that the returned view refers to the caller's own bytes,
    // not to a copy.
    EXPECT_EQ(vcInitDrawTextObj(record, text).data(), text.data());
    record.width_limit = limit_bytes * kAdvance;
    record.x = 5;
    // A start away from zero reveals a height or line position that forgets to allow for the
    // origin.
    record.y = 100;
    record.line_height = kLine;
    vcDrawLongText(record);
    Drawn drawn{{}, {}, record.height_used};
    for (const CanvasCall& call : canvas.calls) {
        // Measuring is recorded as well, so those calls have to be passed over.
        if (call.kind != CanvasCall::Kind::Text) continue;
        EXPECT_EQ(call.at.x, 5);
        drawn.texts.push_back(call.text);
        drawn.ys.push_back(call.at.y - 100);
    }
    return drawn;
}

using Lines = std::vector<std::string>;

// For the Chinese text at limit 9, nine bytes fit, but the tenth is the second half of a
// character. The break moves behind it, and the piece is 10 bytes, one over the limit. In "the
// quick brown fox", ten bytes fit and the break falls after the blank at index 9.
TEST(LongText, BreaksLinesAfterWordsAndBetweenCharacters) {
    // "一二三四五六" and "abcdefgh一"
    const std::string chinese = "\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9";
    // Ten bytes against a limit of 9: the final character is kept whole, so one piece takes the
    // entire text.
    const std::string tail = "abcdefgh\xD2\xBB";
    struct Case {
        std::string text;
        int limit;
        Lines lines;
        int height;
    } cases[] = {
        {"hello\r\nworld", 10, {"hello", "world"}, 2 * kLine},
        {"one\ntwo\rthree", 10, {"one", "two", "three"}, 3 * kLine},           // lone LF and CR end lines too
        {"the quick brown fox", 10, {"the quick ", "brown fox"}, 2 * kLine},
        {"it's well-known", 10, {"it's ", "well-known"}, 2 * kLine},           // apostrophes and hyphens hold words
        {"abcdefghijklmnop", 10, {"abcdefghij", "klmnop"}, 2 * kLine},         // a word longer than a line is cut
        {chinese, 10, {chinese.substr(0, 10), chinese.substr(10)}, 2 * kLine},
        {chinese, 9, {chinese.substr(0, 10), chinese.substr(10)}, 2 * kLine},  // a character is never split
        {tail, 9, {tail}, 2 * kLine},  // stopped after a broken line: one line more than it drew
        {"abc", 0, {"a", "b", "c"}, 3 * kLine},  // nothing fits: a character a line
        {"", 10, {}, kLine},
    };
    for (const Case& c : cases) {
        Drawn drawn = draw_long(c.text, c.limit);
        EXPECT_EQ(drawn.texts, c.lines) << c.text;
        EXPECT_EQ(drawn.height, c.height) << c.text;
        // None of these texts has a blank line, so piece i sits exactly i line heights down.
        for (std::size_t i = 0; i < drawn.ys.size(); ++i) EXPECT_EQ(drawn.ys[i], static_cast<int>(i) * kLine);
    }
}

TEST(LongText, EveryByteButTheLineBreaksIsDrawnOnceInOrder) {
    std::mt19937 generator(7);  // fixed, so a failure repeats
    // Mixes word bytes, a blank, both line break bytes and high bytes, which may come out
    // unpaired, so breaking also meets malformed double-byte text.
    const std::string alphabet = "ab -'\r\n\xB0\xA1\xC4";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Taking the remainder of the raw output gives the same texts with every standard library,
        // which the distribution classes do not promise.
        int length = static_cast<int>(generator() % 60);
        for (int i = 0; i < length; ++i) text += alphabet[generator() % alphabet.size()];
        // Limits run from 0 to 11 bytes, including those too narrow for a single character.
        int limit = static_cast<int>(generator() % 12);
        Drawn drawn = draw_long(text, limit);
        std::string joined, expected;
        for (const std::string& piece : drawn.texts) joined += piece;
        for (char c : text)
            if (c != '\r' && c != '\n') expected += c;
        // Joining the pieces catches a byte lost, repeated or moved at a break, wherever the
        // breaks fall.
        ASSERT_EQ(joined, expected) << "round " << round;
        // Even an empty text takes up one line.
        ASSERT_GE(drawn.height, kLine);
    }
}

// The empty line draws nothing but still moves down, so "b" lands at 32. Each CR LF counts as one
// break; taken as two, "b" would land at 64.
TEST(LongText, BlankLinesKeepTheirPlace) {
    Drawn drawn = draw_long("a\r\n\r\nb", 10);
    EXPECT_EQ(drawn.texts, (Lines{"a", "b"}));
    EXPECT_EQ(drawn.ys, (std::vector<int>{0, 2 * kLine}));
}

TEST(Measuring, NoTextMeasuresTheFullLineSample) {
    RecordingCanvas canvas(kAdvance, kLine);
    // A face set beforehand shows that measuring uses the canvas's current font.
    canvas.set_current_style({platform::Font{"SimSun", 12, false, false}, platform::kRed, {}});
    EXPECT_EQ(vcGetStringHeight(&canvas, std::nullopt), vcGetStringHeight(&canvas, "ABClp\xCE\xD2\xC3\xC7"));
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].text, kLineHeightSample);
    EXPECT_EQ(canvas.calls[0].style.font.face, "SimSun");
    EXPECT_EQ(vcGetTextWidth(&canvas, "abc"), 3 * kAdvance);
    // One Chinese character is two bytes, and this canvas measures by bytes.
    EXPECT_EQ(vcGetStringWidth(&canvas, "\xCE\xD2"), 2 * kAdvance);
    EXPECT_EQ(vcGetTextWidth(nullptr, "abc"), 0);
    EXPECT_EQ(vcGetStringHeight(nullptr, std::nullopt), 0);
}

TEST(PhoneticText, DrawsInTheBoldPhoneticFaceInTheCurrentColour) {
    RecordingCanvas canvas;
    // Face, size and both font flags differ from the phonetic font, so a field carried over by
    // mistake would show; only the colour should carry over.
    canvas.set_current_style({platform::Font{"Arial", 10, false, true}, platform::kDarkGreen, {}});
    DrawPronStr(&canvas, "[\x39\x65]", 7, 9);
    ASSERT_EQ(canvas.calls.size(), 1u);
    const CanvasCall& call = canvas.calls[0];
    EXPECT_EQ(call.at, (platform::Point{7, 9}));
    EXPECT_EQ(call.text, "[9e]");
    EXPECT_EQ(call.style.font, (platform::Font{"pron", 0, true, false}));
    EXPECT_EQ(call.style.colour, platform::kDarkGreen);
    // The caller's own style is left as it was.
    EXPECT_EQ(canvas.current_style().font.face, "Arial");
}

TEST(RuledBackground, LinesAtEveryStepUpToTheBottom) {
    // The bottom itself is included: 100 gets a line at step 20, while 99 stops at 80. A step of 0
    // or less would never get past the bottom, so it draws nothing.
    struct Case {
        int bottom, step;
        std::vector<int> ys;
    } cases[] = {{100, 20, {20, 40, 60, 80, 100}}, {99, 20, {20, 40, 60, 80}}, {10, 20, {}}, {100, 0, {}},
                 {100, -5, {}}};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        vcDrawLineBackground(&canvas, 300, c.bottom, c.step, platform::kGrey);
        std::vector<int> ys;
        for (const CanvasCall& call : canvas.calls) {
            EXPECT_EQ(call.kind, CanvasCall::Kind::Line);
            EXPECT_EQ(call.at.x, 0);
            EXPECT_EQ(call.to.x, 300);
            EXPECT_EQ(call.at.y, call.to.y);
            EXPECT_EQ(call.pen_width, 1);
            EXPECT_EQ(call.colour, platform::kGrey);
            ys.push_back(call.at.y);
        }
        EXPECT_EQ(ys, c.ys) << c.bottom << "/" << c.step;
    }
}

}  // namespace
