// The learner-management dialogs of the main window: the chooser of the four
// actions and the two copy dialogs of a learner's records. All modal.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace LearnerManagement {

// Shows ManageUserForm modally. On OK it hands the chosen option's Tag
// ("ChangeUser", "Backup", "Restore" or "Upgrade") to `set_mode`; on cancel or
// close it hands nothing.
void ShowManageUserForm(QWidget* parent, const std::function<void(const std::string&)>& set_mode);

// The modal backup and restore dialogs of the current learner's records.
void ShowBackupForm(QWidget* parent);
void ShowRestoreForm(QWidget* parent);

}  // namespace LearnerManagement
