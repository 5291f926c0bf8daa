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

#include <QComboBox>
#include <QDialog>
#include <QListWidget>

namespace window_kit {
class CInterface;
struct WindowTable;
}  // namespace window_kit

// The folder list: the folder shown with the folders above it up to its
// drive's root, then its sub-folders. Activating an entry (double click,
// Enter) shows that folder; a single click only selects it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
    // Shows the folder (a POSIX path); false, and the list unchanged, when it
    // cannot be read.
    bool SetPath(const std::string& folder);
    const std::string& Path() const { return path_; }
    // The selected entry's folder, or the shown folder when nothing is selected.
    std::string ChosenFolder() const;
    // Selects the entry of that folder (false when the list has none).
    bool SelectFolder(const std::string& folder);

private:
    std::string path_;
};

class LearnerRecordsForm : public QDialog {
    Q_OBJECT
public:
    ~LearnerRecordsForm() override;  // Form_Unload

    QComboBox* drvBack() const { return drive_list_; }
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
    void drvBack_Change(int index);

    const window_kit::WindowTable& table_;
    std::string_view unreadable_drive_;
    QComboBox* drive_list_ = nullptr;
    FolderList* folder_list_ = nullptr;
    int shown_drive_ = -1;  // the drive whose folders the folder list shows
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
