// The backup and restore windows.
#include "programs/kalvo/core/backup_forms.h"

#include <algorithm>
#include <filesystem>

#include <QPainter>

#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/learner_records.h"
#include "programs/kalvo/core/manage_user_form.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Where the copies' own windows and notices stand.
LearnerRecords::Copier CopyOver(QWidget* owner) {
    // The lambda keeps only the pointer, so the owner window has to stay alive until the copying
    // that uses it has ended.
    return [owner](const LearnerRecords::Copy& copy) {
        return comFunctions::ShellCopyFiles(owner, copy.source, copy.destination, copy.scope);
    };
}

}  // namespace

LearnerRecordsForm::LearnerRecordsForm(QWidget* parent, const window_kit::WindowTable& table,
                                       std::string_view unreadable_drive)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), table_(table), unreadable_drive_(unreadable_drive) {
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);  // moves over the window end a button's hover look
    window_kit::BuildControls(this, table);
    StyleLearnerFormLabels(this);

    drive_list_ = new DriveList(this);
    drive_list_->setGeometry(24, 104, 304, 26);
    folder_list_ = new FolderList(this);
    folder_list_->setGeometry(24, 138, 304, 266);

    // The start values: the current folder and its drive.
    std::error_code error;
    const std::string current = platform::current_folder(error);
    drive_list_->ShowDriveOf(current);
    folder_list_->SetPath(current);
    // Pairing comes after the start values are set, so the callback with the unreadable-drive
    // notice is not yet in place while the lists are first filled.
    drive_list_->Pair(folder_list_, [this] { ShowMessage(unreadable_drive_); });
}

LearnerRecordsForm::~LearnerRecordsForm() {
    // The interface goes first, while the form and its child controls still exist; the base
    // destructor deletes the controls only after this body has run.
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void LearnerRecordsForm::Form_Load() {
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table_.folder);
    interface_->ConnectMouse();
    // The place of the last backup; a drive or folder that cannot be read quietly ends this step.
    const std::string drive =
        cmKalvoCommon::GetUserSetting(LearnerRecords::kBackupDriveKey, LearnerRecords::kBackupDriveDefault);
    // Only the first character of the stored drive counts, so "d:" selects by 'd'. The test for
    // empty must stand first, because front() on an empty string is undefined. When either test
    // fails, the lists keep the current folder set by the constructor.
    if (drive.empty() || !SetDrive(drive.front())) return;
    const std::string folder = platform::resolve_path(
        cmKalvoCommon::GetUserSetting(LearnerRecords::kBackupPathKey, LearnerRecords::kBackupPathDefault));
    folder_list_->SetPath(folder);
}

std::string LearnerRecordsForm::Drive() const { return drive_list_->Drive(); }

bool LearnerRecordsForm::SetDrive(char letter) { return drive_list_->SetDrive(letter); }

void LearnerRecordsForm::btCancel_click() { reject(); }
void LearnerRecordsForm::btWinClose_click() { btCancel_click(); }

void LearnerRecordsForm::ShowMessage(std::string_view message) {
    platform::notify(comInterface::NormalCaption(), std::string(message));
}

void LearnerRecordsForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), table_.heading, table_.controls);
}

BackupForm::BackupForm(QWidget* parent)
    : LearnerRecordsForm(parent, window_kit::kBackupFormTable, LearnerRecords::kBackupDriveUnreadable) {
    // The load step runs here rather than in the base constructor because btOk_click is pure
    // virtual there; by now virtual calls reach this class's own version.
    Form_Load();
}

void BackupForm::btOk_click() {
    // The shown place and the chosen folder can differ: with a subfolder selected, ChosenFolder()
    // gives that subfolder while Path() still gives the folder the list is showing.
    const LearnerRecords::ShownPlace shown{Drive(), platform::to_suite_path(dirBack()->Path())};
    const LearnerRecords::Outcome outcome =
        LearnerRecords::Backup(dirBack()->ChosenFolder(), shown, LearnerRecords::CurrentPlaces(), CopyOver(this));
    ShowMessage(outcome.message);
    // The window closes only after a finished backup; otherwise it stays open for another choice
    // of folder.
    if (outcome.done) accept();
}

RestoreForm::RestoreForm(QWidget* parent)
    : LearnerRecordsForm(parent, window_kit::kRestoreFormTable, LearnerRecords::kRestoreDriveUnreadable) {
    Form_Load();
}

void RestoreForm::btOk_click() {
    // Restore receives a callback that hides this window, so the copier is given the parent as
    // owner; windows of the copy would otherwise belong to one that may already be hidden.
    const LearnerRecords::Outcome outcome = LearnerRecords::Restore(
        dirBack()->ChosenFolder(), LearnerRecords::CurrentPlaces(), [this] { hide(); }, CopyOver(parentWidget()));
    ShowMessage(outcome.message);
    if (outcome.done) accept();
}
