// BackupForm and RestoreForm: the modal windows that copy the current learner's
// records to a folder of the learner's choice and back (LearnerRecords decides
// and copies). Each has a drive list "drvBack" (the lettered mount roots) and a
// folder list "dirBack" under it; the chosen folder is the folder list's
// selected entry, or the folder it shows when nothing is selected. Both start
// at the drive and folder of the last backup ("BackupDrive", "BackupPath").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QDialog>

#include "programs/common/folders/folder_lists.h"

namespace window_kit {
class CInterface;
struct WindowTable;
}  // namespace window_kit

class LearnerRecordsForm : public QDialog {
    Q_OBJECT
public:
    ~LearnerRecordsForm() override;  // Form_Unload

    DriveList* drvBack() const { return drive_list_; }
    FolderList* dirBack() const { return folder_list_; }
    // The drive list's drive ("d:").
    std::string Drive() const;
    // Chooses the drive by its letter; false when the list has no such drive.
    bool SetDrive(char letter);

public slots:
    void btCancel_click();
    void btWinClose_click();
    virtual void btOk_click() = 0;

protected:
    LearnerRecordsForm(QWidget* parent, const window_kit::WindowTable& table, std::string_view unreadable_drive);
    void paintEvent(QPaintEvent* event) override;
    void Form_Load();
    // Shows a notice with one OK button.
    static void ShowMessage(std::string_view message);

private:
    const window_kit::WindowTable& table_;
    std::string_view unreadable_drive_;
    DriveList* drive_list_ = nullptr;
    FolderList* folder_list_ = nullptr;
    std::unique_ptr<window_kit::CInterface> interface_;
};

class BackupForm : public LearnerRecordsForm {
    Q_OBJECT
public:
    explicit BackupForm(QWidget* parent = nullptr);
public slots:
    void btOk_click() override;
};

class RestoreForm : public LearnerRecordsForm {
    Q_OBJECT
public:
    explicit RestoreForm(QWidget* parent = nullptr);
public slots:
    void btOk_click() override;
};
