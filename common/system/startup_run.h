// Programs started at login: each value name is an XDG autostart entry
// "<autostart folder>/<name>.desktop" whose Exec starts the command line (its
// program translated to our binary). The entry also keeps the caller's command
// line as given, which is what the checks compare. Names must be plain file names.
#pragma once

#include <string_view>

#include "common/api.h"

namespace brambix {

// Writes the entry; 0, or -1 (a name that is no plain file name, an empty
// command line, a file that cannot be written).
BRAMBIX_API int vcSetStartupRun(std::string_view name, std::string_view command_line);
// Removes the entry; 0 when it is gone afterwards, -1 when it could not be removed.
BRAMBIX_API int vcRemoveStartupRun(std::string_view name);
// 1 when the entry exists and keeps the command line (without regard to ASCII
// case), else 0.
BRAMBIX_API int vcIfStartupRun(std::string_view name, std::string_view command_line);
// 1 when vcIfStartupRun says so, else the result of vcSetStartupRun.
BRAMBIX_API int vcMakeSureStartupRun(std::string_view name, std::string_view command_line);

namespace startup_detail {
// The key of an entry that keeps the caller's command line (GBK text as UTF-8).
inline constexpr std::string_view kCommandLineKey = "X-Kalvo-CommandLine";
}  // namespace startup_detail

}  // namespace brambix
