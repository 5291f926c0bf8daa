// The word-list export file of the card program (a WordListTextFile): per call a
// word line and a meaning line, each trimmed and written only when not empty,
// ending in CR LF. One file per process from open to close; the file appears
// whole when it is closed (written beside it and renamed over it).
#pragma once

#include <string>
#include <string_view>

#include "learning-data/ferranquist/api.h"

namespace ferranquist {

FERRANQUIST_API int vcOpenExportFile(std::string_view path);  // 1, -1
// Trims both texts in place (leading blanks and tabs, trailing blanks, tabs, CR, LF).
FERRANQUIST_API void vcWriteExportFile(std::string& word, std::string& meaning);
// Makes the file whole: 1 when it replaced the target, -1 when nothing was open
// or a write or the replacement failed (the target then stays as it was).
FERRANQUIST_API int vcCloseExportFile();

}  // namespace ferranquist
