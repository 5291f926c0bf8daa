/*
 * Checks day counts, elapsed time and the stamp shared between processes. Cases that need exact
 * times replace the clock through set_file_time_source. That clock is shared by the whole process,
 * so each such test puts the system clock back at its end.
 */
#include "common/system/times.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <limits>
#include <thread>

using namespace brambix;

namespace {

// 1900-03-01 gives 31 + 28 = 59 because 1900 is no leap year, while 2000-02-29 and 2000-03-01 are
// consecutive days. The day before the start gives -1, the same number that a bad month gives.
TEST(Days, CountFrom1900WithGregorianLeapYears) {
    struct Case {
        int year, month, day, days;
    } cases[] = {
        {1900, 1, 1, 0},     {1900, 3, 1, 59},    {2000, 3, 1, 36584}, {1900, 12, 31, 364},
        {1901, 1, 1, 365},   {2000, 2, 29, 36583}, {2100, 3, 1, 73108}, {1899, 12, 31, -1},
        {2026, 12, 19, 46373},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vcGetDaysFrom1900_1_1(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(vcGetDaysFrom1900_1_1(2000, 0, 1), -1);
    EXPECT_EQ(vcGetDaysFrom1900_1_1(2000, 13, 1), -1);
}

TEST(Times, NowIsAFileTimeAndElapsedTimeIsInMilliseconds) {
    // 2020-01-01 in file-time units is 132223104000000000.
    EXPECT_GT(vcMyGetTime(), 132223104000000000.0);
    double start = vcMyGetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int passed = vcTimePassed(start);
    EXPECT_GE(passed, 1500);
    // The upper bound leaves a second of slack for a sleep that overruns on a busy machine.
    EXPECT_LT(passed, 2500);
}

TEST(Times, ElapsedTimeHoldsWithinTheIntegerRange) {
    EXPECT_EQ(vcTimePassed(0.0), INT_MAX);            // centuries ago
    EXPECT_EQ(vcTimePassed(vcMyGetTime() * 2), INT_MIN);  // far in the future
    EXPECT_EQ(vcTimePassed(std::numeric_limits<double>::quiet_NaN()), 0);
    // A fixed clock makes the result exact: 15000 units of 100 ns are 1.5 ms, which becomes 1 or
    // -1.
    times_detail::set_file_time_source([] { return 1000000000ull; });
    EXPECT_EQ(vcTimePassed(1000000000.0 - 15000.0), 1);  // 1.5 ms truncates toward zero
    EXPECT_EQ(vcTimePassed(1000000000.0 + 15000.0), -1);
    times_detail::set_file_time_source({});
}

TEST(SharedStamp, WrittenByAnotherProcessHoldsForTwoMinutes) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vcSetNowTime();
        // _exit ends the child at once, so it neither runs the remaining tests nor the parent's
        // exit handlers.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(vcIsTimeRight(), 1);

    // Read after the child wrote its stamp, so the real age is slightly more than the offsets
    // below. Using 119 s and 121 s leaves a second on each side of the 120 s limit.
    std::uint64_t now = static_cast<std::uint64_t>(vcMyGetTime());
    times_detail::set_file_time_source([now] { return now + 119ull * 10000000ull; });
    EXPECT_EQ(vcIsTimeRight(), 1);
    times_detail::set_file_time_source([now] { return now + 121ull * 10000000ull; });
    EXPECT_EQ(vcIsTimeRight(), 0);
    times_detail::set_file_time_source({});
}

}  // namespace
