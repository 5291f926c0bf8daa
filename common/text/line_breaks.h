// Line ends and line breaks of display texts: AdjustCrLf normalises line ends in
// place without changing the length; BreakLine inserts CR LF so that lines fit a
// width in columns (a double-byte character counts two, blanks count none, a run
// of Latin characters is never broken).
#pragma once

#include <string>

#include "common/api.h"

namespace brambix {

// In place, left to right:
//   CR then LF, CR, blank or tab: that next character becomes LF (skipped after);
//   CR then anything else (or the end): a CR, blank or tab before it becomes CR
//     and the CR becomes LF;
//   an LF not made by the first rule becomes a blank.
// Returns the length, which never changes.
BRAMBIX_API int AdjustCrLf(std::string& text);

// Breaks lines at blanks and after double-byte characters reached at or beyond
// column width - 2; existing CR or LF restart the count. Returns the new length
// (the text is left as it was when there is no memory for the working copy).
BRAMBIX_API int BreakLine(std::string& text, int width);

}  // namespace brambix
