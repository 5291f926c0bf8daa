/*
 * Checks that the clock reads 2026-03-07 08:45, which KALVO_NOW must hold before the first clock
 * call.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

TEST(Clock, KalvoNowFixesTheClock) {
    platform::LocalDateTime now = platform::local_now();
    EXPECT_EQ(now.year, 2026);
    EXPECT_EQ(now.month, 3);
    EXPECT_EQ(now.day, 7);
    EXPECT_EQ(now.hour, 8);
    EXPECT_EQ(now.minute, 45);
    EXPECT_EQ(platform::today_serial(), platform::day_serial(2026, 3, 7));
}
