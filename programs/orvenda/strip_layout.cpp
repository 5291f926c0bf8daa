/*
 * Places, draws and measures the strip's texts and works out the sizes and positions of its
 * window, keeping no state between calls. CountWordExtent measures the texts, CountPiBrowseExtent
 * turns that extent into the picture's size, and CountFloatingWindow wraps the window around the
 * picture; CountFloatingFrame and CountDockedWindow then place the parts of a floating or docked
 * window. PaintStrip draws with its own gaps, so a gap changed there needs the matching extra in
 * CountWordExtent, or the texts no longer fit the picture.
 */
#include "programs/orvenda/strip_layout.h"

#include <algorithm>
#include <cmath>

#include "common/drawing/text_drawing.h"
#include "learning-data/caddock/strip/strip_drawing.h"

namespace StripLayout {

namespace {

constexpr int kTextLeft = 10;
constexpr int kSentenceLineTop = 2;
constexpr int kGapAfterWord = 28;          // meaning last: word, phonetic, meaning
constexpr int kGapBeforeMeaning = 30;      // meaning before the phonetic
constexpr int kGapBeforePron = 25;         // ... and the phonetic after it; two lines too
constexpr int kTwoLinesMeaningLeft = 6;
constexpr int kTwoLinesMeaningShiftTwips = 30;
constexpr int kLineGap = 4;
// Covers kGapBeforePron, 25 pixels, with 3 to spare.
constexpr int kTwoLinesExtra = 28;
// Room for both gaps in either order: 28 + 28 = 56 with the meaning last, 30 + 25 = 55 with the
// meaning first.
constexpr int kOneLineExtra = 56;
// Makes up for kTextLeft, the 10 pixels PaintStrip leaves before the word, which the measured
// extent does not count.
constexpr int kPicturePadPixels = 10;
constexpr int kPicturePadTwips = 60;
constexpr int kWindowBelowPicture = 315;
constexpr int kWindowRightOfPicture = 120;
// The same 10 as StripEngine::kTitleTicks, repeated because the engine's header is not included
// here; change both together.
constexpr int kTitleTicksDone = 10;
// The frame pictures (twips).
constexpr int kBottomHeight = 345;
constexpr int kRightBottomAboveBottom = 11 * kTwipsPerPixel;
constexpr int kTitleBottom = 60 + 705;
constexpr int kBodyShapeRight = 2000;
constexpr int kBodyShapeBelowBottom = 9 * kTwipsPerPixel;
constexpr int kDockedWidthLessPicture = 1350;
constexpr int kDockedBelowPicture = 225;
constexpr int kSmallTitle = 480;

// 关于，在周围
constexpr std::string_view kPlaceholderMeaning = "\xB9\xD8\xD3\xDA\xA3\xAC\xD4\xDA\xD6\xDC\xCE\xA7";

platform::TextStyle PhoneticStyle(const platform::TextStyle& strip) {
    platform::TextStyle style = strip;
    style.font.face = std::string(kPhoneticFace);
    style.font.bold = false;
    return style;
}

// Measures in whatever style the canvas has at the moment, so the strip style must be set before
// the call.
int LineHeight(platform::Canvas& canvas) { return brambix::vcGetStringHeight(&canvas, std::nullopt); }

}  // namespace

// nearbyint follows the current floating-point rounding mode; in the default mode 2.5 gives 2 and
// 3.5 gives 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

Texts PlaceholderTexts() { return {"about", "/about/", std::string(kPlaceholderMeaning)}; }

// Draws from left to right: each drawing call updates `right`, and the next text starts a fixed
// gap after it, so the order of the calls decides the places. The style goes back to the strip's
// after the phonetic text, because the meaning is drawn in it and the canvas keeps it afterwards.
PaintResult PaintStrip(platform::Canvas& canvas, const PaintInput& in) {
    PaintResult result;
    // An unpainted result leaves mean_x and mean_y at 0, so check `painted` before using them.
    if (!in.word_ready || in.title_ticks < kTitleTicksDone || in.display_count <= 0) return result;
    result.painted = true;
    canvas.set_current_style(in.strip_style);
    const platform::TextStyle phonetic = PhoneticStyle(in.strip_style);
    const int x0 = in.options.disp_degree ? in.degree_label_width + kTextLeft : kTextLeft;
    const int draw_meaning = in.options.delay_mean ? 0 : 1;
    int right = 0, bottom = 0;

    if (in.options.two_lines) {
        caddock::vcDispOrvendaWord(in.texts.word, canvas, x0, 1, right, bottom);
        const int word_right = right;
        result.mean_x = kTwoLinesMeaningLeft;
        result.mean_y = bottom + kLineGap;
        canvas.set_current_style(phonetic);
        caddock::vcDispOrvendaPron(in.texts.pron, canvas, word_right + kGapBeforePron, 0, right, bottom);
        canvas.set_current_style(in.strip_style);
        // 30 twips are 2 pixels, so the meaning is drawn from 2 + 6 + 1 = 9 pixels.
        const int meaning_x =
            RoundHalfEven(double(kTwoLinesMeaningShiftTwips) / kTwipsPerPixel) + result.mean_x + 1;
        caddock::vcDispOrvendaExplain(in.texts.meaning, canvas, meaning_x, result.mean_y, right, bottom, draw_meaning);
        return result;
    }

    int y = kSentenceLineTop;
    if (!in.options.disp_sentence) {
        const int line_twips = RoundHalfEven(double(LineHeight(canvas)) * kTwipsPerPixel);
        // Centres the line when no sentence goes below it: a 600 twip picture and a 20 pixel line
        // (300 twips) leave 300, half of which is 150 twips, so y is 10. A line taller than the
        // picture gives a negative y.
        const int spare = in.picture_height_twips - line_twips;
        y = RoundHalfEven(double(spare / 2) / kTwipsPerPixel);
    }
    caddock::vcDispOrvendaWord(in.texts.word, canvas, x0, y, right, bottom);
    if (in.options.pron_before) {
        result.mean_x = right + kGapBeforeMeaning;
        result.mean_y = y;
        // Called even when the meaning is held back, with the draw flag 0, since the phonetic text
        // is placed from `right` after this call.
        caddock::vcDispOrvendaExplain(in.texts.meaning, canvas, result.mean_x, y, right, bottom, draw_meaning);
        canvas.set_current_style(phonetic);
        caddock::vcDispOrvendaPron(in.texts.pron, canvas, right + kGapBeforePron, y, right, bottom);
        canvas.set_current_style(in.strip_style);
    } else {
        canvas.set_current_style(phonetic);
        caddock::vcDispOrvendaPron(in.texts.pron, canvas, right + kGapAfterWord, y, right, bottom);
        canvas.set_current_style(in.strip_style);
        result.mean_x = right + kGapAfterWord;
        result.mean_y = y;
        caddock::vcDispOrvendaExplain(in.texts.meaning, canvas, result.mean_x, y, right, bottom, draw_meaning);
    }
    return result;
}

Extent CountWordExtent(platform::Canvas& canvas, const ExtentInput& in) {
    platform::TextStyle style;
    style.font = in.strip_font;
    canvas.set_current_style(style);
    const int word_width = brambix::vcGetStringWidth(&canvas, in.texts.word);
    const int word_height = brambix::vcGetStringHeight(&canvas, in.texts.word);
    platform::TextStyle phonetic = style;
    phonetic.font.face = std::string(kPhoneticFace);
    canvas.set_current_style(phonetic);
    const int pron_width = brambix::vcGetStringWidth(&canvas, in.texts.pron);
    canvas.set_current_style(style);
    const int meaning_width = brambix::vcGetStringWidth(&canvas, in.texts.meaning);
    const int degree = in.options.disp_degree ? in.degree_label_width : 0;

    // Summed in 64 bits, so that long texts cannot overflow before the limit is applied at the
    // end.
    std::int64_t width = 0, height = 0;
    if (in.options.two_lines) {
        const int meaning_height = brambix::vcGetStringHeight(&canvas, in.texts.meaning);
        // The degree label and the phonetic text share the first line with the word; the meaning
        // has the second to itself, so the wider line decides.
        width = std::max<std::int64_t>(std::int64_t(word_width) + pron_width + kTwoLinesExtra + degree, meaning_width);
        height = std::int64_t(word_height) + meaning_height + kLineGap;
    } else {
        height = LineHeight(canvas);
        width = std::int64_t(word_width) + pron_width + meaning_width + kOneLineExtra + degree;
    }
    Extent extent;
    if (in.options.disp_sentence) {
        // Taken before the sentence is added to the height: with word and meaning 20 pixels high
        // each, the lines take 44, the sentence starts at 48, and a 16 pixel sentence makes 64 in
        // all, or 960 twips.
        extent.sample_top = static_cast<int>(height + kLineGap);
        height = in.sample_height + height + kLineGap;
        width = std::max<std::int64_t>(width, in.sample_width);
    }
    extent.width_twips = static_cast<int>(std::min<std::int64_t>(width * kTwipsPerPixel, INT32_MAX));
    extent.height_twips = static_cast<int>(std::min<std::int64_t>(height * kTwipsPerPixel, INT32_MAX));
    return extent;
}

Size CountPiBrowseExtent(const Extent& extent, bool disp_degree, int progress_label_width, bool floating,
                         int picture_top) {
    Size size;
    size.width = extent.width_twips + kPicturePadPixels * kTwipsPerPixel + kPicturePadTwips;
    if (disp_degree) size.width += progress_label_width * kTwipsPerPixel;
    size.height = extent.height_twips + kPicturePadTwips;
    // At the default top of 120 this acts on pictures below 405 twips, which is the 27 pixel
    // minimum itself: 120 + 405 + 315 = 840 twips, or 56 pixels. CountFloatingWindow applies the
    // same limit, so the two must stay in step.
    if (floating && picture_top + size.height + kWindowBelowPicture < kLowestWindow * kTwipsPerPixel)
        size.height = kLowestPicture * kTwipsPerPixel;
    return size;
}

FloatingSize CountFloatingWindow(Size picture, bool recount_height, int window_height, int picture_left,
                                 int picture_top) {
    FloatingSize result;
    result.picture = picture;
    result.window.width = picture_left + picture.width + kWindowRightOfPicture;
    result.window.height = window_height;
    // Without a recount the picture's height is also passed through untouched, even if it is below
    // the minimum.
    if (recount_height) {
        int height = picture_top + picture.height + kWindowBelowPicture;
        if (height < kLowestWindow * kTwipsPerPixel) {
            height = kLowestWindow * kTwipsPerPixel;
            result.picture.height = kLowestPicture * kTwipsPerPixel;
        }
        result.window.height = height;
    }
    return result;
}

FloatingFrame CountFloatingFrame(int window_height, int picture_left) {
    FloatingFrame frame;
    frame.bottom_top = window_height - kBottomHeight;
    frame.right_bottom_top = frame.bottom_top - kRightBottomAboveBottom;
    // With the title picture ending at 765 twips, this holds for windows lower than 1095 twips (73
    // pixels). The lowest window, 840, has its bottom edge at 495 and so qualifies.
    frame.no_title_bottom = frame.bottom_top + kTwipsPerPixel < kTitleBottom;
    frame.body_left = RoundHalfEven(double(picture_left) / kTwipsPerPixel);
    frame.body_right = kBodyShapeRight;
    // For the lowest window this is (495 + 135) / 15 = 42 pixels.
    frame.body_bottom = RoundHalfEven(double(frame.bottom_top + kBodyShapeBelowBottom) / kTwipsPerPixel);
    return frame;
}

// The band is whole pixels of the work area: at the bottom the strip's bottom
// edge is the work area's, wherever the work area starts.
DockedLayout CountDockedWindow(const WorkArea& saved, int picture_height, bool bottom, int picture_left) {
    DockedLayout layout;
    layout.left = saved.left;
    layout.width = saved.width;
    const int width_twips = saved.width * kTwipsPerPixel;
    // A work area narrower than the frame, 1350 twips or 90 pixels, gives a picture of width 0
    // rather than a negative one.
    layout.picture = {std::max(0, width_twips - kDockedWidthLessPicture), picture_height};
    const int height_twips = picture_height + kDockedBelowPicture;
    // A 600 twip picture makes 825 twips, or 55 pixels. The limit to the work area's height keeps
    // the remaining area from going below 0.
    layout.height = std::min(saved.height, RoundHalfEven(double(height_twips) / kTwipsPerPixel));
    layout.small_title_left = picture_left / 2 - 30;
    layout.small_title_top = (height_twips - kSmallTitle) / 2;
    layout.docked = saved;
    // The band's height comes off at either edge; only a strip at the top also moves the remaining
    // area's top. In a work area 1040 pixels high from 0, a 55 pixel strip leaves 985: from 0 with
    // the strip at the bottom, from 55 with it at the top.
    layout.docked.height = saved.height - layout.height;
    if (bottom) {
        layout.top = saved.top + saved.height - layout.height;
    } else {
        layout.top = saved.top;
        layout.docked.top = saved.top + layout.height;
    }
    return layout;
}

}  // namespace StripLayout
