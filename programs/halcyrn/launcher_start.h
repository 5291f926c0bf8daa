// The launcher's start without its window: the menu pictures it gives the main
// program's installation folder, and its start-with-login entry, renewed at
// every start while its setting says so.
#pragma once

#include <chrono>
#include <string>

namespace HalcyrnStart {

// Copies each of the six menu pictures from "HalcyrnInterface" in
// `source_folder` (the launcher's own folder) into "HalcyrnInterface" of the
// main program's installation folder ("InstallPath"), when that lacks it. A
// picture that is missing or already there is skipped without notice; nothing
// else is ever copied.
void InstallLauncherFiles(const std::string& source_folder);

// The entry's command line for the executable: its absolute path, quoted, and
// the login argument, by which the launcher knows it was started at login.
std::string RunEntryCommandLine(const std::string& executable);

// Whether the desktop shows tray icons. Started at login (`at_login`), the
// launcher gives the desktop's tray host `login_patience` to come up first.
bool TrayShown(bool at_login, std::chrono::milliseconds login_patience);

// "AutoStartHalcyrn" not 0 (or missing): the entry "TrvEnglishHalcyrn" is
// written anew for the executable and true comes back; 0: it is left alone.
bool RenewRunEntry(const std::string& executable);

}  // namespace HalcyrnStart
