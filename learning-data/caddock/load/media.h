// Sounds and small media exports: the interface sounds of the practice and game
// windows (files in the installation's "sound" folder, addressed from the
// learner's folder), the learner's recorded voice, help, the outside dictionary
// edition, and a few helpers older callers use. Play results are 1 when the
// sound was played, 0 when not; without a sound output device nothing plays.
#pragma once

#include <string>
#include <string_view>

#include "learning-data/caddock/api.h"
#include "platform/ui/window.h"

namespace caddock {

// "kalvomic.wav" of the current folder, waiting until it ends.
CADDOCK_API int vcPlayYourSound();

CADDOCK_API int vcButtonEnterSound();
CADDOCK_API int vcButtonDownSound();
CADDOCK_API int vcButtonUpSound();
CADDOCK_API int vcRightSound();  // waits until it ends
CADDOCK_API int vcWrongSound();
CADDOCK_API int vcFireSound();
CADDOCK_API int vcExplodeSound();
CADDOCK_API int vcMissSound();  // a short default beep when its file is missing
CADDOCK_API int vcOrderSound();

// Starts "sorv2001.exe" of the current folder: above 31 when started.
CADDOCK_API int vcStartSorv();
// The suite's help pages; the command and its data are kept for old callers.
// Non-zero when opened.
CADDOCK_API int vcHelp(platform::WindowRef* window, int command, int data);
// Comparison without regard to ASCII case: negative, 0 or positive.
CADDOCK_API int vcStrcmp(std::string_view a, std::string_view b);
// Renames a file (refused when the new name exists); 0, -1.
CADDOCK_API int vcChangeFileName(std::string_view old_path, std::string_view new_path);
// No pronunciation index is ever opened by the suite: always 0.
CADDOCK_API int vcCanSpeak(std::string_view word);
CADDOCK_API int vcGetSeaWordNum();

}  // namespace caddock
