/*
 * These tests check the colour helpers, the recording doubles, the progress bar and the event
 * pump. The doubles are mostly driven through their interfaces, as library code would drive them,
 * and then inspected through their own public fields. Most tests build their objects afresh, but
 * the event pump is process-wide, so its test has to start with none installed and removes its own
 * at the end.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/keys.h"
#include "platform/ui/list_sink.h"
#include "platform/ui/progress.h"
#include "platform/ui/recording_canvas.h"
#include "platform/ui/recording_window.h"

using namespace platform;
using Lines = std::vector<std::string>;

// Red sits in the lowest byte, so rgb(0x12, 0x34, 0x56) is 0x12 + 0x3400 + 0x560000 = 0x563412.
// Three different components make a swapped channel show up, which greys could not.
TEST(Colour, DesktopByteOrder) {
    EXPECT_EQ(kRed, 0x0000FFu);
    EXPECT_EQ(kGrey, 0x808080u);
    EXPECT_EQ(kLightYellow, 0xE0FFFFu);
    EXPECT_EQ(kDarkGreen, 0x008000u);
    EXPECT_EQ(rgb(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(red_of(0x563412u), 0x12);
    EXPECT_EQ(green_of(0x563412u), 0x34);
    EXPECT_EQ(blue_of(0x563412u), 0x56);
    EXPECT_TRUE(is_system_colour(0x8000000Fu));
    EXPECT_FALSE(is_system_colour(0x00FFFFFFu));
}

// A row as the review screens draw it: text, its width, then the separator line.
int draw_row(Canvas& canvas, std::string_view text) {
    canvas.draw_text({4, 2}, text, canvas.current_style());
    const int width = canvas.measure_text(text, canvas.current_style().font).width;
    canvas.draw_line({0, 22}, {600, 22}, kGrey, 1);
    return width;
}

TEST(RecordingCanvas, RecordsCallsInOrderAndMeasuresByBytes) {
    RecordingCanvas canvas;
    TextStyle pron;
    pron.font = {"pron", 0, true, false};
    pron.colour = kRed;
    canvas.set_current_style(pron);
    EXPECT_EQ(draw_row(canvas, "ab\xCE\xD2"), 4 * RecordingCanvas::kDefaultAdvance);  // ab我: one double-byte character

    // An ASSERT, because the indexing below needs all three entries. It also has to precede the
    // last measure_text, which records a fourth call.
    ASSERT_EQ(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[0].kind, CanvasCall::Kind::Text);
    EXPECT_EQ(canvas.calls[0].at, (Point{4, 2}));
    EXPECT_EQ(canvas.calls[0].style.font.face, "pron");
    EXPECT_EQ(canvas.calls[0].style.colour, kRed);
    EXPECT_EQ(canvas.calls[1].kind, CanvasCall::Kind::Measure);
    EXPECT_EQ(canvas.calls[2].kind, CanvasCall::Kind::Line);
    EXPECT_EQ(canvas.calls[2].to, (Point{600, 22}));
    EXPECT_EQ(canvas.calls[2].colour, kGrey);
    // Empty text has no width but still takes a full line height.
    EXPECT_EQ(canvas.measure_text("", {}).height, RecordingCanvas::kDefaultLineHeight);
}

TEST(RecordingCanvas, LaysOutTextInRectangles) {
    struct Case {
        const char* text;
        int width;
        unsigned layout;
        Lines lines;
    } cases[] = {
        {"one two three", 100, kTextWordBreak, {"one two", "three"}},  // 7 bytes = 56 px fit, 13 do not
        {"one two three", 200, kTextWordBreak, {"one two three"}},
        {"extraordinarily long", 40, kTextWordBreak, {"extraordinarily", "long"}},  // too wide: own line
        {"first\r\nsecond\nthird", 400, kTextWordBreak, {"first", "second", "third"}},
        {"first\r\nsecond", 400, kTextSingleLine | kTextCentre, {"firstsecond"}},
        {"no break here at all", 40, kTextLeft, {"no break here at all"}},
        {"", 100, kTextWordBreak, {""}},
    };
    // A new canvas for each case keeps its call at index 0.
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        // The right edge is exclusive, so 10 + c.width gives a rectangle exactly c.width wide. The
        // bottom edge does not limit the layout: the height returned is lines times 16, so three
        // lines give 48 and empty text, laid out as one empty line, gives 16.
        const int height = canvas.draw_text_in_rect({10, 12, 10 + c.width, 100}, c.text, {}, c.layout);
        ASSERT_EQ(canvas.calls.size(), 1u);
        EXPECT_EQ(canvas.calls[0].lines, c.lines) << c.text;
        EXPECT_EQ(height, static_cast<int>(c.lines.size()) * canvas.line_height()) << c.text;
    }
    RecordingCanvas canvas;
    canvas.fill_rect({0, 0, 26, 20}, kLightYellow);
    TextStyle opaque;
    opaque.colour = kRed;
    opaque.background = kLightYellow;
    canvas.draw_text({0, 0}, "x", opaque);
    canvas.draw_text_in_rect({0, 0, 50, 50}, "y", {}, kTextWordBreak);
    // The fill is call 0 but carries no drawn text, so it is left out here.
    EXPECT_EQ(canvas.drawn_texts(), (Lines{"x", "y"}));
    EXPECT_EQ(canvas.calls[0].rect.width(), 26);
    EXPECT_EQ(canvas.calls[1].style.background, kLightYellow);
}

TEST(RecordingWindow, KeepsStateAndLogsCalls) {
    RecordingWindow window("Kalvo7.0-Dialog", {10, 20, 410, 320});
    WindowRef& ref = window;
    EXPECT_FALSE(ref.is_visible());
    ref.show();
    ref.move(0, 0);
    // The move kept the size at 400 by 300; this changes only the height, giving the {0, 0, 400,
    // 100} expected below.
    ref.resize(400, 100);
    ref.set_topmost(true);
    ref.post_key_down(vk::kF2);
    ref.set_title("Orvenda\xB4\xB0\xBF\xDA");  // Orvenda窗口
    ref.close();
    EXPECT_EQ(ref.frame(), (Rect{0, 0, 400, 100}));
    EXPECT_EQ(ref.title(), "Orvenda\xB4\xB0\xBF\xDA");
    // close() cleared the visibility set by show(), although the log holds no "hide".
    EXPECT_FALSE(ref.is_visible());
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(window.topmost);
    EXPECT_EQ(window.posted_keys, std::vector<int>{0x71});
    EXPECT_EQ(window.calls, (Lines{"show", "move 0 0", "resize 400 100", "topmost on", "key 0x71",
                                   "title Orvenda\xB4\xB0\xBF\xDA", "close"}));
}

TEST(ListSink, CollectsEntriesInOrder) {
    VectorListSink sink;
    ListSink& list = sink;
    list.add("abandon");
    list.add("");
    list.add("\xB7\xC5\xC6\xFA");  // 放弃
    EXPECT_EQ(sink.items, (Lines{"abandon", "", "\xB7\xC5\xC6\xFA"}));
}

TEST(ProgressBar, EmptyBarIsSilentAndRecorderKeepsMessages) {
    ProgressBar none;
    EXPECT_FALSE(none);
    none.set_range(0, 100);  // no progress bar: nothing happens
    none.set_position(50);

    ProgressRecorder recorder;
    // The bar's callbacks hold a pointer to `recorder`, which must therefore outlive the bar and
    // stay where it is.
    const ProgressBar bar = recorder.bar();
    EXPECT_TRUE(bar);
    bar.set_range(0, 100);
    bar.set_position(10);
    bar.set_position(20);
    using Step = ProgressRecorder::Step;
    // Position steps carry 0 in `high`, which only range steps use.
    EXPECT_EQ(recorder.steps, (std::vector<Step>{{1025, 0, 100}, {1026, 10, 0}, {1026, 20, 0}}));
    EXPECT_EQ(recorder.positions(), (std::vector<int>{10, 20}));

    ProgressBar positions_only;
    positions_only.on_position = [](int) {};
    // One callback is enough for the bar to count as present.
    EXPECT_TRUE(positions_only);
    positions_only.set_range(0, 100);  // no range callback: ignored
}

TEST(EventPump, NoOpUntilInstalledThenRestored) {
    pump_events();  // nothing installed
    int pumped = 0;
    EventPump previous = set_event_pump([&] { ++pumped; });
    // Holds only if nothing run earlier in this process left a pump installed.
    EXPECT_FALSE(previous);
    pump_events();
    pump_events();
    EXPECT_EQ(pumped, 2);
    // A pump may replace itself while it runs.
    set_event_pump([&] { set_event_pump([&] { pumped += 10; }); });
    // The first call runs the outer pump, which only installs its successor, so the count stays 2;
    // the second call adds 10. This works because pump_events() runs a copy after releasing its
    // lock: the nested set_event_pump() can take the mutex, and the running function is not
    // destroyed under itself.
    pump_events();
    pump_events();
    EXPECT_EQ(pumped, 12);
    // The installed pump refers to the local `pumped`, so it must be removed before this test
    // returns.
    set_event_pump(nullptr);
    pump_events();
    EXPECT_EQ(pumped, 12);
}
