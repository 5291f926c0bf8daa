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
#include "programs/common/presence_messages.h"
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
    const std::unique_ptr<QSocketNotifier> messages =
        PresenceMessages::Listen(presence.get(), PresenceMessages::CloseOrActivate([] {
            QWidget* window = QApplication::activeWindow();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (!window && top->isVisible()) window = top;
            return window;
        }));
    return application.exec();
}
