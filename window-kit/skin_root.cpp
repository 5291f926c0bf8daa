// The program's skin root and the picture look-up of the kit.
#include "window-kit/skin_root.h"

#include <array>

#include "common/files/folder_search.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"

namespace window_kit {

namespace {
// A function-local static is built on first call, so another file's static initialiser can use it;
// the text is empty until SetSkinRoot runs.
std::string& skin_root_value() {
    static std::string root;
    return root;
}

constexpr std::array<std::string_view, 3> kPictureExtensions = {".gif", ".jpg", ".bmp"};
}  // namespace

// Strips separators of either kind from the end, so "skins\/" becomes "skins"; SkinFolderPath adds
// its own "\" and would otherwise double it.
void SetSkinRoot(std::string suite_root) {
    while (!suite_root.empty() && (suite_root.back() == '\\' || suite_root.back() == '/')) suite_root.pop_back();
    skin_root_value() = std::move(suite_root);
}

const std::string& SkinRoot() { return skin_root_value(); }

std::string InstalledSkinRoot(std::string_view root_name) {
    std::string root = platform::to_suite_path(platform::installation_folder());
    if (!root.empty() && root.back() != '\\') root += '\\';
    return root + std::string(root_name);
}

std::string SkinFolderPath(std::string_view folder) { return SkinRoot() + "\\" + std::string(folder) + "\\"; }

std::string CommonSkinFolderPath() { return SkinFolderPath(kCommonSkinFolder); }

// Folder order outranks extension order: a .bmp in the window's folder wins over a .gif of the
// same name in the common one.
std::string FindPicture(std::string_view window_folder, std::string_view common_folder,
                        std::string_view picture_name) {
    if (picture_name.empty()) return {};
    for (std::string_view folder : {window_folder, common_folder}) {
        // An empty folder would leave a bare file name, looked up in the current directory.
        if (folder.empty()) continue;
        for (std::string_view extension : kPictureExtensions) {
            std::string path = std::string(folder) + std::string(picture_name) + std::string(extension);
            if (brambix::vcIfFileExist(path, 0) == 1) return path;
        }
    }
    return {};
}

}  // namespace window_kit
