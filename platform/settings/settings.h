// The programs' settings: string values addressed by application, section and
// key, all three matched without regard to case (GBK names: ASCII letters only).
// Several programs read and write at once; every save is one statement, so no
// value is lost or half-written. Names and values are GBK bytes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/api.h"

namespace platform::settings {

// The value, or `fallback` when it, its section or its application is missing
// (or the store cannot be read).
PLATFORM_API std::string get(std::string_view application, std::string_view section, std::string_view key,
                             std::string_view fallback);

// Stores the value (creating or replacing it); false when the store cannot be written.
PLATFORM_API bool save(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view value);

// Removes one value; true when there was one to remove.
PLATFORM_API bool remove(std::string_view application, std::string_view section, std::string_view key);

// Removes a whole section; true when it held a value.
PLATFORM_API bool remove_section(std::string_view application, std::string_view section);

// The keys of a section with their values, in the order they were first saved.
PLATFORM_API std::vector<std::pair<std::string, std::string>> list(std::string_view application,
                                                                  std::string_view section);

}  // namespace platform::settings
