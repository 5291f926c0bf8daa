// OvMain::Main, the strip's start: one strip at a time (the title "Orvenda窗口"
// held for the whole run; a second start raises the first and ends), the
// installation folder current, the libraries, the tray launcher, the
// dictionaries, the phonetic face, the checks of the installation and the
// learner, the learner's folder current, the tips, the book (from the main
// program's task file or the silent book chooser) with its library open, the
// group size and the settings. Every refusal shows its message and ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/presence/presence.h"

namespace OvMain {

struct StartResult {
    bool ready = false;  // every step done: the strip window comes next
    int exit_code = 0;
};

// `arguments` without the program's name; needs a QApplication.
StartResult Main(const std::vector<std::string>& arguments);

// The title held while the strip runs, and the phonetic face added at start;
// both are given up when the program ends.
inline std::unique_ptr<platform::presence::Registration> InstanceRegistration;
void RemovePronFont();

}  // namespace OvMain
