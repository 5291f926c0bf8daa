/*
 * Checks day numbers in both directions, the fixed clock with its derived weekday, and the range
 * of the random numbers.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(DaySerial, KnownDates) {
    struct Case {
        int y, m, d, serial;
    } cases[] = {
        {1899, 12, 30, 0}, {1900, 1, 1, 2}, {1970, 1, 1, 25569}, {2000, 2, 29, 36585}, {2026, 12, 19, 46375},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::day_serial(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        platform::LocalDateTime back = platform::from_day_serial(c.serial);
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.m);
        EXPECT_EQ(back.day, c.d);
    }
}

TEST(Clock, FixedNowDrivesTodayAndWeekday) {
    platform::set_fixed_now(platform::LocalDateTime{2026, 12, 19, 10, 30});
    EXPECT_EQ(platform::today_serial(), 46375);
    EXPECT_EQ(platform::local_now().weekday, 6);  // a Saturday
    EXPECT_EQ(platform::local_now().hour, 10);
    // The fixed time is process-wide, so it is released before other tests run.
    platform::set_fixed_now(std::nullopt);
    // Only a lower bound, since the real clock runs again.
    EXPECT_GT(platform::today_serial(), 46000);
}

TEST(Random, StaysInRange) {
    for (int i = 0; i < 1000; ++i) {
        int r = platform::random_below(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
    }
    EXPECT_EQ(platform::random_below(0), 0);
    // Equal addresses prove that one engine is shared.
    EXPECT_EQ(&platform::random_engine(), &platform::random_engine());
}

}  // namespace
