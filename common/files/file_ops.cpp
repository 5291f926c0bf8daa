/*
 * Resolves suite paths to POSIX paths, then copies, appends, deletes, renames or compares the
 * files behind them. The group calls first gather a full list of matches and then walk it in
 * copy_entries or delete_entries, which carry on after a failure and report it at the end. The
 * folder-wide deletes ask deletable_folder before they list anything. An empty result from
 * posix_path is handled as a failure. Success is 1 for the copies and group deletes but 0 for the
 * append, the single deletes, the rename and the time copy.
 */
#include "common/files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/files/suite_files.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"

namespace brambix {

using files_detail::absolute_posix_path;
using files_detail::FolderEntry;
using files_detail::list_matches;
using files_detail::make_writable;
using files_detail::posix_path;

namespace {

bool copy_one(const std::string& source, const std::string& destination) {
    std::error_code error;
    return platform::copy_file(source, destination, error);
}

bool delete_one(const std::string& posix) {
    std::error_code error;
    // The path is tidied as text only: "/a/x/../b" becomes "/a/b" even where x is a link.
    std::string absolute = std::filesystem::absolute(posix, error).lexically_normal().string();
    return !error && platform::delete_regular_file(absolute, error);
}

// The real folder a path leads to, links followed, without a trailing '/'.
std::string real_folder(const std::string& absolute) {
    std::error_code error;
    // weakly_canonical follows links in the part of the path that exists and keeps the rest as
    // text, so a missing folder still yields a path. An error yields an empty string, which
    // deletable_folder refuses.
    std::string real = std::filesystem::weakly_canonical(absolute, error).string();
    if (error) return {};
    while (real.size() > 1 && real.back() == '/') real.pop_back();
    return real;
}

// A folder a folder-wide delete may work in: not empty, not the root of the file
// system nor of a drive, wherever links lead.
bool deletable_folder(std::string_view suite_folder) {
    if (suite_folder.empty()) return false;
    std::string real = real_folder(absolute_posix_path(suite_folder));
    if (real.empty() || real == "/") return false;
    // Both sides go through real_folder, so a link to a drive's root, or a root written with a
    // trailing '/', still compares equal.
    for (const std::string& root : platform::drive_roots())
        if (real == real_folder(root)) return false;
    return true;
}

// Copies every regular file of `entries` to prefix + its name; 1, 0 when one failed.
int copy_entries(const std::vector<FolderEntry>& entries, std::string_view destination_prefix, bool clear_attributes) {
    int result = 1;
    for (const FolderEntry& entry : entries) {
        if (!entry.is_regular) continue;
        // Prefix and name are joined as plain text: "D:\out\" with "a.txt" gives "D:\out\a.txt",
        // while "D:\out\x" gives "D:\out\xa.txt".
        std::string target = posix_path(std::string(destination_prefix) + entry.suite_name);
        if (target.empty() || !copy_one(entry.posix, target)) {
            // One failure fixes the result at 0 but the remaining files are still copied, so 0 can
            // mean a partly filled destination.
            result = 0;
            continue;
        }
        if (clear_attributes) make_writable(target);
    }
    return result;
}

int delete_entries(const std::vector<FolderEntry>& entries) {
    int result = 1;
    for (const FolderEntry& entry : entries) {
        // Folders and other non-regular entries are passed over without touching the result;
        // vcDeleteAllFile notices a left-over sub-folder only when it removes the folder itself.
        if (!entry.is_regular) continue;
        make_writable(entry.posix);
        if (!delete_one(entry.posix)) result = 0;
    }
    return result;
}

struct stat stat_of(std::string_view suite_path, bool& ok) {
    struct stat st {};
    std::string posix = posix_path(suite_path);
    ok = !posix.empty() && stat(posix.c_str(), &st) == 0;
    return st;
}

}  // namespace

int vcCopyFile(std::string_view source, std::string_view destination) {
    std::string from = posix_path(source), to = posix_path(destination);
    if (from.empty() || to.empty()) return 0;
    // The source's attributes change too, and stay changed when the copy then fails.
    make_writable(from);
    if (!copy_one(from, to)) return 0;
    make_writable(to);
    return 1;
}

int vcCopyGroupFile(std::string_view destination_prefix, std::string_view source_pattern) {
    std::vector<FolderEntry> entries;
    if (!list_matches(source_pattern, entries) || entries.empty()) return -1;
    // A group copy takes the files themselves: a link may lead anywhere.
    std::erase_if(entries, [](const FolderEntry& entry) { return entry.is_link; });
    return copy_entries(entries, destination_prefix, true);
}

int vcCopyAllFile(std::string_view destination_folder, std::string_view source_folder) {
    std::vector<FolderEntry> entries;
    // The wildcard is added straight to the folder text, hence the required trailing backslash:
    // "C:\a" would become "C:\a*.*", a search of the parent folder.
    if (!list_matches(std::string(source_folder) + "*.*", entries) || entries.empty()) return -1;
    return copy_entries(entries, destination_folder, false);
}

int vcAppendFile(std::string_view source, std::string_view destination) {
    std::FILE* in = files_detail::open_stream(source, "rb");
    if (!in) return -1;
    std::string to = posix_path(destination);
    // A read-only destination could refuse the "ab" open, so it is made writable first.
    if (!to.empty()) make_writable(to);
    std::FILE* out = to.empty() ? nullptr : std::fopen(to.c_str(), "ab");
    if (!out) {
        std::fclose(in);
        return -1;
    }
    bool ok = true;
    char buffer[65536];
    for (std::size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        ok = std::fwrite(buffer, 1, n, out) == n;
    // fread returns 0 both at the end and on an error; ferror tells them apart and has to be asked
    // before the stream is closed.
    ok = ok && !std::ferror(in);
    std::fclose(in);
    // fclose stands on the left of && so that it runs even after a failed write. It also flushes
    // the last buffered bytes, so its own failure counts as a failed append.
    ok = std::fclose(out) == 0 && ok;
    return ok ? 0 : -1;
}

int vcDeleteFile(std::string_view path) {
    std::string posix = posix_path(path);
    if (posix.empty()) return -1;
    make_writable(posix);
    return delete_one(posix) ? 0 : -1;
}

int vcDeleteAllFile(std::string_view folder) {
    if (!deletable_folder(folder)) return -1;
    std::vector<FolderEntry> entries;
    std::string suite_folder(folder);
    // back() needs a non-empty string, which deletable_folder has already ensured.
    if (suite_folder.back() != '\\' && suite_folder.back() != '/') suite_folder += '\\';
    // Unlike in the copies, an empty list is no failure here: a folder without matches still has
    // to be removed.
    if (!list_matches(suite_folder + "*.*", entries)) return -1;
    int result = delete_entries(entries);
    std::string posix = posix_path(suite_folder);
    std::error_code error;
    // remove() takes only an empty folder: nothing below it is ever removed.
    if (posix.empty() || !std::filesystem::is_directory(posix, error) || !std::filesystem::remove(posix, error))
        result = 0;
    return result;
}

int vcBatDeleteFile(std::string_view pattern) {
    std::string folder = platform::suite_folder_part(pattern);
    if (!deletable_folder(folder)) return -1;
    std::vector<FolderEntry> entries;
    if (!list_matches(pattern, entries) || entries.empty()) return -1;
    return delete_entries(entries);
}

int vcDeleteWinPathFile(std::string_view name) {
    // Only a plain name may pass, since a separator or ".." could lead the lookup out of the
    // Windows folder.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/") != std::string_view::npos) return -1;
    std::string posix = platform::resolve_path(name, platform::windows_folder());
    return !posix.empty() && delete_one(posix) ? 0 : -1;
}

int vcUnlink(std::string_view path) {
    std::string posix = posix_path(path);
    return !posix.empty() && delete_one(posix) ? 0 : -1;
}

int vcRename(std::string_view old_path, std::string_view new_path) {
    std::string from = posix_path(old_path), to = posix_path(new_path);
    std::error_code error;
    return !from.empty() && !to.empty() && platform::rename_no_replace(from, to, error) ? 0 : -1;
}

int vcSetSameFileTime(std::string_view source, std::string_view destination) {
    bool ok = false;
    struct stat st = stat_of(source, ok);
    std::string to = posix_path(destination);
    if (!ok || to.empty()) return -1;
    // utimensat expects the access time first and the modification time second; both keep their
    // nanoseconds.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    return utimensat(AT_FDCWD, to.c_str(), times, 0) == 0 ? 0 : -1;
}

int vcIsSameTimeFiles(std::string_view file1, std::string_view file2) {
    bool ok1 = false, ok2 = false;
    struct stat a = stat_of(file1, ok1), b = stat_of(file2, ok2);
    // Two missing files both get time 0 and therefore count as equal, giving 1.
    timespec ta = ok1 ? a.st_mtim : timespec{}, tb = ok2 ? b.st_mtim : timespec{};
    return ta.tv_sec == tb.tv_sec && ta.tv_nsec == tb.tv_nsec ? 1 : 0;
}

}  // namespace brambix
