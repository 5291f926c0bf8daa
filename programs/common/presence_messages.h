// The answer of a program's window to what the suite's other programs send to
// the title it holds: the messages are read as they arrive, in the event loop.
#pragma once

#include <functional>
#include <memory>

#include "platform/presence/presence.h"
#include "programs/common/api.h"

class QSocketNotifier;
class QWidget;

namespace PresenceMessages {

using Handler = std::function<void(platform::presence::Message)>;

// Calls `handler` for each message that reaches `registration`, for as long as
// the returned notifier lives; nullptr when there is no registration.
KALVO_MODULES_API std::unique_ptr<QSocketNotifier> Listen(platform::presence::Registration* registration,
                                                          Handler handler);

// The usual answer: Close closes the window, Activate raises it and gives it
// the focus; nothing while `window` answers nullptr (it is gone).
KALVO_MODULES_API Handler CloseOrActivate(std::function<QWidget*()> window);

}  // namespace PresenceMessages
