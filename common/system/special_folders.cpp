// Special folders. The XDG base folders are taken from platform/folders (the
// parents of the settings and fonts folders), so their rules live in one place.
#include "common/system/special_folders.h"

#include <filesystem>
#include <fstream>

#include "platform/folders/folders.h"

namespace brambix::system_detail {

namespace {

std::string config_home() { return std::filesystem::path(platform::settings_folder()).parent_path().string(); }
std::string data_home() { return std::filesystem::path(platform::fonts_folder()).parent_path().string(); }

// The value of XDG_DESKTOP_DIR in user-dirs.dirs ("$HOME/..." or an absolute
// path, in double quotes), "" when it is not there.
std::string configured_desktop() {
    std::ifstream in(config_home() + "/user-dirs.dirs");
    std::string line;
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(kKey, 0) != 0) continue;
        std::string value = line.substr(kKey.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) return platform::home_folder() + value.substr(5);
        return value.empty() || value.front() != '/' ? std::string() : value;
    }
    return {};
}

}  // namespace

std::string desktop_folder() {
    std::string configured = configured_desktop();
    return configured.empty() ? platform::home_folder() + "/Desktop" : configured;
}

std::string applications_folder() { return data_home() + "/applications"; }
std::string autostart_folder() { return config_home() + "/autostart"; }

}  // namespace brambix::system_detail
