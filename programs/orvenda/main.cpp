// The strip program's entry: the start routine, then the strip window, which
// runs until it is closed or the session ends (SIGTERM, SIGINT or SIGHUP: the
// window then unloads as at its Exit, so the settings are saved).
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QSocketNotifier>

#include "learning-data/caddock/records/book_library.h"
#include "programs/common/detail.h"
#include "programs/common/functions.h"
#include "programs/common/notice_box.h"
#include "programs/common/presence_messages.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/ov_main.h"

namespace {

int g_signal_pipe[2] = {-1, -1};

void on_end_signal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_signal_pipe[0], &byte, 1);
}

// The end of the session reaches the event loop, which quits.
void QuitOnEndSignals(QApplication& application) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_pipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signal_pipe[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [&application] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(g_signal_pipe[1], &byte, 1);
        application.quit();
    });
    struct sigaction action = {};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    comFunctions::SetCommandArgs(arguments);
    QApplication application(argc, argv);
    // The strip ends by its Exit command or the session's end, never because a
    // dialog closed while the strip itself (a tool window) was the only other one.
    application.setQuitOnLastWindowClosed(false);
    // Without a screen no one could answer a box: the notices then go to
    // standard error, as the libraries' own do.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) NoticeBox::Install();
    comFunctions::InstallEventPump();
    const OvMain::StartResult start = OvMain::Main(arguments);
    int exit_code = start.exit_code;
    if (start.ready) {
        OvBrowseForm form;
        if (form.Form_Load()) {
            QuitOnEndSignals(application);
            QObject::connect(&form, &OvBrowseForm::Closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
            // A second start raises the strip; the launcher's exit may close it.
            const std::unique_ptr<QSocketNotifier> messages = PresenceMessages::Listen(
                OvMain::InstanceRegistration.get(), [&form](platform::presence::Message message) {
                    if (message == platform::presence::Message::Activate) {
                        form.show();
                        form.raise();
                    } else if (message == platform::presence::Message::Close) {
                        form.muExit_Click();
                    }
                });
            form.show();
            exit_code = application.exec();
            form.Form_Unload();
        } else {
            form.Form_Unload();
            exit_code = 1;
        }
    }
    caddock::vcCloseBookLib();
    Detail::CloseDetailDictionaries();
    OvMain::RemovePronFont();
    OvMain::InstanceRegistration.reset();
    return exit_code;
}
