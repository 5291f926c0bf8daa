// The strip's drawing routines and its colour table (see strip_drawing.h).
#include "learning-data/caddock/strip/strip_drawing.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace caddock {

namespace {

// One row of the table. Both colour getters look up the same row, so one index gives a background
// and the text colour meant for it.
struct ColourPair {
    platform::Colour background;
    platform::Colour text;
};

constexpr platform::Colour kDesktop = 0x80000001;     // system colour: the desktop
constexpr platform::Colour kButtonFace = 0x8000000F;  // system colour: the button face

// A pair's index is its position, so inserting or reordering rows would change the colours of
// scheme numbers already stored. A row too few would compile and be filled with zeros. Pairs 9 and
// 13 are equal, so colours alone do not identify an index.
constexpr ColourPair kColourPairs[kStripColourPairs] = {
    {0x00C0FFC0, 0x00C00000}, {0x00C0FFC0, 0x000000FF}, {0x00C0FFC0, 0x00800080}, {0x00C0FFC0, 0x00008000},
    {0x00E0FFFF, 0x000080FF}, {0x00E0FFFF, 0x000000FF}, {0x00E0FFFF, 0x00808000}, {0x00E0FFFF, 0x00800080},
    {0x00E0FFFF, 0x00008000}, {0x00FFFFC0, 0x000080FF}, {0x00FFFFC0, 0x000000FF}, {0x00FFFFC0, 0x00808000},
    {0x00FFFFC0, 0x00000000}, {0x00FFFFC0, 0x000080FF}, {0x0080FFFF, 0x00000000}, {0x0080FFFF, 0x00FF0000},
    {0x00FF0000, 0x00FFFFFF}, {0x000000FF, 0x00FFFFFF}, {0x00FFFFFF, 0x000000FF}, {0x00008000, 0x00FFFFFF},
    {kDesktop, 0x00FFFFFF},   {0x00FFFFFF, 0x00000000}, {kButtonFace, 0x00000000},
};

// A stored scheme number from an older or damaged settings file must not read
// past the table: it falls back to the first scheme.
const ColourPair& colour_pair(int index) {
    // Both ends are tested because the index is signed: -1 and 23 each give pair 0, while 22 is
    // the last row of its own.
    return index >= 0 && index < kStripColourPairs ? kColourPairs[index] : kColourPairs[0];
}

constexpr std::string_view kTitle = "Orvenda";
// Latin capitals, descenders and two Chinese characters: the tallest line the bar shows.
constexpr std::string_view kBarSample = "ABClp\xCE\xD2\xC3\xC7";  // ABClp我们
constexpr int kBarPadding = 6;
constexpr int kTitleRightMargin = 15;
constexpr int kTitleBottomMargin = 8;

constexpr platform::Point kTopMostCorner = {0, 0};
constexpr platform::Size kTopMostSize = {400, 100};

// base + extent without overflowing int, for coordinates far off the screen.
int offset(int base, int extent) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and then clamped: INT_MAX + 10
    // gives INT_MAX instead of undefined behaviour.
    const std::int64_t sum = static_cast<std::int64_t>(base) + extent;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// Uses the font of the same current style that draw() passes on, so the measured box belongs to
// the text as drawn. Select the style before calling either.
platform::Size measure(platform::Canvas& canvas, std::string_view text) {
    return canvas.measure_text(text, canvas.current_style().font);
}

void draw(platform::Canvas& canvas, std::string_view text, int x, int y) {
    canvas.draw_text({x, y}, text, canvas.current_style());
}

// Turns a size into absolute edges: x = 10 and a width of 50 give right = 60.
void set_box(platform::Size size, int x, int y, int& right, int& bottom) {
    right = offset(x, size.width);
    bottom = offset(y, size.height);
}

}  // namespace

platform::Colour vcGetFingerBackColor(int index) { return colour_pair(index).background; }

platform::Colour vcGetFingerForeColor(int index) { return colour_pair(index).text; }

// The position comes in by value, so a caller may pass its own x and y variables as `right` and
// `bottom` to move on to the next item.
int vcDispOrvendaWord(std::string_view text, platform::Canvas& canvas, int x, int y, int& right, int& bottom) {
    const platform::Size size = measure(canvas, text);
    draw(canvas, text, x, y);
    set_box(size, x, y, right, bottom);
    return 1;
}

int vcDispOrvendaPron(std::string_view text, platform::Canvas& canvas, int x, int y, int& right, int& bottom) {
    draw(canvas, text, x, y);
    set_box(measure(canvas, text), x, y, right, bottom);
    return 1;
}

int vcDispOrvendaExplain(std::string_view text, platform::Canvas& canvas, int x, int y, int& right, int& bottom,
                         int draw_it) {
    // Only the drawing is conditional; the box below is computed either way, so a measuring call
    // with 0 predicts where the text will end.
    if (draw_it != 0) draw(canvas, text, x, y);
    set_box(measure(canvas, text), x, y, right, bottom);
    return 1;
}

// Nothing is drawn here. A sample 16 high gives a bar of 22, and the result changes with the
// canvas's font, so ask again after selecting another one.
int vcGetOrvendaBarHeight(platform::Canvas& canvas) { return offset(measure(canvas, kBarSample).height, kBarPadding); }

void vcDrawOrvendaTitle(platform::Canvas& canvas, int x, int y, int& right, int& bottom) {
    draw(canvas, kTitle, x, y);
    const platform::Size size = measure(canvas, kTitle);
    // x and y are left out on purpose of the box: a title 40 wide drawn at x = 100 gives right =
    // 55, not 155. Callers add the position themselves.
    right = offset(size.width, kTitleRightMargin);
    bottom = offset(size.height, kTitleBottomMargin);
}

int vcSetTopMostWnd(platform::WindowRef& window) {
    // The earlier position and size are not kept, so a caller wanting them back must save them
    // first.
    window.set_topmost(true);
    window.move(kTopMostCorner.x, kTopMostCorner.y);
    window.resize(kTopMostSize.width, kTopMostSize.height);
    return 1;
}

// For text whose extent the caller does not need: unlike the vcDisp routines it measures nothing
// and reports no box.
int vcDrawStrInCtrl(platform::Canvas& canvas, std::string_view text, int x, int y) {
    draw(canvas, text, x, y);
    return 1;
}

int vcStringLenInBytes(std::string_view text) {
    // Counts bytes, not characters: kBarSample has 7 characters but gives 9, as each Chinese one
    // takes two bytes. Lengths beyond int are capped at INT_MAX.
    return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

}  // namespace caddock
