// The starters behind the launcher's menu: each item's program, where it is
// looked for and the message when it is not installed. A program is taken from
// the launcher's own folder first, then from the installation folder its
// settings name (the outside sentence program only from its own folder); it is
// started detached, by argument list, with that folder current.
#pragma once

#include <string>
#include <string_view>

#include "programs/halcyrn/reminders.h"

namespace HalcyrnStarters {

// Where a row's installation folder is recorded.
enum class FolderSource {
    Suite,     // "kalvo7", "User", "InstallPath"
    Card,      // "Ferranquist", "User", "InstallPath"
    Sentence,  // "SOFTWARE\Tarvinsoft\Sentavo", "InstallPath" of the current user
};

struct StarterRow {
    std::string_view item;
    FolderSource source;
    std::string_view program;         // the Windows file name, mapped to our binary
    std::string_view argument;        // "" for none
    std::string_view missing;         // GBK: the message when the program is not installed
    std::string_view hint;            // GBK: shown instead of a start when the program is there; "" to start it
};

// The row of a menu item; null when the item starts nothing.
const StarterRow* FindStarter(std::string_view item);

enum class StartOutcome { Started, HintShown, NotInstalled, StartFailed };

// Runs the row: the program started, or the row's message shown. The current
// folder becomes the installation folder unless `keep_folder` (a reminder's
// selector works in it meanwhile).
StartOutcome RunStarter(const StarterRow& row, const Oldfunctions::ProgramPlace& place, bool keep_folder);

// The row's installation folder as its setting names it; "" when unset.
std::string InstallationFolder(FolderSource source);

// Opens the maker's home page ("btArvenny") or user forum ("btUser"), addresses
// from "kalvo7"/"Links"; 0, or -1 when it cannot be opened.
int OpenWebItem(std::string_view item);

}  // namespace HalcyrnStarters
