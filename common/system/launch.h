// Starting outside programs: the desktop's opener ("xdg-open", found on PATH) for
// pages, mail and files, and the result codes the callers read from a start.
#pragma once

#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix::system_detail {

inline constexpr std::string_view kDesktopOpener = "xdg-open";

// A start's result as the callers read it: above 31 means started.
inline constexpr int kStartedResult = 33;
inline constexpr int kStartFileNotFound = 2;
inline constexpr int kStartAccessDenied = 5;
inline constexpr int kStartOutOfResources = 0;
BRAMBIX_API int start_result_code(int process_result);

// Hands one URL or path to the opener as its only argument (no shell). The
// opener fails at once when it finds no program for the target, so it is
// watched for a moment: platform::kProcessStarted when it is still running or
// ended well, its exit code (1 to 255) when it ended in failure, or the process
// module's failure code when it could not be started.
BRAMBIX_API int open_with_desktop(const std::string& target);
// Shows the learner that the desktop could not open a page, a mail or a file.
BRAMBIX_API void tell_opener_failed();

// Bytes outside the unreserved set (and outside `keep`) as %XX.
BRAMBIX_API std::string percent_encode(std::string_view bytes, std::string_view keep = {});

}  // namespace brambix::system_detail
