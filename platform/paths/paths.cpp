// Suite paths to POSIX paths and back, case-insensitive resolution, drive letters.
#include "platform/paths/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/text/gbk.h"

namespace platform {
namespace {

// Letters follow the position in the root list: index 0 is C, index 1 is D, and index 23 is Z.
// Roots beyond that get no letter.
constexpr char kFirstDriveLetter = 'C';
constexpr char kLastDriveLetter = 'Z';
// Where desktops mount removable volumes, in the order their letters are given.
const char* const kVolumeParents[] = {"/media/$USER", "/run/media/$USER", "/mnt"};

bool is_separator(char c) { return c == '\\' || c == '/'; }
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A GBK pair starts at `i` (its trail byte may be 0x5C, the backslash, but never '/').
bool gbk_pair_at(std::string_view s, std::size_t i) {
    // The bounds check makes a lone lead byte at the end count as a single byte, so callers that
    // step by two never run past the string.
    return static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size() &&
           static_cast<unsigned char>(s[i + 1]) >= 0x40 && s[i + 1] != 0x7F;
}

bool has_high_byte(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A component as it would be named on disk: GBK names become UTF-8; bytes that are
// not GBK (a name that already is UTF-8, say) stay as they are.
std::string disk_name(std::string_view component) {
    // Pure ASCII reads the same in GBK and UTF-8, so it needs no conversion.
    if (!has_high_byte(component) || !is_valid_gbk(component)) return std::string(component);
    return gbk_to_utf8(component);
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool lexists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string join(std::string_view folder, std::string_view name) {
    // An empty folder yields the bare name, which keeps a relative path relative instead of
    // turning it into one below "/".
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

// The entry of `folder` that equals `name` without regard to ASCII case: the exact
// name when it exists, else the first such entry in byte order.
std::optional<std::string> find_entry(const std::string& folder, const std::string& name) {
    const std::string where = folder.empty() ? "." : folder;
    // Trying the exact name first saves reading the folder and lets "a.txt" win over "A.txt" when
    // both exist.
    if (lexists(join(where, name))) return name;
    DIR* dir = ::opendir(where.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        // readdir gives entries in no fixed order; keeping the smallest match makes the choice
        // repeatable. With "README" and "Readme" on disk, "readme" finds "README".
        if (equal_ignoring_ascii_case(candidate, name) && (!best || candidate < *best)) best = std::string(candidate);
    }
    ::closedir(dir);
    return best;
}

// An unset list means that the roots are looked up on the system. A list that is set but empty is
// different: it means there are no drives at all.
struct DriveState {
    std::mutex mutex;
    std::optional<std::vector<std::string>> injected;
};
DriveState& drive_state() {
    static DriveState state;
    return state;
}

std::string user_name() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 when there is no fixed limit, hence the fallback size. The entry's
    // strings live in this buffer, so the name is copied out before it goes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
        return found->pw_name;
    }
    return {};
}

bool is_mount_point(const std::string& path) {
    struct stat self, parent;
    if (::stat(path.c_str(), &self) != 0 || !S_ISDIR(self.st_mode)) return false;
    if (::stat((path + "/..").c_str(), &parent) != 0) return false;
    // A mounted volume has another device number than its parent folder. The second test catches
    // the file system's root, whose ".." is itself.
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

std::vector<std::string> mount_points_below(const std::string& parent) {
    std::vector<std::string> found;
    DIR* dir = ::opendir(parent.c_str());
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = join(parent, name);
        if (is_mount_point(path)) found.push_back(path);
    }
    ::closedir(dir);
    // Sorted, so that the drive letters don't depend on the order in which readdir lists the
    // volumes.
    std::sort(found.begin(), found.end());
    return found;
}

// Root path without a trailing separator, except "/" itself.
std::string normalised_root(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

// True when `path` is `root` or lies below it; sets `rest` to what follows.
bool under_root(std::string_view path, std::string_view root, std::string_view& rest) {
    // "/" already ends in the separator, so the general test below would fail: for "/home" it
    // would look for a slash at index 1 and find 'h'.
    if (root == "/") {
        if (path.empty() || path[0] != '/') return false;
        rest = path.substr(1);
        return true;
    }
    if (path.substr(0, root.size()) != root) return false;
    if (path.size() == root.size()) {
        rest = {};
        return true;
    }
    // Without this check "/mnt/ab" would count as lying below "/mnt/a".
    if (path[root.size()] != '/') return false;
    rest = path.substr(root.size() + 1);
    return true;
}

}  // namespace

// Splits at either slash, dropping empty components, so "C:\a\\b\" gives drive C, components "a"
// and "b", and a trailing separator. "." and ".." are kept as ordinary components.
SuitePath parse_suite_path(std::string_view path) {
    SuitePath parsed;
    if (path.size() >= 2 && path[1] == ':' && is_ascii_letter(path[0])) {
        parsed.drive = upper(path[0]);
        parsed.absolute = true;  // "C:x" counts as "C:\x": there is no per-drive current folder
        path.remove_prefix(2);
    } else if (!path.empty() && is_separator(path[0])) {
        parsed.absolute = true;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !is_separator(path[end])) {
            // Steps over a whole GBK character, so that a trail byte of 0x5C does not split the
            // name in two.
            end += gbk_pair_at(path, end) ? 2 : 1;
        }
        if (end > start) {
            parsed.components.emplace_back(path.substr(start, end - start));
            // Only separators can follow the last component.
            parsed.trailing_separator = end < path.size();
        }
        start = end + 1;
    }
    return parsed;
}

namespace {

// The folder a parsed path starts from: the drive's root, "/", or the base.
std::optional<std::string> start_folder(const SuitePath& parsed, std::string_view base) {
    // A drive without a root gives no folder at all, which the callers turn into an empty result.
    // The base is used only for a path with neither drive nor leading separator.
    if (parsed.drive) {
        std::string root = drive_root(parsed.drive);
        if (root.empty()) return std::nullopt;
        return root;
    }
    if (parsed.absolute) return std::string("/");
    return std::string(base);
}

std::string finish(std::string path, const SuitePath& parsed) {
    if (parsed.trailing_separator && !path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

// Purely lexical for the components: the names are converted but not looked up, so their case
// stays as given. With C at "/", "C:\Data\x" becomes "/Data/x".
std::string to_posix_path(std::string_view suite_path) {
    if (suite_path.empty()) return {};
    SuitePath parsed = parse_suite_path(suite_path);
    std::optional<std::string> path = start_folder(parsed, {});
    if (!path) return {};
    for (const std::string& component : parsed.components) *path = join(*path, disk_name(component));
    return finish(*path, parsed);
}

// Like to_posix_path, but matches each component to the disk without regard to ASCII case. The
// part that doesn't exist is appended as converted, so the result can also name a file yet to be
// created.
std::string resolve_path(std::string_view suite_path, std::string_view base) {
    if (suite_path.empty()) return {};
    SuitePath parsed = parse_suite_path(suite_path);
    std::optional<std::string> path = start_folder(parsed, base);
    if (!path) return {};
    bool looking = true;  // once a component is missing, nothing below it exists
    for (const std::string& component : parsed.components) {
        std::string name = disk_name(component);
        // "." and ".." are joined as they are, without a lookup, and don't end the search.
        if (looking && component != "." && component != "..") {
            std::optional<std::string> found = find_entry(*path, name);
            // A name given in UTF-8 rather than GBK: take it when that is what exists.
            if (!found && name != component) found = find_entry(*path, component);
            if (found) {
                name = *found;
            } else {
                looking = false;
            }
        }
        *path = join(*path, name);
    }
    return finish(*path, parsed);
}

bool to_suite_path_checked(std::string_view posix_path, std::string& suite_path) {
    std::string prefix;
    std::string_view rest = posix_path;
    if (!posix_path.empty() && posix_path[0] == '/') {
        char letter = drive_letter_of(posix_path);
        if (letter) {
            std::string root = drive_root(letter);
            // Cuts the root off, leaving in rest what follows the drive: with D at "/mnt/usb",
            // "/mnt/usb/a/b" leaves "a/b" and ends as "D:\a\b".
            under_root(posix_path, root, rest);
            prefix = std::string(1, letter) + ":\\";
        } else {
            // No drive covers the path, so it is written with a leading backslash and no letter.
            prefix = "\\";
            rest.remove_prefix(1);
        }
    }
    ConversionResult converted = utf8_to_gbk_checked(rest);
    // Replacing bytes after the conversion is sound because a GBK trail byte is 0x40 or higher and
    // '/' is 0x2F.
    std::replace(converted.text.begin(), converted.text.end(), '/', '\\');
    // The text is set even when the conversion reports failure; to_suite_path relies on that, as
    // it ignores the result.
    suite_path = prefix + converted.text;
    return converted.ok;
}

std::string to_suite_path(std::string_view posix_path) {
    std::string suite_path;
    to_suite_path_checked(posix_path, suite_path);
    return suite_path;
}

std::string suite_folder_part(std::string_view suite_path) {
    std::size_t cut = 0;
    // A drive prefix belongs to the folder even with no separator after it: "C:name" splits into
    // "C:" and "name".
    if (suite_path.size() >= 2 && suite_path[1] == ':' && is_ascii_letter(suite_path[0])) cut = 2;
    for (std::size_t i = 0; i < suite_path.size(); ++i) {
        if (gbk_pair_at(suite_path, i)) {
            ++i;
        } else if (is_separator(suite_path[i])) {
            cut = i + 1;
        }
    }
    return std::string(suite_path.substr(0, cut));
}

std::string suite_name_part(std::string_view suite_path) {
    // Takes whatever the folder part leaves, so the two parts joined always give back the input.
    return std::string(suite_path.substr(suite_folder_part(suite_path).size()));
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), fold);
    return out;
}

std::string program_binary_name(std::string_view program_name) {
    std::string name = ascii_lower(suite_name_part(program_name));
    // The length test keeps a name that is just ".exe" from becoming empty. "D:\Bin\Tool.EXE"
    // gives "tool".
    if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
    return name;
}

std::vector<std::string> default_drive_roots() {
    std::vector<std::string> roots{"/"};
    const std::string user = user_name();
    for (std::string parent : kVolumeParents) {
        if (auto at = parent.find("$USER"); at != std::string::npos) {
            // Without a user name the per-user parents are skipped, leaving "/mnt".
            if (user.empty()) continue;
            parent.replace(at, 5, user);
        }
        for (std::string& mount : mount_points_below(parent)) roots.push_back(std::move(mount));
    }
    return roots;
}

std::vector<std::string> drive_roots() {
    DriveState& state = drive_state();
    {
        // The lock covers only the copy of an injected list. Otherwise each call scans the mount
        // folders afresh, so letters can shift as volumes come and go.
        std::lock_guard lock(state.mutex);
        if (state.injected) return *state.injected;
    }
    return default_drive_roots();
}

void set_drive_roots(std::vector<std::string> roots) {
    // under_root expects the slash right after the root, so "/mnt/a/" must be stored as "/mnt/a".
    for (std::string& root : roots) root = normalised_root(std::move(root));
    DriveState& state = drive_state();
    std::lock_guard lock(state.mutex);
    state.injected = std::move(roots);
}

void use_default_drive_roots() {
    DriveState& state = drive_state();
    std::lock_guard lock(state.mutex);
    state.injected.reset();
}

std::string drive_root(char letter) {
    letter = upper(letter);
    if (letter < kFirstDriveLetter || letter > kLastDriveLetter) return {};
    std::vector<std::string> roots = drive_roots();
    std::size_t index = static_cast<std::size_t>(letter - kFirstDriveLetter);
    // 'E' has index 2, so with only two roots the result is empty, as for a letter outside C to Z.
    return index < roots.size() ? roots[index] : std::string();
}

char drive_letter_of(std::string_view posix_path) {
    std::string absolute(posix_path);
    if (absolute.empty() || absolute[0] != '/') {
        char cwd[4096];
        if (!::getcwd(cwd, sizeof cwd)) return 0;
        absolute = join(cwd, absolute);
    }
    std::vector<std::string> roots = drive_roots();
    char best = 0;
    std::size_t best_length = 0;
    for (std::size_t i = 0; i < roots.size() && kFirstDriveLetter + i <= static_cast<std::size_t>(kLastDriveLetter); ++i) {
        std::string_view rest;
        // The longest matching root wins: with C at "/" and D at "/mnt/usb", "/mnt/usb/a" matches
        // both and gets D. Of equal roots the first keeps the path.
        if (under_root(absolute, roots[i], rest) && (best == 0 || roots[i].size() > best_length)) {
            best = static_cast<char>(kFirstDriveLetter + i);
            best_length = roots[i].size();
        }
    }
    return best;
}

std::vector<char> volume_drive_letters() {
    std::vector<char> letters;
    std::vector<std::string> roots = drive_roots();
    // Starts at 1 because entry 0, drive C, is not counted as a volume; three roots give D and E.
    for (std::size_t i = 1; i < roots.size() && kFirstDriveLetter + i <= static_cast<std::size_t>(kLastDriveLetter); ++i) {
        letters.push_back(static_cast<char>(kFirstDriveLetter + i));
    }
    return letters;
}

}  // namespace platform
