// The card program's entry: the notifier, the title the suite finds it by, the
// start-up, then the windows' event loop until the base window unloads.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include "platform/presence/presence.h"
#include "programs/common/functions.h"
#include "programs/common/notice_box.h"
#include "programs/ferranquist/mainbas.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    comFunctions::SetCommandArgs(arguments);
    QApplication application(argc, argv);
    // The program ends with its base window, not when a hidden chooser is the last window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    NoticeBox::Install();

    // Held while the program runs; a second card program simply runs without it.
    std::error_code error;
    std::unique_ptr<platform::presence::Registration> presence =
        platform::presence::Registration::create(Mainbas::kNormalCaption, error);
    QWidget* base = Mainbas::Main(arguments);
    if (!base) return 1;
    // Another program of the suite may bring the window forward or close it.
    std::unique_ptr<QSocketNotifier> messages;
    if (presence) {
        messages = std::make_unique<QSocketNotifier>(presence->socket_fd(), QSocketNotifier::Read);
        QObject::connect(messages.get(), &QSocketNotifier::activated, [&presence] {
            for (platform::presence::Message message : presence->receive()) {
                QWidget* window = QApplication::activeWindow();
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (!window && top->isVisible()) window = top;
                if (!window) continue;
                if (message == platform::presence::Message::Close) window->close();
                else if (message == platform::presence::Message::Activate) window->activateWindow();
            }
        });
    }
    return application.exec();
}
