#include "programs/halcyrn/launcher_start.h"

#include <system_error>

#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "programs/halcyrn/launcher_utilities.h"
#include "programs/halcyrn/messages.h"

namespace HalcyrnStart {
namespace {

constexpr int kInstallPathBytes = 4096;

}  // namespace

void InstallLauncherFiles(const std::string& source_folder) {
    const std::string install = Oldfunctions::ReadSuiteSetting(
        HalcyrnTexts::kUserSection, HalcyrnTexts::kInstallPathValue, kInstallPathBytes, "");
    if (install.empty() || source_folder.empty()) return;
    const std::string install_folder = platform::resolve_path(install);
    if (install_folder.empty() || !platform::is_folder(install_folder)) return;
    const std::string source_pictures = platform::resolve_path(HalcyrnTexts::kInterfaceFolder, source_folder);
    const std::string target_pictures = platform::resolve_path(HalcyrnTexts::kInterfaceFolder, install_folder);
    // An existing target is never replaced, so a launcher started from the
    // installation folder itself copies nothing over its own files.
    for (std::string_view picture : HalcyrnTexts::kMenuPictures) {
        const std::string name = platform::suite_name_part(picture);
        const std::string source = platform::resolve_path(name, source_pictures);
        const std::string target = platform::resolve_path(name, target_pictures);
        if (!platform::is_regular_file(source) || platform::file_exists(target)) continue;
        std::error_code error;
        if (!platform::make_folders(target_pictures, error)) return;
        platform::copy_file(source, target, error);
    }
}

std::string RunEntryCommandLine(const std::string& executable) {
    return "\"" + platform::to_suite_path(executable) + "\"";
}

bool RenewRunEntry(const std::string& executable) {
    if (!Oldfunctions::LauncherSettingIsOn(HalcyrnTexts::kAutoStartSetting)) return false;
    if (!executable.empty()) Oldfunctions::SetRunEntry(HalcyrnTexts::kRunEntryName, RunEntryCommandLine(executable));
    return true;
}

}  // namespace HalcyrnStart
