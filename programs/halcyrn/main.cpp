// The launcher's entry: one launcher per user. A second start ends at once with
// exit code 0, before anything is copied, and so does a start on a desktop
// without a tray (with a message, unless the login started it); the first holds the title
// "TarvinHalcyrn程序" for its whole run, gives the installation its menu
// pictures and runs its reminders until it is told to close.
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <QApplication>
#include <QSocketNotifier>

#include "common/system/suite_programs.h"
#include "platform/notify/notify.h"
#include "platform/presence/presence.h"
#include "platform/process/process.h"
#include "programs/halcyrn/halcyrn_main_form.h"
#include "programs/halcyrn/launcher_start.h"
#include "programs/halcyrn/message_box.h"
#include "programs/halcyrn/messages.h"

int main(int argc, char** argv) {
    std::error_code error;
    auto title = platform::presence::Registration::create(brambix::kTrayWindowTitle, error);
    if (!title) {
        if (error == std::errc::device_or_resource_busy) return 0;  // the launcher runs already
        std::cerr << "halcyrn: cannot hold the launcher's title: " << error.message() << "\n";
        return 1;
    }
    QApplication application(argc, argv);
    application.setApplicationName(QString::fromStdString(std::string(HalcyrnTexts::kApplicationTitle)));
    application.setQuitOnLastWindowClosed(false);
    // Without a screen no one could answer a box: the messages then go to standard error.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) HalcyrnMessages::Install(application);
    // The launcher is nothing but its tray icon: on a desktop that shows none it
    // ends before it writes anything, silently when the login started it.
    const bool at_login = argc > 1 && std::string_view(argv[1]) == HalcyrnTexts::kLoginArgument;
    if (!HalcyrnStart::TrayShown(at_login, std::chrono::seconds(10))) {
        if (!at_login)
            platform::notify(std::string(HalcyrnTexts::kApplicationTitle), std::string(HalcyrnTexts::kNoTray),
                             platform::NoticeIcon::Warning);
        std::cerr << "halcyrn: the desktop shows no tray icons\n";
        return 0;
    }

    HalcyrnStart::InstallLauncherFiles(platform::own_program_folder());
    THalcyrnMainForm form(THalcyrnMainForm::Options{platform::own_program_path(), {}});
    QObject::connect(&form, &THalcyrnMainForm::Quit, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    // Another program of the suite may end the launcher.
    QSocketNotifier messages(title->socket_fd(), QSocketNotifier::Read);
    QObject::connect(&messages, &QSocketNotifier::activated, &application, [&title] {
        for (const platform::presence::Message message : title->receive())
            if (message == platform::presence::Message::Close) QCoreApplication::quit();
    });
    std::cerr << "halcyrn: running\n";
    return application.exec();
}
