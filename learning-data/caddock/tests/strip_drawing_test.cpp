/*
 * Checks the strip's colour pairs, its text drawing and its small window helpers against recording
 * canvases and windows, which keep a list of calls that the tests then compare. strip_canvas hands
 * out a canvas with the strip's style already selected, and the drawing routines are expected to
 * use that style without setting their own. They return their box through the `right` and `bottom`
 * references, so a test checks both the recorded calls and these two numbers. The expected sizes
 * follow from the canvas's fixed advance per byte and fixed line height.
 */
#include "learning-data/caddock/strip/strip_drawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/ui/recording_canvas.h"
#include "platform/ui/recording_window.h"

using namespace caddock;
using platform::CanvasCall;
using platform::RecordingCanvas;

namespace {

using Kind = CanvasCall::Kind;

// The style the strip selects before drawing: the routines must use it as it is.
platform::TextStyle strip_style() {
    platform::TextStyle style;
    style.font = {"pron", 12, true, false};
    style.colour = 0x00C00000;
    style.background = 0x00C0FFC0;
    return style;
}

RecordingCanvas strip_canvas() {
    RecordingCanvas canvas;  // 8 pixels a byte, 16 a line
    canvas.set_current_style(strip_style());
    return canvas;
}

// Reduces the record to the order of calls, for tests where measuring before or after drawing
// matters but text and position do not.
std::vector<Kind> kinds(const RecordingCanvas& canvas) {
    std::vector<Kind> result;
    for (const CanvasCall& call : canvas.calls) result.push_back(call.kind);
    return result;
}

}  // namespace

TEST(StripColours, PairsAndSystemColours) {
    struct Case {
        int index;
        platform::Colour background, text;
    };
    const Case cases[] = {
        {0, 0x00C0FFC0, 0x00C00000},  {4, 0x00E0FFFF, 0x000080FF},  {13, 0x00FFFFC0, 0x000080FF},
        {16, 0x00FF0000, 0x00FFFFFF}, {20, 0x80000001, 0x00FFFFFF}, {22, 0x8000000F, 0x00000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vcGetFingerBackColor(c.index), c.background) << c.index;
        EXPECT_EQ(vcGetFingerForeColor(c.index), c.text) << c.index;
    }
    // Pairs 20 and 22 have 0x80 in the top byte, which marks a system colour number instead of a
    // literal colour. The lookup must pass that byte on unchanged.
    EXPECT_TRUE(platform::is_system_colour(vcGetFingerBackColor(20)));
    EXPECT_TRUE(platform::is_system_colour(vcGetFingerBackColor(22)));
}

TEST(StripColours, IndexOutsideTheTableGivesTheFirstPair) {
    // kStripColourPairs is itself the first index past the end. The two extreme values catch a
    // range check that does arithmetic on the index before comparing it.
    for (int index : {-1, kStripColourPairs, 1000, INT_MIN, INT_MAX}) {
        EXPECT_EQ(vcGetFingerBackColor(index), vcGetFingerBackColor(0)) << index;
        EXPECT_EQ(vcGetFingerForeColor(index), vcGetFingerForeColor(0)) << index;
    }
}

TEST(StripDrawing, WordPronAndExplainDrawInTheCurrentStyleAndReportTheirBox) {
    const std::string explain = "n. \xC6\xBB\xB9\xFB";  // n. 苹果
    struct Case {
        const char* name;
        // Gives the three routines one signature; the explanation's extra flag is filled in by its
        // lambda, where -1 must count as "draw".
        std::function<int(RecordingCanvas&, int&, int&)> call;
        std::string text;
        std::vector<Kind> order;  // where it matters: the word measures first, the pronunciation draws first
    };
    const Case cases[] = {
        {"word", [](RecordingCanvas& c, int& r, int& b) { return vcDispOrvendaWord("apple", c, 30, 5, r, b); },
         "apple", {Kind::Measure, Kind::Text}},
        {"pron", [](RecordingCanvas& c, int& r, int& b) { return vcDispOrvendaPron("'\xE6pl", c, 30, 5, r, b); },
         "'\xE6pl", {Kind::Text, Kind::Measure}},
        {"explain",
         [&](RecordingCanvas& c, int& r, int& b) { return vcDispOrvendaExplain(explain, c, 30, 5, r, b, -1); },
         explain, {}},
    };
    for (const Case& c : cases) {
        // A new canvas for each case, so that the recorded calls belong to one routine.
        RecordingCanvas canvas = strip_canvas();
        int right = 0, bottom = 0;
        EXPECT_EQ(c.call(canvas, right, bottom), 1) << c.name;
        // For "apple" at (30, 5) this is 30 + 5 * 8 = 70, and the bottom is 5 + 16 = 21.
        EXPECT_EQ(right, 30 + canvas.width_of(c.text)) << c.name;
        EXPECT_EQ(bottom, 5 + canvas.line_height()) << c.name;
        ASSERT_EQ(canvas.drawn_texts(), std::vector<std::string>{c.text}) << c.name;
        for (const CanvasCall& call : canvas.calls) {
            if (call.kind == Kind::Text) {
                EXPECT_EQ(call.at, (platform::Point{30, 5})) << c.name;
                EXPECT_EQ(call.style, strip_style()) << c.name;
            } else {
                // A measurement depends on the font alone, so colours are not compared here.
                EXPECT_EQ(call.style.font, strip_style().font) << c.name;
            }
        }
        // An empty order means the sequence is left open, as for the explanation.
        if (!c.order.empty()) {
            EXPECT_EQ(kinds(canvas), c.order) << c.name;
        }
    }
}

TEST(StripDrawing, ExplainWithoutTheFlagMeasuresOnlyAndGivesTheSameBox) {
    const std::string explain = "v. \xB3\xD4";  // v. 吃
    RecordingCanvas measuring = strip_canvas(), drawing = strip_canvas();
    int right0 = 0, bottom0 = 0, right1 = 0, bottom1 = 0;
    vcDispOrvendaExplain(explain, measuring, 100, 40, right0, bottom0, 0);
    vcDispOrvendaExplain(explain, drawing, 100, 40, right1, bottom1, 1);
    EXPECT_TRUE(measuring.drawn_texts().empty());
    // With flag 0 the text is measured once and nothing is drawn, so a caller can learn the box
    // before painting.
    EXPECT_EQ(kinds(measuring), std::vector<Kind>{Kind::Measure});
    EXPECT_EQ(drawing.drawn_texts(), std::vector<std::string>{explain});
    EXPECT_EQ(right0, right1);
    EXPECT_EQ(bottom0, bottom1);
    // Five bytes at 8 pixels: 100 + 40 = 140. The Chinese character counts as two bytes.
    EXPECT_EQ(right0, 100 + measuring.width_of(explain));
}

TEST(StripDrawing, BoxFarOffTheScreenDoesNotOverflow) {
    RecordingCanvas canvas = strip_canvas();
    int right = 0, bottom = 0;
    // Adding 40 pixels to INT_MAX - 3, or a line height to INT_MAX, would overflow a signed int,
    // which is undefined behaviour. Both edges must stop at INT_MAX instead.
    vcDispOrvendaWord("apple", canvas, INT_MAX - 3, INT_MAX, right, bottom);
    EXPECT_EQ(right, INT_MAX);
    EXPECT_EQ(bottom, INT_MAX);
}

TEST(StripDrawing, BarHeightAndTitle) {
    RecordingCanvas canvas = strip_canvas();
    // One line of 16 plus 6 makes 22. The height is taken by measuring a sample that mixes
    // capitals, a descender and Chinese.
    EXPECT_EQ(vcGetOrvendaBarHeight(canvas), canvas.line_height() + 6);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].text, "ABClp\xCE\xD2\xC3\xC7");  // ABClp我们
    EXPECT_EQ(canvas.calls[0].style.font, strip_style().font);

    // Emptied so that calls[0] below is the title and not the measurement for the bar.
    canvas.calls.clear();
    int right = 0, bottom = 0;
    vcDrawOrvendaTitle(canvas, 200, 50, right, bottom);
    EXPECT_EQ(canvas.drawn_texts(), std::vector<std::string>{"Orvenda"});
    EXPECT_EQ(canvas.calls[0].at, (platform::Point{200, 50}));
    // The title's box, from its own corner: not moved by (200, 50).
    EXPECT_EQ(right, canvas.width_of("Orvenda") + 15);
    // Seven bytes give 56 + 15 = 71 for the right edge, and the bottom is 16 + 8 = 24.
    EXPECT_EQ(bottom, canvas.line_height() + 8);
}

TEST(StripWindowHelpers, TopMostTextAndLength) {
    // Starts 800 by 40 away from the corner, so the position and both sizes must change to reach
    // the expected frame.
    platform::RecordingWindow strip("strip", {300, 600, 1100, 640});
    EXPECT_EQ(vcSetTopMostWnd(strip), 1);
    EXPECT_TRUE(strip.topmost);
    EXPECT_EQ(strip.frame(), (platform::Rect{0, 0, 400, 100}));
    // Made topmost, moved and sized; never shown or raised, so not activated.
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"topmost on", "move 0 0", "resize 400 100"}));

    RecordingCanvas canvas = strip_canvas();
    EXPECT_EQ(vcDrawStrInCtrl(canvas, "ok", 3, 4), 1);
    EXPECT_EQ(canvas.calls.at(0).at, (platform::Point{3, 4}));
    EXPECT_EQ(canvas.calls.at(0).style, strip_style());

    EXPECT_EQ(vcStringLenInBytes(""), 0);
    // Bytes are counted, not characters: two characters of two bytes and one letter make 5.
    EXPECT_EQ(vcStringLenInBytes("\xCE\xD2\xC3\xC7s"), 5);  // 我们s
}
