// The learner-management dialogs, shown modally.
#include "programs/kalvo/core/learner_management.h"

#include "programs/kalvo/core/backup_forms.h"
#include "programs/kalvo/core/manage_user_form.h"

namespace LearnerManagement {

// exec blocks until the dialog closes, so the form can live on the stack and the caller's
// set_mode, handed on here, outlives it.
void ShowManageUserForm(QWidget* parent, const std::function<void(const std::string&)>& set_mode) {
    ManageUserForm form(parent, set_mode);
    form.exec();
}

void ShowBackupForm(QWidget* parent) {
    BackupForm form(parent);
    form.exec();
}

void ShowRestoreForm(QWidget* parent) {
    RestoreForm form(parent);
    form.exec();
}

}  // namespace LearnerManagement
