// The suite's own command-line splitter, for the command strings the programs
// hand one another: a blank outside double quotes separates arguments (two
// blanks in a row give an empty argument between them), a double quote toggles
// quoting, and an argument that starts with a double quote loses its first and
// last characters. Leading and trailing blanks of the line are ignored. Bytes
// are walked one at a time, which is safe for GBK text: no GBK trail byte is a
// blank or a double quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace platform {

// The arguments of a command line in order; an empty (or all-blank) line has none.
// The n-th argument (1-based) of a command line is element n-1, or "" past the end.
PLATFORM_API std::vector<std::string> split_command_line(std::string_view line);

}  // namespace platform
