// The main program's start as kalvo runs it, with a driver: the splash ended
// by a key at once, "window" printed when its first window after the splash
// shows (the main window, or the login window without a learner).
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>

#include "programs/common/detail.h"
#include "programs/common/functions.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/startup.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    comFunctions::SetCommandArgs(arguments);
    QApplication application(argc, argv);
    QTimer driver;
    bool pressed = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            // A news window before the splash is closed as soon as it shows.
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && !pressed) {
                dialog->reject();
                continue;
            }
            const bool splash = QLatin1String(window->metaObject()->className()) == QLatin1String("FaceForm");
            if (splash && !pressed) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                QCoreApplication::sendEvent(window, &down);
                pressed = true;
                return;
            }
            if (!splash && pressed) {
                std::printf("window\n");
                std::fflush(stdout);
                driver.stop();
                QCoreApplication::exit(0);
                return;
            }
        }
    });
    driver.start(1);
    if (!KalvoGlobals::Main(arguments).splash_shown) return 1;
    const int code = application.exec();
    Detail::CloseDetailDictionaries();
    KalvoGlobals::RemovePronFont();
    KalvoGlobals::InstanceRegistration.reset();
    return code;
}
