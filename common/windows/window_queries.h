// Queries of the keyboard, the mouse and the suite's windows.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/api.h"

namespace brambix {

// 1 while a Ctrl key is down, else 0.
BRAMBIX_API int vcIfCtrlPressed();
// The cursor position in screen pixels.
BRAMBIX_API void vcGetMousePosition(int& x, int& y);
// A non-zero handle of a top-level window whose title is exactly the text (GBK):
// one of this process's windows, else a title another program of the suite has
// registered; 0 when there is none.
BRAMBIX_API std::intptr_t vcFindWindow(std::string_view title);

}  // namespace brambix
