// The quiz program's entry: the start routine, then the set-up window, whose
// end ends the program, or for "Evaluate" the estimate's question count and
// its quiz window, whose end ends the program.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QSocketNotifier>

#include "learning-data/caddock/records/book_library.h"
#include "programs/common/functions.h"
#include "programs/common/notice_box.h"
#include "programs/common/presence_messages.h"
#include "programs/zumbrevalt/auto_test_form.h"
#include "programs/zumbrevalt/estimate.h"
#include "programs/zumbrevalt/quiz_main.h"
#include "programs/zumbrevalt/select_qt_num_form.h"
#include "programs/zumbrevalt/think_form.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    comFunctions::SetCommandArgs(arguments);
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);  // the set-up window hides while a quiz runs
    // Without a screen no one could answer a box: the notices then go to
    // standard error, as the libraries' own do.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) NoticeBox::Install();
    comFunctions::InstallEventPump();
    const KalvoTestMain::StartResult start = KalvoTestMain::Main(arguments);
    int exit_code = start.exit_code;
    if (start.ready && Quiz().QuizMode == QuizModes::Estimate) {
        std::unique_ptr<ThinkForm> quiz;
        // Another program may raise the estimate or end it: the question count
        // is then cancelled, a running round stopped.
        const std::unique_ptr<QSocketNotifier> messages = PresenceMessages::Listen(
            KalvoTestMain::InstanceRegistration.get(), [&quiz](platform::presence::Message message) {
                auto* dialog = qobject_cast<SelectQtNumForm*>(QApplication::activeModalWidget());
                QWidget* shown = quiz ? static_cast<QWidget*>(quiz.get()) : dialog;
                if (message == platform::presence::Message::Activate && shown) {
                    shown->raise();
                    shown->activateWindow();
                } else if (message == platform::presence::Message::Close) {
                    if (quiz) quiz->btExit_click();
                    else if (dialog) dialog->btCancel_click();
                }
            });
        std::cerr << "zumbrevalt: the estimate asks for its question count\n";
        quiz = VocabularyEstimate::Start(
            [&application] { QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection); });
        if (quiz) exit_code = application.exec();
    } else if (start.ready) {
        AutoTestForm form;
        if (!form.Loaded()) {
            exit_code = 1;
        } else {
            QObject::connect(&form, &AutoTestForm::Unloaded, &application, &QCoreApplication::quit, Qt::QueuedConnection);
            // Another program of the suite may raise the quiz or end it (not during a quiz).
            const std::unique_ptr<QSocketNotifier> messages = PresenceMessages::Listen(
                KalvoTestMain::InstanceRegistration.get(), [&form](platform::presence::Message message) {
                    QWidget* shown = form.QuizWindow() ? static_cast<QWidget*>(form.QuizWindow()) : &form;
                    if (message == platform::presence::Message::Activate) {
                        shown->raise();
                        shown->activateWindow();
                    } else if (message == platform::presence::Message::Close && !form.QuizWindow()) {
                        form.EndQuietly();
                    }
                });
            form.show();
            std::cerr << "zumbrevalt: set-up window open on " << Quiz().CurBook << " with "
                      << form.Core().Entries().size() << " record(s)\n";
            exit_code = application.exec();
        }
    }
    caddock::vcCloseBookLib();
    KalvoTestMain::RemovePronFont();
    KalvoTestMain::InstanceRegistration.reset();
    return exit_code;
}
