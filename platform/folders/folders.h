// Where the suite keeps things for the current user. Every folder is worked out
// from the environment on each call (tests point HOME, XDG_* and KALVO_HOME at a
// temporary folder); environment values that are empty or not absolute are
// ignored, as the XDG rules say. The plain queries only name a folder; the
// make_/ensure_ helpers create it and report failure, never throw.
#pragma once

#include <string>
#include <system_error>

#include "platform/api.h"

namespace platform {

// $HOME, else the password database's home of the user ("" when neither).
PLATFORM_API std::string home_folder();

// The installation folder (per user, writable): $KALVO_HOME, else
// $XDG_DATA_HOME/kalvo7, else ~/.local/share/kalvo7. Learner folders, "bdclib",
// "tmpfile" and the rest live inside it.
PLATFORM_API std::string installation_folder();

// The "Windows folder": <installation>/system.
PLATFORM_API std::string windows_folder();

// The user's fonts folder: $XDG_DATA_HOME/fonts, else ~/.local/share/fonts.
PLATFORM_API std::string fonts_folder();

// The settings folder: $XDG_CONFIG_HOME/kalvo7, else ~/.config/kalvo7.
PLATFORM_API std::string settings_folder();

// The temporary folder: $TMPDIR, else /tmp.
PLATFORM_API std::string temporary_folder();

// Where the presence locks and sockets live, without creating it:
// $XDG_RUNTIME_DIR/kalvo7, or, when XDG_RUNTIME_DIR is unset, <temporary>/kalvo7-<uid>.
PLATFORM_API std::string runtime_folder_path();

// Creates the runtime folder (mode 0700) when missing and checks it: it must be a
// real folder (not a link) owned by this user with no rights for group or others.
// Returns its path, or "" with `error` set (permission_denied for a folder that
// fails the check; it is never loosened, taken over or removed).
PLATFORM_API std::string ensure_runtime_folder(std::error_code& error);

// Creates a folder and its missing parents (mode 0777 less the umask). True when
// the folder exists afterwards; false with `error` set (not_a_directory when a
// component is a file).
PLATFORM_API bool make_folders(const std::string& path, std::error_code& error);

// The folders above, created on demand: the path, or "" with `error` set.
PLATFORM_API std::string ensure_installation_folder(std::error_code& error);
PLATFORM_API std::string ensure_windows_folder(std::error_code& error);
PLATFORM_API std::string ensure_fonts_folder(std::error_code& error);
PLATFORM_API std::string ensure_settings_folder(std::error_code& error);

}  // namespace platform
