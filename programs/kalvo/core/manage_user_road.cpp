// The main window's user-management road: the chooser reports one of four
// actions, and the main window runs it: the backup or restore dialog, the
// record-upgrade program (started from the learner's folder, not waited
// for), or the login window for another learner followed by the main window
// renewed for the learner now current.

#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/learner_management.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/register_form.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/process/process.h"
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
    // On OK the new learner is current and the user label names it; on cancel
    // the previous learner is current again.
    RegisterForm::ChangeLearner(this, UserLabel());
    ReadWordFont();
    KalvoGlobals::CurBook.clear();
    RestoreDefaultBook();
    interface_->HideButton("btConvertToBook");
    interface_->ShowButton("btRearrangeBook");
}

void MainForm::StartRecordUpgrade() {
    // Without arguments; it finds the installation folder itself.
    int result = platform::start_detached(platform::sibling_program_path(KalvoGlobals::AppPath, kUpgradeProgram), {});
    if (result != platform::kProcessStarted)
        ShowMainFormMessage(ProgramMissingText(kUpgradeProgram), platform::NoticeIcon::Warning);
}
