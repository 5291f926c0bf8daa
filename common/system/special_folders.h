// The user's special folders as this desktop has them (XDG): where shortcuts,
// menu entries and start-with-login entries live. Worked out on each call, so
// tests point the XDG variables at a temporary folder.
#pragma once

#include <string>

#include "common/api.h"

namespace brambix::system_detail {

// XDG_DESKTOP_DIR from "$XDG_CONFIG_HOME/user-dirs.dirs", else ~/Desktop.
BRAMBIX_API std::string desktop_folder();
// $XDG_DATA_HOME/applications: the menu ("programs" and "start menu" folders).
BRAMBIX_API std::string applications_folder();
// $XDG_CONFIG_HOME/autostart: programs started at login.
BRAMBIX_API std::string autostart_folder();

}  // namespace brambix::system_detail
