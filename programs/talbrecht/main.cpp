// The recorder's entry: the notices, the title the suite finds it by, the
// start-up, then the windows' event loop until the recording window unloads.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include "platform/presence/presence.h"
#include "programs/common/functions.h"
#include "programs/common/notice_box.h"
#include "programs/common/presence_messages.h"
#include "programs/talbrecht/recordmain.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    comFunctions::SetCommandArgs(arguments);
    QApplication application(argc, argv);
    // The program ends with its recording window, not between the MP3 choice and it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    NoticeBox::Install();

    // Held while the program runs; a second recorder simply runs without it.
    std::error_code error;
    std::unique_ptr<platform::presence::Registration> presence =
        platform::presence::Registration::create(recordmain::kPresenceTitle, error);
    // The window deletes itself when it closes; a late message then finds nothing.
    const QPointer<QWidget> first = recordmain::Main(arguments);
    if (!first) return 0;
    // Another program of the suite may bring the window forward or close it.
    const std::unique_ptr<QSocketNotifier> messages = PresenceMessages::Listen(
        presence.get(), PresenceMessages::CloseOrActivate([first]() -> QWidget* { return first; }));
    return application.exec();
}
