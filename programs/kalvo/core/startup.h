// KalvoGlobals::Main, the start routine: makes the installation folder current,
// loads the libraries, then either runs a command-line mode and ends, or makes
// the checks of an interactive start in their order (tray program, second
// instance, news, fonts, dictionaries, sound output) and shows the splash. Every
// refusal shows its message through the notifier and ends the program.
#pragma once

#include <string>
#include <vector>

namespace KalvoGlobals {

struct StartResult {
    bool splash_shown = false;  // the program lives on in its windows
    int exit_code = 0;
};

// `arguments` without the program's name. The command-line modes need no
// display; the interactive start needs a QApplication.
StartResult Main(const std::vector<std::string>& arguments);

// The checks of the interactive start (steps up to the splash); false after a refusal.
bool RunInteractiveChecks(const std::vector<std::string>& arguments);

// The screen face "pron" leaves the program when the main window unloads.
void RemovePronFont();

// Before the main window opens after the splash or a login at start: with a
// sound output, looks for the sentence and the word sound library (both are
// always asked) and shows the sound-copy window modally when either is
// missing. True when that window was shown.
bool CheckSoundFolders();

}  // namespace KalvoGlobals
