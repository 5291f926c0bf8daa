// The one clock and the one random generator of a process.
// The calendar is local time. KALVO_NOW="YYYY-MM-DD HH:MM" fixes the clock for
// black-box tests; unit tests fix it with set_fixed_now(). Elapsed-time code uses
// std::chrono::steady_clock directly and is not affected.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "platform/api.h"

namespace platform {

struct LocalDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    int weekday = 0;  // 0 = Sunday
};

// Now, in local time (the fixed time when one is set).
PLATFORM_API LocalDateTime local_now();

// Seconds since the epoch, consistent with local_now().
PLATFORM_API std::int64_t unix_now();

// Fixes the clock (nullopt lets it run again). Overrides KALVO_NOW.
PLATFORM_API void set_fixed_now(std::optional<LocalDateTime> when);

// Day numbers counted from 1899-12-30 (1900-01-01 is 2).
PLATFORM_API int day_serial(int year, int month, int day);
PLATFORM_API LocalDateTime from_day_serial(int serial);
PLATFORM_API int today_serial();

// The process-wide generator, seeded once on first use.
PLATFORM_API std::mt19937& random_engine();
// A uniform number in [0, bound); 0 when bound <= 0.
PLATFORM_API int random_below(int bound);

}  // namespace platform
