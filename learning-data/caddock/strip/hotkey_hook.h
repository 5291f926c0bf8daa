// The strip's hotkey hook: while installed, Pause, Ctrl+F11 and Ctrl+Alt+Left
// and Right pressed in any program reach the strip's window as key-down
// messages (strip_hotkeys.h says which). It listens through platform/keys, which
// copies key events and takes none away, so the focused program still gets
// every key. It needs X11 with the RECORD extension; elsewhere installing fails
// and the strip works without hotkeys.
//
// The key messages are queued for the window (post_key_down); the show and hide
// of Ctrl+F11 and every read of the target happen on the thread that the
// program's key dispatcher (platform::keys::set_key_dispatcher) names.
#pragma once

#include "learning-data/caddock/api.h"
#include "platform/ui/window.h"

namespace caddock {

// Non-zero: starts the hook (the Ctrl and Alt states start up) and returns its
// handle, non-zero; the running hook's handle when already installed; 0 when
// no hook is possible here. 0: removes the hook; 1 when one was removed, else 0.
CADDOCK_API int vcInstallFilter(int flag);

// The window the hotkeys go to; null: none, keys reach nobody. Returns `window`.
// The caller clears it before the window goes away.
CADDOCK_API platform::WindowRef* vcSetMainWnd(platform::WindowRef* window);

// A mouse hook procedure that nothing installs: a right-button press (message
// 0x0204) would be kept from the next hook, anything else passed on; with no
// hook chain here both come back as 0.
CADDOCK_API int MouseFunc(int hook_code, int message, int mouse_data);

// Records five values and sets the window-moving flag; nothing reads them. 0.
CADDOCK_API int vcFormMoving(int a, int b, int c, int d, int e);

}  // namespace caddock
