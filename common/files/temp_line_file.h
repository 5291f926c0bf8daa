// TempLineFile: the one output file of a process that a caller fills line by
// line (the caller adds the line ends). Opening it again closes the earlier one.
#pragma once

#include <string_view>

#include "common/api.h"

namespace brambix {

// Creates the file for binary writing; 1, or -1.
BRAMBIX_API int vcOpenTmpFile(std::string_view path);
// Writes the text as it is; the bytes written, -1 when no file is open or the write fails.
BRAMBIX_API int vcWriteTmpFileLine(std::string_view text);
// Closes the file (nothing when none is open).
BRAMBIX_API void vcCloseTmpFile();

}  // namespace brambix
