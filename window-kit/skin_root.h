// The skin tree of a program: its root (set once at start-up, before any window
// loads), a window's folder of pictures below it and the shared "common" folder,
// and the one picture look-up every kit class uses. Paths are suite text (GBK,
// '\' separators), resolved on disk without regard to case.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "window-kit/api.h"

namespace window_kit {

// The skin roots of the programs, below the installation folder.
inline constexpr std::string_view kKalvoSkinRoot = "kalvointerface";        // kalvo, orvenda, zumbrevalt
inline constexpr std::string_view kCardSkinRoot = "fqinterface";            // ferranquist, talbrecht
inline constexpr std::string_view kDictionarySkinRoot = "ombrelinterface";  // the dictionary programs
inline constexpr std::array<std::string_view, 3> kAllSkinRoots = {kKalvoSkinRoot, kCardSkinRoot, kDictionarySkinRoot};
inline constexpr std::string_view kCommonSkinFolder = "common";

// The program-wide skin root, without a trailing separator.
WINDOW_KIT_API void SetSkinRoot(std::string suite_root);
WINDOW_KIT_API const std::string& SkinRoot();

// The installation folder followed by "\" and a root name, as suite text.
WINDOW_KIT_API std::string InstalledSkinRoot(std::string_view root_name);

// SkinRoot + "\" + folder + "\", and SkinRoot + "\common\".
WINDOW_KIT_API std::string SkinFolderPath(std::string_view folder);
WINDOW_KIT_API std::string CommonSkinFolderPath();

// The first existing file of: window folder name.gif, .jpg, .bmp, then common
// folder name.gif, .jpg, .bmp; "" when none exists. Folders end in a separator.
WINDOW_KIT_API std::string FindPicture(std::string_view window_folder, std::string_view common_folder,
                                       std::string_view picture_name);

// Picture names: a Tag alone is the normal picture; these endings name its states.
inline constexpr std::string_view kHoverEnding = "-a";
inline constexpr std::string_view kPressedEnding = "-p";
inline constexpr std::string_view kDisabledEnding = "-d";
inline constexpr std::string_view kSelectedEnding = "-s";
inline constexpr std::string_view kDisabledSelectedEnding = "-ds";

}  // namespace window_kit
