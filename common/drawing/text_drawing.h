// Measuring and drawing text on a canvas in the caller's current font and colour
// (the canvas's current style), the long-text record, ruled backgrounds and the
// phonetic text. Text is GBK; a null canvas draws and measures nothing (0).
#pragma once

#include <optional>
#include <string_view>

#include "common/api.h"
#include "platform/ui/canvas.h"

namespace brambix {

// The text measured when no text is given: capitals, descenders and Chinese
// characters, so the height is the font's full line height ("ABClp我们").
inline constexpr std::string_view kLineHeightSample = "ABClp" "\xCE\xD2\xC3\xC7";

// Height in pixels of the text (of kLineHeightSample without a text).
BRAMBIX_API int vcGetStringHeight(platform::Canvas* canvas, std::optional<std::string_view> text);
// Width in pixels of the text.
BRAMBIX_API int vcGetTextWidth(platform::Canvas* canvas, std::string_view text);
BRAMBIX_API int vcGetStringWidth(platform::Canvas* canvas, std::string_view text);

// The long-text record the caller declares.
struct DrawTextObj {
    platform::Canvas* canvas = nullptr;
    std::string_view text;  // the caller keeps the bytes alive
    int height_used = 0;    // written by vcDrawLongText
    int width_limit = 0;    // pixels
    int x = 0;              // left edge of the text
    int y = 0;              // top of the first line
    int line_height = 0;    // pixels
};

// Sets the record's text; returns it.
BRAMBIX_API std::string_view vcInitDrawTextObj(DrawTextObj& record, std::string_view text);
// Draws the record's text from (x, y) in lines that fit the width limit (broken
// after a word or between double-byte characters; a word longer than a line is
// cut) and writes the height used. Every line gets at least one character, so
// even a limit that nothing fits ends.
BRAMBIX_API void vcDrawLongText(DrawTextObj& record);

// The face of the phonetic symbols on screen.
inline constexpr std::string_view kPhoneticFace = "pron";
// Draws the text at (x, y) in the phonetic face, bold, at the face's default
// size, in the current colour; where the face is missing the canvas draws it in
// its current font.
BRAMBIX_API void DrawPronStr(platform::Canvas* canvas, std::string_view text, int x, int y);

// Horizontal one-pixel lines from x = 0 to x = width at y = step, 2 step, ...
// while y <= bottom; nothing for a step that is not positive.
BRAMBIX_API void vcDrawLineBackground(platform::Canvas* canvas, int width, int bottom, int step,
                                      platform::Colour colour);

}  // namespace brambix
