// Stands in for the learner-management dialogs until they are built: each does nothing.
#include "kalvo/core/learner_management.h"

namespace LearnerManagement {

void ShowManageUserForm(QWidget*, const std::function<void(const std::string&)>&) {}
void ShowBackupForm(QWidget*) {}
void ShowRestoreForm(QWidget*) {}

}  // namespace LearnerManagement
