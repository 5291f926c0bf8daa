/*
 * Tells the time from a fixed value or the system clock, converts dates to day numbers and back,
 * and draws random numbers from one shared generator. Both time queries ask fixed_now() first,
 * which consults KALVO_NOW once unless set_fixed_now() came earlier; a mutex guards that state.
 * Day numbers pass through a count of days from 1970, which also yields the weekday.
 */
#include "platform/clock/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace platform {
namespace {

std::mutex g_clock_mutex;
std::optional<LocalDateTime> g_fixed;
// Set once the environment was consulted or overridden, so it is not read again.
bool g_env_read = false;

std::optional<LocalDateTime> parse_kalvo_now(const char* text) {
    LocalDateTime t;
    // Five numbers are required; the seconds stay 0.
    if (!text || std::sscanf(text, "%d-%d-%d %d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute) != 5) {
        return std::nullopt;
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59) {
        return std::nullopt;
    }
    return t;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
long days_from_civil(int y, int m, int d) {
    // Years run from March, putting the leap day last: February 2000 counts in 1999.
    y -= m <= 2;
    // Rounds down for negative years too, where plain division would round towards zero.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr long kSerialOfUnixEpoch = 25569;  // 1970-01-01 as a day number from 1899-12-30

std::optional<LocalDateTime> fixed_now() {
    std::lock_guard lock(g_clock_mutex);
    if (!g_env_read) {
        g_env_read = true;
        if (!g_fixed) g_fixed = parse_kalvo_now(std::getenv("KALVO_NOW"));
    }
    return g_fixed;
}

LocalDateTime normalise(LocalDateTime t) {
    // The remainder can be as low as -6, and adding 11 keeps it positive. Day 0 gives 11 % 7 = 4,
    // Thursday.
    t.weekday = static_cast<int>(((days_from_civil(t.year, t.month, t.day) % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

}  // namespace

LocalDateTime local_now() {
    if (auto fixed = fixed_now()) return normalise(*fixed);
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    LocalDateTime t{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
    return t;
}

std::int64_t unix_now() {
    if (auto fixed = fixed_now()) {
        std::tm tm{};
        tm.tm_year = fixed->year - 1900;
        tm.tm_mon = fixed->month - 1;
        tm.tm_mday = fixed->day;
        tm.tm_hour = fixed->hour;
        tm.tm_min = fixed->minute;
        tm.tm_sec = fixed->second;
        // Lets mktime decide whether daylight saving applies on that date.
        tm.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&tm));
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

void set_fixed_now(std::optional<LocalDateTime> when) {
    std::lock_guard lock(g_clock_mutex);
    // Holds for nullopt as well, so KALVO_NOW cannot return after an explicit reset.
    g_env_read = true;
    g_fixed = when;
}

int day_serial(int year, int month, int day) {
    return static_cast<int>(days_from_civil(year, month, day) + kSerialOfUnixEpoch);
}

LocalDateTime from_day_serial(int serial) {
    // Inverse of days_from_civil.
    long z = serial - kSerialOfUnixEpoch + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March: 0 is March, 10 is January.
    const long mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    return normalise(t);
}

int today_serial() {
    LocalDateTime now = local_now();
    return day_serial(now.year, now.month, now.day);
}

// Draws take no lock, so threads sharing the engine must coordinate.
std::mt19937& random_engine() {
    static std::mt19937 engine([] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937(seed);
    }());
    return engine;
}

int random_below(int bound) {
    if (bound <= 0) return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(random_engine());
}

}  // namespace platform
