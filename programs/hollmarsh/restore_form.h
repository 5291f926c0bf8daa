// RestoreForm: the old installation's folder and the learner whose records go
// into the current installation. The folder list starts at the current
// installation; a click on a folder lists its learners ("*.kvr" folders);
// "升  级" (or a double click on a learner) runs the RecordUpgradeJob.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "programs/hollmarsh/record_upgrade_job.h"

class DriveList;
class FolderList;
class QListWidget;

class RestoreForm : public QDialog {
    Q_OBJECT
public:
    RestoreForm(hollmarsh::Edition edition, std::string new_install_folder, QWidget* parent = nullptr);

    DriveList* drvBack() const { return drives_; }
    FolderList* dirBack() const { return folders_; }
    QListWidget* lsUser() const { return users_; }
    // True once an upgrade ran to its closing message.
    bool Upgraded() const { return upgraded_; }

public slots:
    void dirBack_Click();
    void btBackup_click();
    void btReturn_click();

private:
    void Form_Load();

    hollmarsh::Edition edition_;
    std::string new_install_folder_;
    std::vector<hollmarsh::Learner> learners_;  // the rows of lsUser
    DriveList* drives_ = nullptr;
    FolderList* folders_ = nullptr;
    QListWidget* users_ = nullptr;
    bool upgraded_ = false;
};
