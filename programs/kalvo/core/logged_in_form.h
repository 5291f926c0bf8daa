// The road from a login into the main window: the grey cover while the main
// window loads, the user label "用户：" + name, the main window shown.
#pragma once

#include "programs/kalvo/core/main_form.h"

// Opens the main window for KalvoGlobals::LearnerName, whose folder is current.
void OpenMainWindow();
