// The dictionary program's entry: the start procedure, then the windows' event
// loop, which ends when the main window has gone.
#include <QApplication>

#include "programs/common/functions.h"
#include "programs/common/notice_box.h"
#include "programs/ombrel/dic_main.h"

int main(int argc, char** argv) {
    comFunctions::SetCommandArgs(argc, argv);
    QApplication application(argc, argv);
    // The finger windows and the tray stay while the main window is hidden.
    application.setQuitOnLastWindowClosed(false);
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) NoticeBox::Install();
    DICMAIN::CaptionEveryNotice();
    comFunctions::InstallEventPump();
    const DICMAIN::StartResult start = DICMAIN::Main();
    int code = start.exit_code;
    if (start.splash_shown) {
        DICMAIN::OnMainWindowGone = [] { QCoreApplication::quit(); };
        code = application.exec();
    }
    DICMAIN::RemovePronFont();
    DICMAIN::InstanceRegistration.reset();
    return code;
}
