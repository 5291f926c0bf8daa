// Results of brambix's threaded jobs, as their result routines answer them.
#pragma once

namespace brambix {

inline constexpr int kJobNoResult = 0;   // not started, or still working
inline constexpr int kJobDone = 1;       // finished, the output file made
inline constexpr int kJobCancelled = 2;  // stopped by the cancel flag, no output file
inline constexpr int kJobFailed = -1;    // missing or unreadable input, or the output could not be written

}  // namespace brambix
