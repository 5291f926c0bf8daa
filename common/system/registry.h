// Registry values of the programs, kept in the settings store (platform/settings):
// the programs' own key maps onto their settings, every other root and path onto
// a table of its own. Roots are the predefined root names of
// platform/settings/registry.h. Results: 0 for success, -1 for failure. Opening a
// key never fails here: keys exist as soon as a value is written below them.
// Also the kind of system and its system folder.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// The kind of system: always 5, an NT-family system, so every program starts
// and takes its NT paths.
BRAMBIX_API int vcNtOr95();
// The system folder ("<Windows folder>/system32", not created); its length.
BRAMBIX_API int vcGetSystemDir(std::string& folder);

// A number value; -1 when it is missing or is a text.
BRAMBIX_API int vcGetKeyValueInt(std::string_view root, std::string_view subkey, std::string_view name,
                                 std::int32_t& value);
// A text value. On entry `size` is the room the caller has (the terminating NUL
// counted); on return the bytes stored, NUL counted. A value that does not fit
// gives -1 with `size` set to the room it needs; `text` is left empty then.
BRAMBIX_API int vcGetKeyValueString(std::string_view root, std::string_view subkey, std::string_view name,
                                    std::string& text, int& size);
BRAMBIX_API int vcWriteKeyValueInt(std::string_view root, std::string_view subkey, std::string_view name,
                                   std::int32_t value);
BRAMBIX_API int vcWriteKeyValueString(std::string_view root, std::string_view subkey, std::string_view name,
                                      std::string_view text);
// 0 when the value is gone afterwards (also when there was none), -1 when it is
// still there.
BRAMBIX_API int vcDeleteKeyValue(std::string_view root, std::string_view subkey, std::string_view name);

// The install folder of the sentence program, "" when it cannot be read.
BRAMBIX_API void GetSentavoInstallPath(std::string& folder);

// The services start list of old systems: kept in the store only, nothing starts
// from it.
BRAMBIX_API int vcSetStartupRunService(std::string_view name, std::string_view command_line);
BRAMBIX_API int vcRemoveStartupRunService(std::string_view name);

// The browser's navigation sound: kept in the store only (browsers here make no
// such sound). Remove hands the stored path back and stores an empty one; set
// writes a path back. 0, or -1.
BRAMBIX_API int vcRemoveNavigateSnd(std::string& sound_path);
BRAMBIX_API int vcSetNavigateSnd(std::string_view sound_path);

namespace registry_detail {
inline constexpr std::string_view kSentavoKey = "Software\\Tarvinsoft\\Sentavo";
inline constexpr std::string_view kSentavoValue = "InstallPath";
inline constexpr std::string_view kRunServicesKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunServices";
inline constexpr std::string_view kNavigateSoundKey = "AppEvents\\Schemes\\Apps\\Explorer\\Navigating\\.Current";
// The room the library's own reads give a text: any stored text fits.
inline constexpr int kUnlimitedRoom = std::numeric_limits<int>::max();
}  // namespace registry_detail

}  // namespace brambix
