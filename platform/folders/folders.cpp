// The per-user folders of the suite, from the environment, created on demand.
#include "platform/folders/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

constexpr const char* kSuiteFolderName = "kalvo7";
constexpr const char* kWindowsFolderName = "system";
constexpr const char* kFontsFolderName = "fonts";
constexpr const char* kDefaultTemporary = "/tmp";
constexpr mode_t kPrivateFolderMode = 0700;

std::error_code errno_code(int value = errno) { return {value, std::generic_category()}; }

// An environment value that names an absolute path, else "".
std::string absolute_env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    std::string path(value);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return {};
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// $XDG_<...>, else ~/<fallback below home>.
std::string xdg_folder(const char* variable, const char* below_home) {
    std::string path = absolute_env(variable);
    if (!path.empty()) return path;
    return join(home_folder(), below_home);
}

std::string data_home() { return xdg_folder("XDG_DATA_HOME", ".local/share"); }

std::string ensured(std::string path, std::error_code& error) {
    if (path.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return {};
    }
    return make_folders(path, error) ? path : std::string();
}

}  // namespace

std::string home_folder() {
    std::string home = absolute_env("HOME");
    if (!home.empty()) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

std::string installation_folder() {
    std::string path = absolute_env("KALVO_HOME");
    if (!path.empty()) return path;
    return join(data_home(), kSuiteFolderName);
}

std::string windows_folder() { return join(installation_folder(), kWindowsFolderName); }

std::string fonts_folder() { return join(data_home(), kFontsFolderName); }

std::string settings_folder() { return join(xdg_folder("XDG_CONFIG_HOME", ".config"), kSuiteFolderName); }

std::string temporary_folder() {
    std::string path = absolute_env("TMPDIR");
    return path.empty() ? std::string(kDefaultTemporary) : path;
}

std::string runtime_folder_path() {
    std::string runtime = absolute_env("XDG_RUNTIME_DIR");
    if (!runtime.empty()) return join(runtime, kSuiteFolderName);
    return join(temporary_folder(), std::string(kSuiteFolderName) + "-" + std::to_string(::getuid()));
}

std::string ensure_runtime_folder(std::error_code& error) {
    error.clear();
    const std::string path = runtime_folder_path();
    std::string parent = path.substr(0, path.rfind('/'));
    if (parent.empty()) parent = "/";
    // Only the parent of a folder under XDG_RUNTIME_DIR may be missing; /tmp is there.
    if (!make_folders(parent, error)) return {};
    if (::mkdir(path.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
        error = errno_code();
        return {};
    }
    // Check what is there now, whoever made it: a folder of someone else, or one
    // others may write into, would let them stand in for our programs.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        error = errno_code();
        return {};
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        error = std::make_error_code(std::errc::permission_denied);
        return {};
    }
    return path;
}

bool make_folders(const std::string& path, std::error_code& error) {
    error.clear();
    if (path.empty()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    // Create each missing level from the top down.
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        std::string level = path.substr(0, at);
        if (!level.empty() && level.back() != '/' && ::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) {
            error = errno_code();
            return false;
        }
        if (at == std::string::npos) break;
    }
    if (::stat(path.c_str(), &st) != 0) {
        error = errno_code();
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

std::string ensure_installation_folder(std::error_code& error) { return ensured(installation_folder(), error); }
std::string ensure_windows_folder(std::error_code& error) { return ensured(windows_folder(), error); }
std::string ensure_fonts_folder(std::error_code& error) { return ensured(fonts_folder(), error); }
std::string ensure_settings_folder(std::error_code& error) { return ensured(settings_folder(), error); }

}  // namespace platform
