// The question file: GBK lines; the first holds the number of questions, then
// each question is its line and three option lines whose first character marks
// the right option with "$". One file is open per process.
#pragma once

#include <string_view>

#include "common/api.h"
#include "platform/ui/window.h"

namespace brambix {

// Opens the file (closing an earlier one) and returns the number on its first
// line (0 when it is no number); -1 when it cannot be opened.
BRAMBIX_API int vcOpenUsageTest(std::string_view path);
// Reads the next question into the windows (each may be null): the question
// line, and each option without its marker. Returns the index 0..2 of the option
// marked "$" (the last when several are, 0 when none is); lines missing at the
// end of the file show as empty texts. -1 when no file is open.
BRAMBIX_API int vcGetUsageQt(platform::WindowRef* question, platform::WindowRef* option1,
                             platform::WindowRef* option2, platform::WindowRef* option3);
BRAMBIX_API void vcCloseUsageTest();

}  // namespace brambix
