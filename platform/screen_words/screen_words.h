// The text under a point of the screen, read from the program whose window
// lies on top there (X11 stacking order) through the desktop's accessibility
// bus (AT-SPI2): the line, the pointer's character in it and the character's
// top and bottom; and whether the PRIMARY selection belongs to that window's
// program, with its text. Password fields and our own windows are never read.
// The reads run on a thread of their own, bounded in time, so a program that
// does not answer costs the caller one bounded wait. No Qt.
#pragma once

#include <string>

#include "platform/api.h"

namespace platform::screen_words {

struct LineAtPoint {
    std::string line;         // UTF-8
    int pointer_char = -1;    // index of the pointer's character (code points) in line
    int top = 0, bottom = 0;  // the character's screen rows
};

// The whole read's bound; a program that lets it run out is skipped for a while.
inline constexpr int kReadBudgetMs = 150;
inline constexpr int kSkipProgramMs = 3000;

struct PointRead {
    enum class Window { None, Ours, Other };
    Window window = Window::None;  // what lies on top at the point
    bool answered = true;          // false: the read ran out of time (or the program is being skipped)
    bool has_line = false;
    LineAtPoint line;
    // PRIMARY is owned by the program of the window on top (never when it is ours).
    bool selection_here = false;
    std::string selection;  // its first line (UTF-8), when asked for and read
};

// One read at the point, waiting at most `budget_ms`; `want_selection` also
// reads the selection's text when it belongs here.
PLATFORM_API PointRead read_at(int x, int y, bool want_selection, int budget_ms = kReadBudgetMs);

// The line alone: false, with `found` untouched, when no accessible text of
// another program lies on top at the point, the text is a password, or no
// accessibility bus answers in time.
PLATFORM_API bool read_line_at(int x, int y, LineAtPoint& found);

}  // namespace platform::screen_words
