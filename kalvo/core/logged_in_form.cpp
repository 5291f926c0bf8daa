#include "kalvo/core/logged_in_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "kalvo/core/blank_form.h"
#include "kalvo/core/common/functions.h"
#include "kalvo/core/globals.h"
#include "kalvo/core/messages.h"
#include "kalvo/core/startup.h"
#include "platform/text/gbk.h"

LoggedInForm::LoggedInForm(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("MainForm");
    setWindowTitle(QStringLiteral("Kalvo7.0"));
    user_label_ = new QLabel(this);
    user_label_->setObjectName("lbUser");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(user_label_);
    resize(360, 120);
}

void OpenMainWindow() {
    KalvoGlobals::CheckSoundFolders();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    BlankForm cover;
    cover.showMaximized();
    auto* main_window = new LoggedInForm();
    cover.hide();
    std::string label = std::string(KalvoMessages::kUserLabel) + KalvoGlobals::LearnerName;
    main_window->UserLabel()->setText(QString::fromStdString(platform::gbk_to_utf8(label)));
    comFunctions::CenterForm(main_window);
    main_window->show();
    QGuiApplication::restoreOverrideCursor();
}
