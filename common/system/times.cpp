// Times, day counts and the shared time stamp.
#include "common/system/times.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <ctime>

#include "platform/folders/folders.h"

namespace brambix {

namespace {

// Seconds from 1601-01-01 to 1970-01-01, and file-time units per second.
constexpr std::uint64_t kEpochDifferenceSeconds = 11644473600ull;
constexpr std::uint64_t kUnitsPerSecond = 10000000ull;

// Holds the replacement clock in a function-local static, built on first use. While it is empty,
// file_time_now reads the system clock.
std::function<std::uint64_t()>& file_time_source() {
    static std::function<std::uint64_t()> source;
    return source;
}

// Moves the Unix time to the 1601 start before scaling, so 1970-01-01 gives 11644473600 * 10000000
// = 116444736000000000. Dividing the nanoseconds by 100 yields the same units.
std::uint64_t file_time_now() {
    if (file_time_source()) return file_time_source()();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<std::uint64_t>(now.tv_sec) + kEpochDifferenceSeconds) * kUnitsPerSecond +
           static_cast<std::uint64_t>(now.tv_nsec) / 100;
}

// The mapped stamp of this process, mapped on first use; null when it cannot be.
std::atomic<std::uint64_t>* shared_stamp() {
    // The lambda runs once per process, and its result is kept even when it is null: after a
    // failed mapping, later calls do not try again.
    static std::atomic<std::uint64_t>* stamp = [] () -> std::atomic<std::uint64_t>* {
        std::string path = times_detail::shared_stamp_path();
        if (path.empty()) return nullptr;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return nullptr;
        // Setting the size of a file that has it already keeps its bytes.
        void* mapped = MAP_FAILED;
        // A new file grows to eight zero bytes, so an unwritten stamp reads as 0, which
        // vcIsTimeRight takes as never written. The mapping stays valid after the descriptor is
        // closed.
        if (::ftruncate(fd, sizeof(std::uint64_t)) == 0)
            mapped = ::mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        return mapped == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t>*>(mapped);
    }();
    return stamp;
}
// An atomic that needed a lock would keep that lock inside one process, and other processes
// mapping the file would not respect it.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the stamp is shared between processes");

constexpr bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
constexpr long long days_from_civil(long long y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula free of leap cases.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here. For 1970-01-01 the year becomes 1969, so era is 4, yoe 369, doy 306
    // and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
static_assert(is_leap(2000) && !is_leap(1900));

}  // namespace

namespace times_detail {

void set_file_time_source(std::function<std::uint64_t()> source) { file_time_source() = std::move(source); }

std::string shared_stamp_path() {
    std::error_code error;
    std::string folder = platform::ensure_runtime_folder(error);
    return folder.empty() ? std::string() : folder + "/time-stamp";
}

}  // namespace times_detail

double vcMyGetTime() { return static_cast<double>(file_time_now()); }

int vcTimePassed(double start) {
    double milliseconds = (static_cast<double>(file_time_now()) * 1e-7 - start * 1e-7) * 1000.0;
    // NaN must be caught first, since it passes both range checks below. Those checks in turn must
    // come before the cast, because converting an out-of-range double to int is undefined.
    if (std::isnan(milliseconds)) return 0;
    if (milliseconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (milliseconds <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(milliseconds);  // truncates toward zero
}

// The day is not checked but added as an offset to the first of the month, so January 32 counts as
// February 1. A result outside the int range gives -1, like a bad month.
int vcGetDaysFrom1900_1_1(int year, int month, int day) {
    if (month < 1 || month > 12) return -1;
    long long days = days_from_civil(year, static_cast<unsigned>(month), 1) - days_from_civil(1900, 1, 1) +
                     (static_cast<long long>(day) - 1);
    if (days > INT_MAX || days < INT_MIN) return -1;
    return static_cast<int>(days);
}

void vcSetNowTime() {
    if (auto* stamp = shared_stamp()) stamp->store(file_time_now());
}

int vcIsTimeRight() {
    auto* stamp = shared_stamp();
    if (!stamp) return 0;
    std::uint64_t written = stamp->load();
    if (written == 0) return 0;
    // Both times become double before the subtraction; as unsigned numbers, a stamp slightly ahead
    // of the clock would wrap to a huge age.
    double seconds = (static_cast<double>(file_time_now()) - static_cast<double>(written)) * 1e-7;
    return seconds <= times_detail::kStampWindowSeconds ? 1 : 0;
}

}  // namespace brambix
