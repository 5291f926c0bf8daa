/*
 * Builds the main window while a maximised cover and a wait cursor are up, writes the learner's
 * name into its label and shows it. KalvoGlobals must already name the learner, since the label is
 * made from LearnerName.
 */
#include "programs/kalvo/core/logged_in_form.h"

#include <QGuiApplication>
#include <QLabel>

#include "programs/kalvo/core/blank_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/messages.h"
#include "programs/kalvo/core/startup.h"
#include "platform/text/gbk.h"

void OpenMainWindow() {
    KalvoGlobals::CheckSoundFolders();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    BlankForm cover;
    cover.showMaximized();
    auto* main_window = new MainForm();
    cover.hide();
    std::string label = std::string(KalvoMessages::kUserLabel) + KalvoGlobals::LearnerName;
    if (QLabel* user = main_window->UserLabel())
        user->setText(QString::fromStdString(platform::gbk_to_utf8(label)));
    main_window->show();
    QGuiApplication::restoreOverrideCursor();
}
