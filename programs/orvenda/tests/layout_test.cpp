// The strip's layouts, extents and sizes on a canvas with fixed metrics: every
// byte 8 pixels wide, every line 16 high (a tiny font: 4).
#include <gtest/gtest.h>

#include "platform/ui/recording_canvas.h"
#include "programs/orvenda/strip_layout.h"

namespace {

using namespace StripLayout;

// Checks the strip's layout arithmetic without a window. The painting tests pass a filled
// PaintInput to PaintStrip and compare the recorded text calls, reduced to this struct, with
// positions worked out by hand. The others chain the size functions: the content's extent gives
// the picture, and the picture gives the floating window or the docked band. Canvas metrics are in
// pixels and most sizes in twips, 15 to the pixel, so many expected values carry a factor of 15.
struct Drawn {
    std::string text;
    int x, y;
    std::string face;
    bool bold;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

// Keeps the order of drawing and drops calls of other kinds. A comparison with the result
// therefore also fixes which text is drawn first.
std::vector<Drawn> DrawnTexts(const platform::RecordingCanvas& canvas) {
    std::vector<Drawn> drawn;
    for (const platform::CanvasCall& call : canvas.calls)
        if (call.kind == platform::CanvasCall::Kind::Text)
            drawn.push_back({call.text, call.at.x, call.at.y, call.style.font.face, call.style.font.bold});
    return drawn;
}

// Fills in every condition for painting: a word ready, 10 title ticks and a display count of 1. A
// test then breaks just the one it is about.
PaintInput Ready(Options options) {
    PaintInput in;
    in.texts = {"cat", "kat", "\xC3\xA8"};  // 猫: two bytes, 16 px
    in.options = options;
    in.strip_style.font = {"SimSun", 12, true, false};
    in.word_ready = true;
    in.title_ticks = 10;
    in.display_count = 1;
    in.degree_label_width = 16;
    in.picture_height_twips = 600;
    return in;
}

// The sentence is on by default, which keeps a single line at the top; without it the line is
// centred in the picture's height.
Options Layout(bool two_lines, bool pron_before, bool sentence = true, bool degree = false, bool delay = false) {
    Options o;
    o.two_lines = two_lines;
    o.pron_before = pron_before;
    o.disp_sentence = sentence;
    o.disp_degree = degree;
    o.delay_mean = delay;
    return o;
}

// Each text is 8 pixels a byte, so "cat" at 10 ends at 34. On one line a gap of 28 puts the
// phonetic at 62, and 62 + 24 + 28 = 114 the meaning. With the meaning second the gaps are 30 and
// 25: 34 + 30 = 64, then 64 + 16 + 25 = 105. On two lines the meaning is drawn at 9, three pixels
// right of the reported 6. A degree label of 16 pixels moves everything right by 16.
TEST(StripPaint, TheThreeLayouts) {
    const std::string face(kPhoneticFace);
    struct Case {
        const char* name;
        Options options;
        std::vector<Drawn> drawn;
        int mean_x, mean_y;
    } cases[] = {
        {"one line, meaning last", Layout(false, false),
         {{"cat", 10, 2, "SimSun", true}, {"kat", 62, 2, face, false}, {"\xC3\xA8", 114, 2, "SimSun", true}}, 114, 2},
        {"one line, meaning before the phonetic", Layout(false, true),
         {{"cat", 10, 2, "SimSun", true}, {"\xC3\xA8", 64, 2, "SimSun", true}, {"kat", 105, 2, face, false}}, 64, 2},
        {"two lines, whatever Pronbefore says", Layout(true, true),
         {{"cat", 10, 1, "SimSun", true}, {"kat", 59, 0, face, false}, {"\xC3\xA8", 9, 21, "SimSun", true}}, 6, 21},
        {"two lines, the meaning held back", Layout(true, false, true, false, true),
         {{"cat", 10, 1, "SimSun", true}, {"kat", 59, 0, face, false}}, 6, 21},
        {"one line centred without a sentence: (600 - 240) \\ 2 / 15", Layout(false, false, false),
         {{"cat", 10, 12, "SimSun", true}, {"kat", 62, 12, face, false}, {"\xC3\xA8", 114, 12, "SimSun", true}}, 114,
         12},
        {"the degree label first", Layout(false, false, true, true),
         {{"cat", 26, 2, "SimSun", true}, {"kat", 78, 2, face, false}, {"\xC3\xA8", 130, 2, "SimSun", true}}, 130, 2},
    };
    for (const Case& c : cases) {
        platform::RecordingCanvas canvas;
        const PaintResult result = PaintStrip(canvas, Ready(c.options));
        EXPECT_TRUE(result.painted) << c.name;
        EXPECT_EQ(DrawnTexts(canvas), c.drawn) << c.name;
        // The place is reported even when the meaning is held back and not drawn, so that it can
        // be added later at the same spot.
        EXPECT_EQ(result.mean_x, c.mean_x) << c.name;
        EXPECT_EQ(result.mean_y, c.mean_y) << c.name;
    }
}

TEST(StripPaint, AnEmptyTextKeepsTheGap) {
    PaintInput in = Ready(Layout(false, false));
    in.texts.pron.clear();
    platform::RecordingCanvas canvas;
    const PaintResult result = PaintStrip(canvas, in);
    // The word ends at 10 + 24 = 34. The empty phonetic has no width but keeps both gaps of 28, so
    // the meaning stands at 90.
    EXPECT_EQ(result.mean_x, 34 + 28 + 28);
    in = Ready(Layout(false, true));
    in.texts.meaning.clear();
    platform::RecordingCanvas second;
    PaintStrip(second, in);
    // The phonetic is drawn last in this layout. With an empty meaning it stands at 34 + 30 + 25 =
    // 89.
    EXPECT_EQ(DrawnTexts(second).back().x, 34 + 30 + 25);
}

TEST(StripPaint, NothingBeforeTheFirstWordOrDuringTheTitle) {
    for (int variant = 0; variant < 3; ++variant) {
        PaintInput in = Ready(Layout(true, false));
        if (variant == 0) in.word_ready = false;
        // One tick short of the 10 that Ready() sets, the lowest count shown here to paint.
        if (variant == 1) in.title_ticks = 9;
        if (variant == 2) in.display_count = 0;
        platform::RecordingCanvas canvas;
        EXPECT_FALSE(PaintStrip(canvas, in).painted);
        EXPECT_TRUE(DrawnTexts(canvas).empty());
    }
}

// The width is the wider of text and sentence: 24 + 24 + 28 = 76 pixels lose to a sentence of 300.
// On one line the meaning's 16 and two gaps of 28 are added, which gives 120. The label's 16
// pixels are passed in every case but count only when the degree is shown.
TEST(StripExtent, MeasuresTheContent) {
    struct Case {
        const char* name;
        Options options;
        bool ready;
        int width_twips, height_twips, sample_top;
    } cases[] = {
        // word 24 + phonetic 24 + 28, below it the meaning; then the sentence 300 x 18.
        {"two lines with a sentence", Layout(true, false), true, 300 * 15, (16 + 16 + 4 + 18 + 4) * 15, 40},
        {"two lines, a degree label", Layout(true, false, false, true), true, (24 + 24 + 28 + 16) * 15, 36 * 15, 0},
        {"one line", Layout(false, false, false), true, (24 + 24 + 16 + 56) * 15, 16 * 15, 0},
        // "about", "/about/", 关于，在周围 (12 bytes)
        {"the placeholder before the first word", Layout(false, false, false), false, (40 + 56 + 96 + 56) * 15,
         16 * 15, 0},
    };
    for (const Case& c : cases) {
        platform::RecordingCanvas canvas;
        ExtentInput in;
        in.texts = c.ready ? Texts{"cat", "kat", "\xC3\xA8"} : PlaceholderTexts();
        in.options = c.options;
        in.degree_label_width = 16;
        in.sample_width = 300;
        in.sample_height = 18;
        const Extent extent = CountWordExtent(canvas, in);
        EXPECT_EQ(extent.width_twips, c.width_twips) << c.name;
        EXPECT_EQ(extent.height_twips, c.height_twips) << c.name;
        // The sentence's top matters only when there is a sentence: 16 + 16 + 4 + 4 = 40 pixels.
        if (c.options.disp_sentence) {
            EXPECT_EQ(extent.sample_top, c.sample_top) << c.name;
        }
    }
}

TEST(StripExtent, SizesThePictureAndTheFloatingWindow) {
    const Extent extent{3000, 600, 0};
    // The picture adds 150 + 60 twips to the width and 60 to the height. A degree label of 27
    // pixels adds another 405 twips.
    EXPECT_EQ(CountPiBrowseExtent(extent, false, 27, true), (Size{3000 + 150 + 60, 660}));
    EXPECT_EQ(CountPiBrowseExtent(extent, true, 27, true), (Size{3000 + 150 + 60 + 27 * 15, 660}));
    const FloatingSize floating = CountFloatingWindow({3210, 660}, true, 0);
    // The frame takes 960 twips on the left, 120 on the right, 120 above and 315 below, so the
    // window is 4290 x 1095.
    EXPECT_EQ(floating.window, (Size{960 + 3210 + 120, 120 + 660 + 315}));
    EXPECT_EQ(floating.picture, (Size{3210, 660}));
    // Without a new height the window keeps its own.
    EXPECT_EQ(CountFloatingWindow({3210, 660}, false, 1234).window.height, 1234);
}

TEST(StripExtent, ATinyFontStillGives27And56Pixels) {
    // Two lines of 4 pixels and the 4 between them make 12, or 180 twips; with the margin of 60
    // that is 240. The floating minimum of 405 applies instead, and 120 + 405 + 315 = 840 twips
    // are the 56 pixels of the window.
    platform::RecordingCanvas canvas(2, 4);
    ExtentInput in;
    in.texts = {"cat", "kat", "m"};
    in.options = Layout(true, false, false);
    const Extent extent = CountWordExtent(canvas, in);
    const Size picture = CountPiBrowseExtent(extent, false, 0, true);
    EXPECT_EQ(picture.height, 27 * 15);
    const FloatingSize floating = CountFloatingWindow(picture, true, 0);
    EXPECT_EQ(floating.window.height, 56 * 15);
    EXPECT_EQ(floating.picture.height, 27 * 15);
    // Docked, the minimum does not apply.
    EXPECT_EQ(CountPiBrowseExtent(extent, false, 0, false).height, 12 * 15 + 60);
}

TEST(StripExtent, RoundsHalvesToEven) {
    // A half goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

}  // namespace

// Stands outside the unnamed namespace, but the using directive in there still reaches it, because
// the names of an unnamed namespace are visible in the scope around it.
TEST(StripDocking, TheBandAtTheTopOrBottomOfTheWorkArea) {
    // A picture of 600 twips makes a window of 825 twips: 55 pixels.
    struct Case {
        const char* name;
        WorkArea saved;
        bool bottom;
        int top;
        WorkArea docked;
    } cases[] = {
        {"top, work area from 0", {0, 0, 1024, 768}, false, 0, {0, 55, 1024, 713}},
        {"bottom, work area from 0: the strip ends where the work area did", {0, 0, 1024, 768}, true, 713,
         {0, 0, 1024, 713}},
        {"top, a panel of 40 above", {0, 40, 1024, 728}, false, 40, {0, 95, 1024, 673}},
        {"bottom, a panel of 40 above: still inside the work area", {0, 40, 1024, 728}, true, 713,
         {0, 40, 1024, 673}},
        {"a second screen to the right", {1024, 0, 800, 600}, true, 545, {1024, 0, 800, 545}},
    };
    for (const Case& c : cases) {
        // The areas read left, top, width, height. The band takes its 55 pixels off the chosen
        // side: at the top the area starts 55 lower, at the bottom only its height shrinks. With
        // the panel of 40, the bottom band starts at 40 + 728 - 55 = 713.
        const DockedLayout layout = CountDockedWindow(c.saved, 600, c.bottom);
        EXPECT_EQ(layout.left, c.saved.left) << c.name;
        EXPECT_EQ(layout.width, c.saved.width) << c.name;
        EXPECT_EQ(layout.height, 55) << c.name;
        EXPECT_EQ(layout.top, c.top) << c.name;
        EXPECT_EQ(layout.docked, c.docked) << c.name;
        EXPECT_EQ(layout.picture, (Size{c.saved.width * 15 - 1350, 600})) << c.name;
        // Centres 480 twips in the window's 825; integer division gives 172.
        EXPECT_EQ(layout.small_title_top, (825 - 480) / 2) << c.name;
    }
}

TEST(StripDocking, TheBandNeverOutgrowsTheWorkArea) {
    // A picture of 6000 twips would need 6225, or 415 pixels. The band is cut to the 20 there are,
    // and the area left over ends at 0 rather than below it.
    const DockedLayout layout = CountDockedWindow({0, 0, 300, 20}, 6000, false);
    EXPECT_EQ(layout.height, 20);
    EXPECT_EQ(layout.docked.height, 0);
    // 50 * 15 - 1350 would be -600, so the width stops at 0.
    EXPECT_EQ(CountDockedWindow({0, 0, 50, 600}, 600, false).picture.width, 0);
}

TEST(StripFloatingFrame, ALowStripTakesTheBottomWithoutTitle) {
    // The lowest window, 56 pixels, is lower than the title picture's 765 twips.
    const FloatingFrame low = CountFloatingFrame(56 * 15);
    // The bottom edge starts at 840 - 345 = 495, and 495 + 15 = 510 does not reach the title's
    // 765.
    EXPECT_TRUE(low.no_title_bottom);
    EXPECT_EQ(low.bottom_top, 840 - 345);
    EXPECT_EQ(low.right_bottom_top, 840 - 345 - 165);
    EXPECT_EQ(low.body_left, 64);
    EXPECT_EQ(low.body_bottom, (495 + 135) / 15);
    // Just high enough: the bottom picture's top plus a pixel reaches the title's bottom.
    EXPECT_FALSE(CountFloatingFrame(765 - 15 + 345).no_title_bottom);
    // One twip decides: a top of 750 plus 15 just reaches 765, while 749 plus 15 is 764 and takes
    // the edge without the title's bottom.
    EXPECT_TRUE(CountFloatingFrame(765 - 16 + 345).no_title_bottom);
}
