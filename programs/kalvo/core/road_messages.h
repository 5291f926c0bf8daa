// The messages of the main program's roads that the windows it opens share:
// a plain message box under the program's caption, the notice of a function
// not there yet, and the report of a sibling program that could not start.
#pragma once

#include <string>
#include <string_view>

#include "platform/notify/notify.h"

// A plain message box of the main window's roads, under the program's caption.
void ShowMainFormMessage(std::string_view text, platform::NoticeIcon icon = platform::NoticeIcon::None);
// The notice of a function whose window or program is not there yet.
void ShowNotAvailableYet();
// The message of a sibling program missing from the installation folder (GBK).
std::string ProgramMissingText(std::string_view program);
// True when the program started; a program that is not there (or cannot run)
// gets that message.
bool ReportedStart(int result, std::string_view program);
