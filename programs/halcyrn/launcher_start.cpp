/*
 * Does the launcher's work around its start: it hands menu pictures to the suite's installation,
 * judges whether a tray icon can be shown and keeps the login entry in line with its setting. The
 * functions share no state; they work from the stored settings and the paths they are given. The
 * command line of the login entry is built in one place, which the menu's switch uses as well, so
 * both write the same entry.
 */
#include "programs/halcyrn/launcher_start.h"

#include <system_error>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QThread>

#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "programs/halcyrn/launcher_utilities.h"
#include "programs/halcyrn/messages.h"

namespace HalcyrnStart {
namespace {

// The most bytes taken of the stored path; a longer value is cut there.
constexpr int kInstallPathBytes = 4096;

}  // namespace

// Without a stored path, or when it names no existing folder, this returns without a message and
// creates nothing.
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
        // Checked before the folder is made, so an installation that needs no picture gets no
        // empty folder.
        if (!platform::is_regular_file(source) || platform::file_exists(target)) continue;
        std::error_code error;
        // If the folder cannot be made, no later picture could be copied into it either, so the
        // whole loop ends.
        if (!platform::make_folders(target_pictures, error)) return;
        platform::copy_file(source, target, error);
    }
}

// The quotes hold a path with blanks together; the login argument stands outside them, as an
// argument of its own.
std::string RunEntryCommandLine(const std::string& executable) {
    return "\"" + platform::to_suite_path(executable) + "\" " + std::string(HalcyrnTexts::kLoginArgument);
}

bool TrayShown(bool at_login, std::chrono::milliseconds login_patience) {
    // Without a screen (the offscreen platform of tests and servers) there is no
    // desktop to show anything, and nothing to judge.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return true;
    if (QSystemTrayIcon::isSystemTrayAvailable()) return true;
    if (!at_login) return false;
    QElapsedTimer waited;
    waited.start();
    // The time is checked before each 200 ms sleep, so the wait can overrun the patience by about
    // one step, and a patience of 0 gives false at once. Events are processed in between so that
    // Qt can take in news from the desktop during the wait.
    while (waited.elapsed() < login_patience.count()) {
        QThread::msleep(200);
        QCoreApplication::processEvents();
        if (QSystemTrayIcon::isSystemTrayAvailable()) return true;
    }
    return false;
}

// The result is the setting, not whether an entry was written: with an empty executable it is
// still true.
bool RenewRunEntry(const std::string& executable) {
    if (!Oldfunctions::LauncherSettingIsOn(HalcyrnTexts::kAutoStartSetting)) return false;
    if (!executable.empty()) Oldfunctions::SetRunEntry(HalcyrnTexts::kRunEntryName, RunEntryCommandLine(executable));
    return true;
}

}  // namespace HalcyrnStart
