#include "kalvo/core/logged_in_form.h"

#include <QGuiApplication>
#include <QLabel>

#include "kalvo/core/blank_form.h"
#include "kalvo/core/globals.h"
#include "kalvo/core/messages.h"
#include "platform/text/gbk.h"

void OpenMainWindow() {
    // TODO(sounds): the sentence and word sound folders are looked for, and the
    // sound-copy window shown when one is missing, once the sound module is here.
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
