// The main window's user-management road: the chooser reports one of four
// actions, and the main window runs it: the backup or restore dialog, the
// record-upgrade program (started from the installation folder, not waited
// for), or the login window for another learner followed by the main window
// renewed for the learner now current.
#include <QEventLoop>
#include <QLabel>
#include <QPointer>

#include "kalvo/core/globals.h"
#include "kalvo/core/learner_management.h"
#include "kalvo/core/main_form.h"
#include "kalvo/core/messages.h"
#include "kalvo/core/register_form.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/process/process.h"
#include "platform/text/gbk.h"
#include "window-kit/interface.h"

namespace {
constexpr std::string_view kUpgradeProgram = "hollmarsh";
}  // namespace

void MainForm::OpenManageUser() {
    manage_user_mode_.clear();
    LearnerManagement::ShowManageUserForm(this, [this](const std::string& mode) { SetManageUserMode(mode); });
    if (manage_user_mode_ == "Backup") {
        LearnerManagement::ShowBackupForm(this);
    } else if (manage_user_mode_ == "Restore") {
        LearnerManagement::ShowRestoreForm(this);
    } else if (manage_user_mode_ == "Upgrade") {
        StartRecordUpgrade();
    } else if (manage_user_mode_ == "ChangeUser") {
        ChangeLearner();
    }
}

void MainForm::ChangeLearner() {
    KalvoGlobals::ResetBookCounters();
    if (!KalvoGlobals::UserFolder.empty()) {
        std::error_code error;
        platform::change_folder(KalvoGlobals::AppPath, error);
        KalvoGlobals::PrevUserFolder = KalvoGlobals::UserFolder;
        KalvoGlobals::UserFolder.clear();
    }
    KalvoGlobals::LoginAtStart = 0;
    RunChangeOfLearnerLogin();
    if (QLabel* label = UserLabel())
        label->setText(QString::fromStdString(
            platform::gbk_to_utf8(std::string(KalvoMessages::kUserLabel) + KalvoGlobals::LearnerName)));
    ReadWordFont();
    KalvoGlobals::CurBook.clear();
    RestoreDefaultBook();
    interface_->HideButton("btConvertToBook");
    interface_->ShowButton("btRearrangeBook");
}

void MainForm::StartRecordUpgrade() {
    // Without arguments; it finds the installation folder itself.
    int result = platform::start_detached(platform::suite_program_path(KalvoGlobals::AppPath, kUpgradeProgram), {});
    if (result != platform::kProcessStarted)
        platform::notify("Kalvo7.0", ProgramMissingText(kUpgradeProgram), platform::NoticeIcon::Warning);
}

// The login window, modal over the main window, for a change of learner: on OK
// the new learner is current, on cancel the previous one again.
void MainForm::RunChangeOfLearnerLogin() {
    QPointer<RegisterForm> login = new RegisterForm();
    login->setWindowModality(Qt::ApplicationModal);
    QEventLoop until_closed;
    connect(login, &QObject::destroyed, &until_closed, &QEventLoop::quit);
    login->show();
    if (login) until_closed.exec();
}
