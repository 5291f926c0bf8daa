// The line of text under a point of the screen, read from the program that
// shows it through the desktop's accessibility bus (AT-SPI2): the line, the
// pointer's character in it and the character's top and bottom. Password
// fields and our own process are never read. No Qt.
#pragma once

#include <string>

#include "platform/api.h"

namespace platform::screen_words {

struct LineAtPoint {
    std::string line;         // UTF-8
    int pointer_char = -1;    // index of the pointer's character (code points) in line
    int top = 0, bottom = 0;  // the character's screen rows
};

// False, with `found` untouched, when no accessible text lies at the point,
// the text is a password, or no accessibility bus answers.
PLATFORM_API bool read_line_at(int x, int y, LineAtPoint& found);

}  // namespace platform::screen_words
