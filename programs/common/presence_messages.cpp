/*
 * Carries the messages of a presence registration through Qt's event loop to a handler, and builds
 * the handler that closes or activates a window.
 */
#include "programs/common/presence_messages.h"

#include <utility>

#include <QSocketNotifier>
#include <QWidget>

namespace PresenceMessages {

std::unique_ptr<QSocketNotifier> Listen(platform::presence::Registration* registration, Handler handler) {
    if (!registration) return nullptr;
    auto notifier = std::make_unique<QSocketNotifier>(registration->socket_fd(), QSocketNotifier::Read);
    // The lambda keeps the raw pointer, so the registration must outlive the notifier; destroying
    // the notifier ends the connection.
    QObject::connect(notifier.get(), &QSocketNotifier::activated,
                     [registration, handler = std::move(handler)] {
                         for (const platform::presence::Message message : registration->receive()) handler(message);
                     });
    return notifier;
}

Handler CloseOrActivate(std::function<QWidget*()> window) {
    return [window = std::move(window)](platform::presence::Message message) {
        // Asked again for each message, as the window may have gone since the last one.
        QWidget* target = window();
        if (!target) return;
        if (message == platform::presence::Message::Close) {
            target->close();
        } else if (message == platform::presence::Message::Activate) {
            target->raise();
            target->activateWindow();
        }
    };
}

}  // namespace PresenceMessages
