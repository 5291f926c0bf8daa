// The event pump: long library loops call pump_events() so that the program's
// windows stay responsive. A program installs its pump (the window kit's
// processes pending events); without one, pump_events() does nothing, as in tests.
#pragma once

#include <functional>

#include "platform/api.h"

namespace platform {

using EventPump = std::function<void()>;

// Installs a pump and returns the one it replaces (empty for none).
PLATFORM_API EventPump set_event_pump(EventPump pump);

// Handles pending window events through the installed pump, if any.
PLATFORM_API void pump_events();

}  // namespace platform
