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

// The frame of a floating window of `window_height` twips: where its bottom
// edge picture goes, which of the two bottom pictures shows, and the body
// rectangle (pixels) always added to the window's shape.
struct FloatingFrame {
    int bottom_top = 0;        // twips; ImgBottom and ImgNoTitleBottom
    int right_bottom_top = 0;  // twips; ImgRightBottom
    bool no_title_bottom = false;  // the strip is lower than the title picture
    int body_left = 0, body_right = 0, body_bottom = 0;  // pixels, from y 0
};
FloatingFrame CountFloatingFrame(int window_height, int picture_left = kPictureLeft);

// A desktop's work area in pixels (the screen's available geometry).
struct WorkArea {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const WorkArea&, const WorkArea&) = default;
};

// WindowToAlign's geometry: the docked window spans the work area's width at
// its top or bottom edge, as high as the picture plus its frame.
struct DockedLayout {
    int left = 0, top = 0, width = 0, height = 0;  // the window, pixels
    Size picture;                                  // twips; its height as measured
    int small_title_left = 0, small_title_top = 0; // twips
    WorkArea docked;  // the work area with the strip's band taken out
    friend bool operator==(const DockedLayout&, const DockedLayout&) = default;
};
DockedLayout CountDockedWindow(const WorkArea& saved, int picture_height, bool bottom,
                               int picture_left = kPictureLeft);

}  // namespace StripLayout
