// The desktop strip's drawing: word, pronunciation and explanation on its bar,
// its title and bar height, the colour pairs its schemes (and the recall quiz's
// text colours) come from, and its small window helpers. Every routine draws and
// measures in the canvas's current style, as the strip selected it; none sets a
// font or colour of its own.
#pragma once

#include <string_view>

#include "learning-data/caddock/api.h"
#include "platform/ui/canvas.h"
#include "platform/ui/window.h"

namespace caddock {

// Colour pairs 0..22 {background, text}. Pair 20's background is the desktop's
// system colour and pair 22's the button face's; the canvas resolves them.
// An index outside 0..22 gives pair 0.
inline constexpr int kStripColourPairs = 23;
CADDOCK_API platform::Colour vcGetFingerBackColor(int index);
CADDOCK_API platform::Colour vcGetFingerForeColor(int index);

// Each draws the text with its top-left corner at (x, y) and sets right = x +
// width and bottom = y + height of the text; 1.
CADDOCK_API int vcDispOrvendaWord(std::string_view text, platform::Canvas& canvas, int x, int y, int& right,
                                  int& bottom);
CADDOCK_API int vcDispOrvendaPron(std::string_view text, platform::Canvas& canvas, int x, int y, int& right,
                                  int& bottom);
// Draws only when `draw` is non-zero (the strip measures first, then draws);
// right and bottom come out the same either way.
CADDOCK_API int vcDispOrvendaExplain(std::string_view text, platform::Canvas& canvas, int x, int y, int& right,
                                     int& bottom, int draw);

// The height of the bar: a line of Latin and Chinese text in the current font, plus 6.
CADDOCK_API int vcGetOrvendaBarHeight(platform::Canvas& canvas);
// Draws "Orvenda" at (x, y); right and bottom give the title's box, its width
// + 15 and its height + 8, measured from the title's own corner, not from (x, y).
CADDOCK_API void vcDrawOrvendaTitle(platform::Canvas& canvas, int x, int y, int& right, int& bottom);

// Makes the window topmost, at (0, 0), 400 x 100 pixels, without activating it; 1.
CADDOCK_API int vcSetTopMostWnd(platform::WindowRef& window);
// Draws the text at (x, y); 1.
CADDOCK_API int vcDrawStrInCtrl(platform::Canvas& canvas, std::string_view text, int x, int y);
CADDOCK_API int vcStringLenInBytes(std::string_view text);

}  // namespace caddock
