// Times and dates: the current UTC time as a count of 100-ns units since
// 1601-01-01 (the desktop's file time), elapsed milliseconds, day counts, and a
// time stamp shared by every process of the user (a small mapped file in the
// runtime folder; written and read with single 64-bit atomic accesses).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/api.h"

namespace brambix {

// Now, as a floating-point count of 100-ns units since 1601-01-01 UTC.
BRAMBIX_API double vcMyGetTime();
// Milliseconds since a vcMyGetTime value, truncated toward zero and held within
// the 32-bit range (a start in the far past gives INT32_MAX, not an overflow).
BRAMBIX_API int vcTimePassed(double start);
// Days since 1900-01-01 (that day is 0), Gregorian leap years; -1 for a month
// outside 1..12.
BRAMBIX_API int vcGetDaysFrom1900_1_1(int year, int month, int day);

// Writes now into the shared stamp.
BRAMBIX_API void vcSetNowTime();
// 1 when at most 120 s have passed since any process wrote the stamp, else 0
// (also when it was never written or cannot be read).
BRAMBIX_API int vcIsTimeRight();

namespace times_detail {
inline constexpr double kStampWindowSeconds = 120.0;
// Replaces the clock of these routines (file-time units); empty restores it.
BRAMBIX_API void set_file_time_source(std::function<std::uint64_t()> source);
// The stamp's mapped file.
BRAMBIX_API std::string shared_stamp_path();
}  // namespace times_detail

}  // namespace brambix
