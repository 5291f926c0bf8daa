// The record-set lock, the journal format and the tidy-up of a folder.
#include "platform/files/record_sets.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/files/files.h"
#include "platform/files/journal.h"
#include "platform/folders/folders.h"
#include "platform/presence/presence.h"

namespace platform {
namespace journal {

std::string encode(const Renames& renames) {
    std::string bytes(kHeader);
    for (const auto& [temporary, target] : renames) {
        bytes.append(temporary).push_back('\0');
        bytes.append(target).push_back('\0');
    }
    bytes.append(kEnd);
    return bytes;
}

bool decode(std::string_view bytes, Renames& renames) {
    renames.clear();
    if (!bytes.starts_with(kHeader) || !bytes.ends_with(kEnd)) return false;
    bytes.remove_prefix(kHeader.size());
    bytes.remove_suffix(kEnd.size());
    while (!bytes.empty()) {
        std::size_t first = bytes.find('\0');
        if (first == std::string_view::npos) return false;
        std::size_t second = bytes.find('\0', first + 1);
        if (second == std::string_view::npos) return false;
        renames.emplace_back(std::string(bytes.substr(0, first)), std::string(bytes.substr(first + 1, second - first - 1)));
        bytes.remove_prefix(second + 1);
    }
    return true;
}

long owner_of(std::string_view name) {
    if (name.starts_with(kTemporaryPrefix)) {
        name.remove_prefix(kTemporaryPrefix.size());
    } else if (name.starts_with(kJournalPrefix)) {
        name.remove_prefix(kJournalPrefix.size());
    } else {
        return 0;
    }
    long pid = 0;
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9' && digits < 10) {
        pid = pid * 10 + (name[digits] - '0');
        ++digits;
    }
    return digits > 0 && digits < name.size() && name[digits] == '-' ? pid : 0;
}

}  // namespace journal

namespace {

constexpr std::string_view kLockPrefix = "records-";
constexpr std::string_view kLockSuffix = ".lock";

// The locks this process holds, so that a second hold of one set does not wait
// on the first (flock would: each open is its own holder).
struct HeldLock {
    int fd = -1;
    int holds = 0;
};
std::mutex g_locks_mutex;
std::map<std::string, HeldLock> g_locks;

std::string absolute_key(std::string_view set_path) {
    std::string path(set_path);
    std::error_code error;
    if (path.empty() || path[0] != '/') path = current_folder(error) + "/" + path;
    std::size_t slash = path.rfind('/');
    std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    std::string name = path.substr(slash + 1);
    if (char* real = ::realpath(folder.c_str(), nullptr)) {
        folder = real;
        ::free(real);
    }
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return (folder == "/" ? "" : folder) + "/" + name;
}

bool process_runs(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

void sync_folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Finishes one journal when its writer is gone (waiting while it still renames).
void complete_journal(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st;
    // Unlinked while we waited: its writer finished.
    if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
        ::close(fd);
        return;
    }
    std::string bytes;
    std::error_code error;
    journal::Renames renames;
    if (read_file_contents(path, bytes, error) && journal::decode(bytes, renames)) {
        for (const auto& [temporary, target] : renames) {
            struct stat temp_st;
            if (temporary.empty()) {
                ::unlink(target.c_str());
                sync_folder_of(target);
            } else if (::lstat(temporary.c_str(), &temp_st) == 0 && S_ISREG(temp_st.st_mode)) {
                ::rename(temporary.c_str(), target.c_str());
                sync_folder_of(target);
            }
        }
    }
    ::unlink(path.c_str());
    sync_folder_of(path);
    ::close(fd);
}

}  // namespace

RecordSetLock::RecordSetLock(std::string_view set_path) {
    lock_path_ = record_set_lock_path(set_path);
    if (lock_path_.empty()) {
        error_ = std::make_error_code(std::errc::permission_denied);
        return;
    }
    std::lock_guard guard(g_locks_mutex);
    HeldLock& held = g_locks[lock_path_];
    if (held.holds == 0) {
        int fd = ::open(lock_path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            error_ = {errno, std::generic_category()};
            g_locks.erase(lock_path_);
            return;
        }
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = {errno, std::generic_category()};
            ::close(fd);
            g_locks.erase(lock_path_);
            return;
        }
        held.fd = fd;
    }
    ++held.holds;
    held_ = true;
}

RecordSetLock::~RecordSetLock() {
    if (!held_) return;
    std::lock_guard guard(g_locks_mutex);
    auto it = g_locks.find(lock_path_);
    if (it == g_locks.end()) return;
    if (--it->second.holds == 0) {
        ::close(it->second.fd);  // the lock file stays: removing it would race a waiter
        g_locks.erase(it);
    }
}

std::string record_set_lock_path(std::string_view set_path) {
    std::error_code error;
    std::string folder = ensure_runtime_folder(error);
    if (folder.empty()) return {};
    return folder + "/" + std::string(kLockPrefix) + presence::title_stem(absolute_key(set_path)) +
           std::string(kLockSuffix);
}

void tidy_folder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    if (!list_folder(folder, names, error)) return;
    const std::string base = folder.empty() ? "." : folder == "/" ? "" : folder;
    // Temporary files of ended processes are noted before the journals are done,
    // so that a journal written just before its writer ended is completed first.
    std::vector<std::string> ended;
    for (const std::string& name : names) {
        if (!name.starts_with(journal::kTemporaryPrefix)) continue;
        if (!process_runs(journal::owner_of(name))) ended.push_back(base + "/" + name);
    }
    for (const std::string& name : names) {
        if (name.starts_with(journal::kJournalPrefix)) complete_journal(base + "/" + name);
    }
    for (const std::string& path : ended) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode)) ::unlink(path.c_str());
        if (S_ISDIR(st.st_mode)) remove_work_folder(path);
    }
}

std::string make_work_folder(const std::string& parent, std::error_code& error) {
    static std::atomic<unsigned> counter{0};
    error.clear();
    tidy_folder(parent);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = (parent == "/" ? "" : parent) + "/" + std::string(journal::kTemporaryPrefix) +
                           std::to_string(::getpid()) + "-d" + std::to_string(counter.fetch_add(1));
        if (::mkdir(path.c_str(), 0700) == 0) return path;
        if (errno != EEXIST) break;
    }
    error = {errno, std::generic_category()};
    return {};
}

void remove_work_folder(const std::string& folder) {
    auto remove_files_of = [](const std::string& path, bool with_folders, auto& self) -> void {
        std::vector<std::string> names;
        std::error_code error;
        if (!list_folder(path, names, error)) return;
        for (const std::string& name : names) {
            const std::string entry = path + "/" + name;
            struct stat st;
            if (::lstat(entry.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                if (with_folders) {
                    self(entry, false, self);
                    ::rmdir(entry.c_str());
                }
            } else {
                ::unlink(entry.c_str());
            }
        }
    };
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    remove_files_of(folder, true, remove_files_of);
    ::rmdir(folder.c_str());
}

bool is_work_file_name(std::string_view name) { return name.starts_with(journal::kWorkPrefix); }

}  // namespace platform
