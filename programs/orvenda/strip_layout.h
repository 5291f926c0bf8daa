// The strip's painting and sizing as plain functions over a canvas, which also
// measures (so tests fake its metrics): where the word, its phonetic text and
// its meaning go in the three layouts, the content's extent, the drawing
// picture's size and the floating window's size. Inside the picture every
// place is in pixels; the picture and the window are sized in twips, 15 a pixel.
// Fractions are rounded to the nearest whole number, halves to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/canvas.h"

namespace StripLayout {

inline constexpr int kTwipsPerPixel = 15;
// The phonetic text's face: the strip font's size and slant, never bold.
inline constexpr std::string_view kPhoneticFace = "QVPhonetic";
// The drawing picture's place in the window (twips).
inline constexpr int kPictureLeft = 960;
inline constexpr int kPictureTop = 120;
// The floating strip before its first word (pixels).
inline constexpr int kFirstPictureWidth = 200;
inline constexpr int kFirstPictureHeight = 40;
// The floating window is never lower than 56 pixels; its picture then 27.
inline constexpr int kLowestWindow = 56;
inline constexpr int kLowestPicture = 27;

// A whole number of a fraction, halves to even.
int RoundHalfEven(double value);

struct Texts {
    std::string word, pron, meaning;  // GBK; pron in the phonetic face's codes
};

struct Options {
    bool two_lines = true;
    bool pron_before = false;
    bool disp_sentence = true;
    bool disp_degree = true;
    bool delay_mean = false;
};

// What piBrowse_Paint reads besides the texts.
struct PaintInput {
    Texts texts;
    Options options;
    platform::TextStyle strip_style;   // the strip font and its text colour
    bool word_ready = false;
    std::int32_t title_ticks = 0;
    std::int32_t display_count = 0;
    int degree_label_width = 0;        // pixels
    int picture_height_twips = 0;
};

struct PaintResult {
    bool painted = false;
    int mean_x = 0, mean_y = 0;  // where the meaning goes (also when held back)
};

// Draws the texts through the library's strip drawing routines; nothing before
// the first word or during the title phase.
PaintResult PaintStrip(platform::Canvas& canvas, const PaintInput& input);

// The texts measured when no word has been fetched yet.
Texts PlaceholderTexts();

struct ExtentInput {
    Texts texts;  // the placeholder when no word is ready
    Options options;
    platform::Font strip_font;
    int degree_label_width = 0;  // pixels
    int sample_width = 0, sample_height = 0;
};

struct Extent {
    int width_twips = 0, height_twips = 0;
    int sample_top = 0;  // pixels; where lbSample goes when sentences are shown
};

// CountWordExtent.
Extent CountWordExtent(platform::Canvas& canvas, const ExtentInput& input);

struct Size {
    int width = 0, height = 0;  // twips
    friend bool operator==(const Size&, const Size&) = default;
};

// CountPiBrowseExtent: the picture from the extent; `picture_top` in twips.
Size CountPiBrowseExtent(const Extent& extent, bool disp_degree, int progress_label_width, bool floating,
                         int picture_top = kPictureTop);

struct FloatingSize {
    Size window;
    Size picture;  // the picture, lowered to its minimum when the window is
};

// CountFloatingWindow: the window around the picture; with `recount_height`
// also its height (else `window_height` stays).
FloatingSize CountFloatingWindow(Size picture, bool recount_height, int window_height,
                                 int picture_left = kPictureLeft, int picture_top = kPictureTop);

}  // namespace StripLayout
