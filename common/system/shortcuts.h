// Shortcuts on the desktop and in the menu, as XDG desktop entries: a link name
// "Kalvo7.lnk" is the file "Kalvo7.desktop" (a name without ".lnk" gets
// ".desktop" added). Every name is a plain file name inside its folder; a name
// that would reach outside it is refused with -1 and touches nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// Creates the desktop shortcut starting the target with the arguments in the
// working folder; 0 when saved, -1 otherwise. The hotkey has no counterpart in
// desktop entries and is not kept.
BRAMBIX_API int vcAddShortCutToDeskTop(std::string_view target, std::string_view arguments,
                                       std::string_view link_name, std::string_view working_folder, int hotkey);
// Deletes a desktop shortcut; 0, or -1.
BRAMBIX_API int vcDeleteDeskTopShortCut(std::string_view link_name);
// Deletes an item of a program group of the menu; 0, or -1.
BRAMBIX_API int vcDeleteItemInProgramGroup(std::string_view group, std::string_view item);
// Shows the item's name (empty caption, OK), then deletes it from the menu; 0, or -1.
BRAMBIX_API int vcDeleteItemInStartMenu(std::string_view item);
// Deletes the files "st5unst.*" of a folder (ending in a separator): -1 when
// there is none, 0 when a delete failed, else 1.
BRAMBIX_API int vcDeleteSt5unst(std::string_view folder);

namespace shortcut_detail {
// The file name of a link name ("x.lnk" -> "x.desktop"), nullopt when refused.
BRAMBIX_API std::optional<std::string> entry_file_name(std::string_view link_name);
}  // namespace shortcut_detail

}  // namespace brambix
