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
#include <set>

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
    } else if (name.starts_with(kGuardPrefix)) {
        name.remove_prefix(kGuardPrefix.size());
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

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string guard_path(const std::string& folder, const std::string& journal_path) {
    const std::string name = journal_path.substr(journal_path.rfind('/') + 1);
    return (folder == "/" ? "" : folder) + "/" + std::string(kGuardPrefix) + name.substr(std::min(name.size(), kJournalPrefix.size()));
}

// A folder by its real path, so that two spellings of one folder are one.
static std::string real_folder(const std::string& folder) {
    char* real = ::realpath(folder.c_str(), nullptr);
    if (real == nullptr) return folder;
    std::string path = real;
    ::free(real);
    return path;
}

std::vector<std::string> guarded_folders(const Renames& renames, const std::string& journal_path) {
    std::set<std::string> folders;
    for (const auto& [temporary, target] : renames) {
        if (!temporary.empty()) folders.insert(real_folder(folder_of(temporary)));
        folders.insert(real_folder(folder_of(target)));
    }
    folders.erase(real_folder(folder_of(journal_path)));
    return {folders.begin(), folders.end()};
}

bool carry_out(const Renames& renames, std::error_code& error) {
    std::set<std::string> changed;
    for (const auto& [temporary, target] : renames) {
        bool done = false;
        int failure = 0;
        for (int attempt = 0; attempt < 2 && !done; ++attempt) {
            struct stat st;
            if (temporary.empty()) {
                done = ::unlink(target.c_str()) == 0 || errno == ENOENT;
            } else if (::lstat(temporary.c_str(), &st) != 0) {
                done = errno == ENOENT;  // renamed before
            } else {
                done = ::rename(temporary.c_str(), target.c_str()) == 0;
            }
            if (!done) failure = errno;
        }
        if (!done) {
            error = {failure, std::generic_category()};
            return false;
        }
        changed.insert(folder_of(target));
    }
    // The renames are durable before the journal that would redo them goes.
    for (const std::string& folder : changed) sync_to_disk(folder);
    return true;
}

void remove_journal(const std::string& journal_path, const Renames& renames) {
    if (::unlink(journal_path.c_str()) != 0 && errno != ENOENT) return;  // the guards stay with it
    sync_to_disk(folder_of(journal_path));
    for (const std::string& folder : guarded_folders(renames, journal_path))
        ::unlink(guard_path(folder, journal_path).c_str());
}

}  // namespace journal

namespace {

constexpr std::string_view kLockPrefix = "records-";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kLockFolder = ".kalvo-locks";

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

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether every path the journal names lies in its own folder or in a folder
// holding its guard (a guard naming this very journal).
bool names_only_its_own_folders(const std::string& path, int fd, const journal::Renames& renames) {
    struct stat journal_st, own_st;
    if (::fstat(fd, &journal_st) != 0 || ::stat(journal::folder_of(path).c_str(), &own_st) != 0) return false;
    std::map<std::string, bool> allowed;
    auto folder_allowed = [&](const std::string& named) {
        if (named.empty() || named[0] != '/') return false;
        const std::string folder = journal::folder_of(named);
        auto found = allowed.find(folder);
        if (found != allowed.end()) return found->second;
        bool ok = false;
        struct stat st;
        if (::stat(folder.c_str(), &st) == 0 && same_file(st, own_st)) {
            ok = true;
        } else {
            std::string guarded;
            std::error_code error;
            const std::string guard = journal::guard_path(folder, path);
            ok = ::lstat(guard.c_str(), &st) == 0 && S_ISREG(st.st_mode) && read_file_contents(guard, guarded, error) &&
                 ::stat(guarded.c_str(), &st) == 0 && same_file(st, journal_st);
        }
        allowed[folder] = ok;
        return ok;
    };
    for (const auto& [temporary, target] : renames) {
        if (!temporary.empty() && !folder_allowed(temporary)) return false;
        if (!folder_allowed(target)) return false;
    }
    return true;
}

// Finishes one journal when its writer is gone (waiting while it still renames).
// A journal that cannot be read, or that names a path outside its own folders, is
// no change of ours: it is left undone, and removed when it lies in the folder
// being tidied (`in_tidied_folder`), never elsewhere. One whose renames are
// refused again stays for the next tidy.
void complete_journal(const std::string& path, bool in_tidied_folder) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st;
    // Unlinked while we waited: its writer finished.
    if (::fstat(fd, &st) != 0 || st.st_nlink == 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    std::string bytes;
    std::error_code error;
    journal::Renames renames;
    if (read_file_contents(path, bytes, error) && journal::decode(bytes, renames) &&
        names_only_its_own_folders(path, fd, renames)) {
        if (journal::carry_out(renames, error)) journal::remove_journal(path, renames);
    } else if (in_tidied_folder) {
        ::unlink(path.c_str());
    }
    ::close(fd);
}

// This process's work folders that remove_work_folder had to keep for a
// journal not yet completed: finished by the next tidy of their parent.
std::mutex g_kept_mutex;
std::set<std::string> g_kept_work_folders;
bool is_kept_work_folder(const std::string& folder) {
    std::lock_guard guard(g_kept_mutex);
    return g_kept_work_folders.count(folder) > 0;
}
void keep_work_folder(const std::string& folder, bool kept) {
    std::lock_guard guard(g_kept_mutex);
    if (kept) g_kept_work_folders.insert(folder);
    else g_kept_work_folders.erase(folder);
}

// The guards of a folder (of ended writers only, or all): the journal each names
// is completed first, then the guard goes. False when a journal is still pending.
bool settle_guards(const std::string& folder, bool only_ended) {
    std::vector<std::string> names;
    std::error_code error;
    if (!list_folder(folder, names, error)) return true;
    bool settled = true;
    for (const std::string& name : names) {
        if (!name.starts_with(journal::kGuardPrefix)) continue;
        if (only_ended && process_runs(journal::owner_of(name))) continue;
        const std::string guard = (folder == "/" ? "" : folder) + "/" + name;
        std::string journal_path;
        struct stat st;
        if (::lstat(guard.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        read_file_contents(guard, journal_path, error);
        // Only the journal of the guard's own name: a guard cannot send a tidy elsewhere.
        const bool its_journal = journal::guard_path(folder, journal_path) == guard &&
                                 journal_path.substr(journal_path.rfind('/') + 1).starts_with(journal::kJournalPrefix);
        if (its_journal) complete_journal(journal_path, false);
        if (its_journal && ::lstat(journal_path.c_str(), &st) == 0) {
            settled = false;
        } else {
            ::unlink(guard.c_str());
        }
    }
    return settled;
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

namespace {

// The lock folder of a set: ".kalvo-locks" beside the set's folder (the
// installation, for a learner folder or "bdclib"), found from the set's own path
// so that every writer meets the same file whatever its environment. Where it
// cannot be made (a folder no one may write), the runtime folder stands in.
std::string lock_folder_for(const std::string& key) {
    const std::string parent = journal::folder_of(journal::folder_of(key));
    const std::string folder = (parent == "/" ? "" : parent) + "/" + std::string(kLockFolder);
    struct stat st;
    if (::mkdir(folder.c_str(), 0700) == 0 || (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
                                               ::access(folder.c_str(), W_OK) == 0))
        return folder;
    std::error_code error;
    return ensure_runtime_folder(error);
}

}  // namespace

std::string record_set_lock_path(std::string_view set_path) {
    const std::string key = absolute_key(set_path);
    const std::string folder = lock_folder_for(key);
    if (folder.empty()) return {};
    return folder + "/" + std::string(kLockPrefix) + presence::title_stem(key) + std::string(kLockSuffix);
}

void tidy_folder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    if (!list_folder(folder, names, error)) return;
    const std::string base = folder.empty() ? "." : folder == "/" ? "" : folder;
    // Temporary files of ended processes are noted before the journals are done,
    // so that a journal written just before its writer ended is completed first;
    // so are the journals kept in other folders that this folder's guards name.
    std::vector<std::string> ended;
    for (const std::string& name : names) {
        if (!name.starts_with(journal::kTemporaryPrefix)) continue;
        if (!process_runs(journal::owner_of(name)) || is_kept_work_folder(base + "/" + name))
            ended.push_back(base + "/" + name);
    }
    for (const std::string& name : names) {
        if (name.starts_with(journal::kJournalPrefix)) complete_journal(base + "/" + name, true);
    }
    settle_guards(folder.empty() ? "." : folder, true);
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
    // Files that a journal still has to move stay with their folder.
    bool settled = settle_guards(folder, false);
    std::vector<std::string> names;
    std::error_code error;
    list_folder(folder, names, error);
    for (const std::string& name : names) {
        const std::string entry = folder + "/" + name;
        if (::lstat(entry.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) settled = settle_guards(entry, false) && settled;
    }
    if (!settled) {
        keep_work_folder(folder, true);  // the next tidy of its parent tries again
        return;
    }
    keep_work_folder(folder, false);
    remove_files_of(folder, true, remove_files_of);
    ::rmdir(folder.c_str());
}

bool is_work_file_name(std::string_view name) { return name.starts_with(journal::kWorkPrefix); }

}  // namespace platform
