// The program's entry: the command-line modes run without a display; the
// interactive start runs the start routine and then the windows' event loop.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>

#include "programs/kalvo/core/command_line_modes.h"
#include "programs/common/detail.h"
#include "programs/common/functions.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/startup.h"
#include "platform/notify/notify.h"
#include "platform/presence/presence.h"
#include "platform/text/gbk.h"

namespace {

int ShowNotice(const platform::Notice& notice) {
    QMessageBox::Icon icon = notice.icon == platform::NoticeIcon::Warning ? QMessageBox::Warning
                             : notice.icon == platform::NoticeIcon::Error ? QMessageBox::Critical
                                                                          : QMessageBox::Information;
    QMessageBox box(icon, QString::fromStdString(platform::gbk_to_utf8(notice.caption)),
                    QString::fromStdString(platform::gbk_to_utf8(notice.text)), QMessageBox::Ok);
    box.exec();
    return platform::kAnswerOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    comFunctions::SetCommandArgs(arguments);
    if (KalvoCommandLine::ModeOf(arguments) != KalvoCommandLine::Mode::Interactive)
        return KalvoGlobals::Main(arguments).exit_code;

    QApplication application(argc, argv);
    platform::set_notifier(ShowNotice);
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
