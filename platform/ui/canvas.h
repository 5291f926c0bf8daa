// The surface the libraries draw on: text at a point, text measured, a line, a
// filled rectangle, text laid out in a rectangle. Text is GBK bytes, as the
// books hold it; the implementation converts where it meets the screen. The
// window kit implements it over QPainter; RecordingCanvas (recording_canvas.h)
// serves tests. A canvas also carries the caller's current text style, as a
// device context carries its selected font and text colour, for the drawing
// routines that use "whatever the caller selected".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/api.h"
#include "platform/ui/geometry.h"

namespace platform {

// 0x00BBGGRR, as the desktop's colour values. A value with the high bit set
// names a system colour by its index (0x80000001 the desktop, 0x8000000F the
// button face); the implementation resolves it.
using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int red_of(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int green_of(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blue_of(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr bool is_system_colour(Colour c) { return (c & 0x80000000u) != 0; }

// The colours the drawing routines name.
inline constexpr Colour kBlack = rgb(0, 0, 0);
inline constexpr Colour kWhite = rgb(255, 255, 255);
inline constexpr Colour kGrey = rgb(128, 128, 128);
inline constexpr Colour kRed = rgb(255, 0, 0);
inline constexpr Colour kGreen = rgb(0, 255, 0);
inline constexpr Colour kDarkGreen = rgb(0, 128, 0);
inline constexpr Colour kLightYellow = rgb(255, 255, 224);

struct Font {
    std::string face;  // GBK face name, e.g. "pron"; empty: the canvas's default face
    int size = 0;      // points; 0: the face's default size
    bool bold = false;
    bool italic = false;
    friend bool operator==(const Font&, const Font&) = default;
};

struct TextStyle {
    Font font;
    Colour colour = kBlack;
    std::optional<Colour> background;  // drawn opaque behind the text; none: transparent
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Layout of text in a rectangle; flags combine.
enum TextLayout : unsigned {
    kTextLeft = 0,
    kTextCentre = 1u << 0,          // each line centred between left and right
    kTextVerticalCentre = 1u << 1,  // the block centred between top and bottom
    kTextWordBreak = 1u << 2,       // lines break at blanks to fit the width
    kTextSingleLine = 1u << 3,      // one line, line breaks ignored
};

class PLATFORM_API Canvas {
public:
    virtual ~Canvas();

    // Draws text with its top-left corner at `at`.
    virtual void draw_text(Point at, std::string_view gbk, const TextStyle& style) = 0;
    // The size text would take on one line.
    virtual Size measure_text(std::string_view gbk, const Font& font) = 0;
    virtual void draw_line(Point from, Point to, Colour colour, int pen_width) = 0;
    virtual void fill_rect(const Rect& rect, Colour colour) = 0;
    // Draws text inside the rectangle as `layout` says; returns the height of the text drawn.
    virtual int draw_text_in_rect(const Rect& rect, std::string_view gbk, const TextStyle& style,
                                  unsigned layout) = 0;

    // The caller's selected style, for routines that draw "in the current font and colour".
    const TextStyle& current_style() const { return current_style_; }
    void set_current_style(TextStyle style) { current_style_ = std::move(style); }

private:
    TextStyle current_style_;
};

}  // namespace platform
