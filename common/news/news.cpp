// Counting and marking news messages under the shared news lock.
#include "common/news/news.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <fstream>
#include <thread>

#include "common/text/strings.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"

namespace brambix {

using news_detail::NewsEdition;

namespace {

// The one kept lock handle of the process (either edition), -1 when none.
int g_lock_fd = -1;

// Only opens the lock file; the lock itself is taken by NewsLock around each access. The old
// handle is closed only once the new one is ready, so a failed open leaves the earlier one kept.
std::intptr_t open_lock(std::string_view lock_name) {
    std::string path = news_detail::lock_file_path(lock_name);
    if (path.empty()) return 0;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return 0;
    // Handles are never 0, which callers read as "no lock".
    if (fd < 3) {
        // Asks for the lowest free descriptor from 3 up, which keeps clear of the standard streams
        // as well as of 0. The low one is closed whether or not this works.
        int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        ::close(fd);
        if (moved < 0) return 0;
        fd = moved;
    }
    if (g_lock_fd >= 0) ::close(g_lock_fd);
    g_lock_fd = fd;
    return fd;
}

// Holds the kept lock for one file access, waiting at most kLockWaitMilliseconds;
// goes ahead unlocked when the wait runs out or there is no kept handle.
class NewsLock {
public:
    NewsLock() {
        if (g_lock_fd < 0) return;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(news_detail::kLockWaitMilliseconds);
        for (;;) {
            // A blocking flock has no time limit, so the lock is polled without blocking. The
            // deadline is checked after a try, so at least one attempt is made.
            if (::flock(g_lock_fd, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            // Another holder or an interrupting signal is worth a retry; any other error will not
            // pass by waiting, so the access goes ahead unlocked.
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            if (std::chrono::steady_clock::now() >= deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~NewsLock() {
        // Unlocks only what this object locked and leaves the descriptor open for the next access.
        // Two of these must not overlap in one process: they share a descriptor, so the inner
        // one's unlock would release the outer one's lock.
        if (held_) ::flock(g_lock_fd, LOCK_UN);
    }
    NewsLock(const NewsLock&) = delete;
    NewsLock& operator=(const NewsLock&) = delete;

private:
    bool held_ = false;
};

std::string news_file_path(std::string_view name) {
    return platform::resolve_path(name, platform::windows_folder());
}

// The value of the leading decimal digits, saturated at INT_MAX; 0 when none.
int leading_number(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the value small enough that the next multiplication
        // cannot overflow. A run of nines stops at the tenth digit, where 9999999999 passes
        // INT_MAX.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

int last_viewed(const NewsEdition& edition) {
    NewsLock lock;
    std::ifstream in(news_file_path(edition.viewed_file), std::ios::binary);
    std::string line;
    // A missing or empty file counts as nothing viewed, so every message numbered 1 or more is
    // new.
    if (!in || !std::getline(in, line)) return 0;
    return leading_number(line);
}

int count_new_messages(const NewsEdition& edition, std::string* list_path) {
    int viewed = last_viewed(edition);
    std::string path = news_file_path(edition.list_file);
    // Set before the list is opened, so the caller gets the path even when the result is -2.
    if (list_path) *list_path = path;

    // Taken only after last_viewed has released its own lock.
    NewsLock lock;
    std::ifstream in(path, std::ios::binary);
    if (!in) return -2;
    int count = 0;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the carriage return of a CRLF line, so an empty line arrives as "\r"
        // and must be trimmed before the test.
        StrongRtrim(line);
        if (line.empty()) break;
        // Each line is judged by itself, so the list need not be sorted. A line without a number
        // counts as 0 and is never new.
        if (news_detail::message_number(line) > viewed) ++count;
    }
    return count;
}

// The number is stored without comparing it to the old one, so a lower number makes messages count
// as new again.
int record_viewed(const NewsEdition& edition, int number) {
    std::error_code error;
    std::string folder = platform::ensure_windows_folder(error);
    if (folder.empty()) return 0;
    NewsLock lock;
    return platform::replace_file_contents(news_file_path(edition.viewed_file), std::to_string(number), error) ? 1 : 0;
}

int close_lock() {
    if (g_lock_fd < 0) return 0;
    int result = ::close(g_lock_fd);
    // Cleared even when close fails, so that a descriptor number the system may hand out again is
    // never used as the lock.
    g_lock_fd = -1;
    return result == 0 ? 1 : 0;
}

}  // namespace

namespace news_detail {

std::string lock_file_path(std::string_view lock_name) {
    std::error_code error;
    std::string folder = platform::ensure_runtime_folder(error);
    if (folder.empty()) return {};
    return folder + "/" + std::string(lock_name) + ".lock";
}

int message_number(std::string_view line) {
    std::size_t dot = line.find('.');
    // The dot must be at index 4 or less: "1234.x" gives 1234, while "123456.x" has its dot at 6
    // and is cut to 12345.
    std::string_view digits = (dot != std::string_view::npos && dot < 5) ? line.substr(0, dot) : line.substr(0, 5);
    return leading_number(digits);
}

}  // namespace news_detail

std::intptr_t vcInitQvxAdv() { return open_lock(news_detail::kTarvinEdition.lock_name); }
std::intptr_t vcInitQvxAdvForDravik() { return open_lock(news_detail::kDravikEdition.lock_name); }
int vcEndQvxAdv() { return close_lock(); }
int vcEndQvxAdvForDravik() { return close_lock(); }

int vcIfNewMsgExist(std::string* list_path) { return count_new_messages(news_detail::kTarvinEdition, list_path); }
int vcIfNewMsgExistForDravik(std::string* list_path) {
    return count_new_messages(news_detail::kDravikEdition, list_path);
}

int vcSetMaxViewedMsg(int number) { return record_viewed(news_detail::kTarvinEdition, number); }
int vcSetMaxViewedMsgForDravik(int number) { return record_viewed(news_detail::kDravikEdition, number); }

}  // namespace brambix
