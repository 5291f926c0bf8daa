// The record upgrade's entry: the edition dialog, whose end ends the program.
// It takes no command line; the main program starts it from the learner's folder.
#include <unistd.h>

#include <iostream>

#include <QApplication>

#include "programs/common/notice_box.h"
#include "programs/hollmarsh/main_form.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The edition dialog's end ends the program, not the close of a notice or the learner dialog.
    application.setQuitOnLastWindowClosed(false);
    // Without a screen no one could answer a box: the notices then go to standard error.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) NoticeBox::Install();
    MainForm form;
    form.show();
    std::cerr << "hollmarsh: edition dialog open for " << form.NewInstallFolder() << " (process " << getpid()
              << ")\n";
    form.exec();
    return 0;
}
