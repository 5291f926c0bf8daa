// The tray program and the outside components some programs once checked for.
// Windows of other programs are found by their registered titles
// (platform/presence); a found window's handle is a non-zero number standing for
// its title, the same in every process.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/api.h"

namespace brambix {

// The title of the tray program's window: "TarvinHalcyrn程序".
inline constexpr std::string_view kTrayWindowTitle = "TarvinHalcyrn" "\xB3\xCC\xD0\xF2";

// The environment value that, when "0", keeps vcStartHalcyrn from starting anything.
inline constexpr const char* kTrayLauncherSwitch = "KALVO_TRAY_LAUNCHER";

// While the tray window exists: its handle, and nothing is started. Otherwise
// starts the command line (the tray program's path, "..\halcyrn.exe" meaning the
// binary "halcyrn" there; the binary of that name beside the calling program's
// own executable is taken first) detached and returns the start's result (above
// 31 when started; a missing program's result while KALVO_TRAY_LAUNCHER is "0").
BRAMBIX_API std::intptr_t vcStartHalcyrn(std::string_view command_line);

// The handle of a registered window title of some program of the suite, 0 when
// no program holds it.
BRAMBIX_API std::intptr_t suite_window_handle(std::string_view title);

// Global atoms have no counterpart and nobody adds this one: always 0.
BRAMBIX_API int vcIfArvenny5Running();
// The animated character and its voice are Windows components; nothing to
// install here: always 0 (the voice is present), nothing is run.
BRAMBIX_API int vcMakeSureGenieCharacterExist();

}  // namespace brambix
