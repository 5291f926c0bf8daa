// The program's entry: the command-line modes run without a display; the
// interactive start runs the start routine and then the windows' event loop.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>

#include "programs/kalvo/core/command_line_modes.h"
#include "programs/common/detail.h"
#include "programs/common/functions.h"
#include "programs/common/notice_box.h"
#include "programs/kalvo/books/digest_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/startup.h"
#include "platform/presence/presence.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    comFunctions::SetCommandArgs(arguments);
    const KalvoCommandLine::Mode mode = KalvoCommandLine::ModeOf(arguments);
    if (mode != KalvoCommandLine::Mode::Interactive) {
        // The digest asks through windows when it can; the other modes never show one.
        std::optional<QApplication> screen;
        if (mode == KalvoCommandLine::Mode::Digest && Digest::DisplayAvailable()) {
            screen.emplace(argc, argv);
            NoticeBox::Install();
        }
        return KalvoGlobals::Main(arguments).exit_code;
    }

    QApplication application(argc, argv);
    // The program ends by the main window's unload or the login's cancel, never
    // because the last visible window closed (the main window is hidden while a
    // study window stands in its place).
    application.setQuitOnLastWindowClosed(false);
    NoticeBox::Install();
    KalvoGlobals::StartResult start = KalvoGlobals::Main(arguments);
    if (!start.splash_shown) return start.exit_code;
    int code = application.exec();
    // Windows closed at the very end (the last review window) go first, then the
    // main window unloads when it is still there; the rest is for a start that
    // never reached it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete MainForm::Current();
    Detail::CloseDetailDictionaries();
    KalvoGlobals::RemovePronFont();
    KalvoGlobals::InstanceRegistration.reset();
    return code;
}
