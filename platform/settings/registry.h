// Registry values, kept in the settings database. A value under the programs'
// key, "<kSettingsKey>\<application>\<section>" of the current user, is the
// setting (application, section, value name), so a registry routine and the
// settings calls meet at the same row; every other root and path is kept in a
// table of its own. Roots, paths and names match without regard to case; the
// parts of a path are split at backslashes that are not the second byte of a
// GBK character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/api.h"

namespace platform::settings {

// The one key of the current user under which every program keeps its settings.
inline constexpr std::string_view kSettingsKey = "Software\\Kalvo";

// The predefined roots, by the names the registry gives them.
inline constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";
inline constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
inline constexpr std::string_view kClassesRoot = "HKEY_CLASSES_ROOT";

struct RegistryValue {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    std::string text;          // the text, or the number's decimal text
    std::int32_t number = 0;   // the number (0 for a text)
};

// Where a registry path lands among the programs' settings, when it does.
struct SettingsAddress {
    std::string application;
    std::string section;  // may hold backslashes: "a\b" is the key below "a"
};
PLATFORM_API std::optional<SettingsAddress> settings_address(std::string_view root, std::string_view path);

PLATFORM_API std::optional<RegistryValue> registry_read(std::string_view root, std::string_view path,
                                                        std::string_view name);
PLATFORM_API bool registry_write_text(std::string_view root, std::string_view path, std::string_view name,
                                      std::string_view text);
PLATFORM_API bool registry_write_number(std::string_view root, std::string_view path, std::string_view name,
                                        std::int32_t number);
// True when there was a value to delete.
PLATFORM_API bool registry_delete(std::string_view root, std::string_view path, std::string_view name);

}  // namespace platform::settings
