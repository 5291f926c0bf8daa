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

std::string ParentOf(const std::string& folder) {
    if (folder.size() <= 1) return folder;
    std::size_t slash = folder.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
}

// The drive's root above a folder ("/" when the folder lies under no lettered root).
std::string RootOf(const std::string& folder) {
    const char letter = platform::drive_letter_of(folder);
    std::string root = letter ? platform::drive_root(letter) : std::string("/");
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

// A folder on disk (links followed); the POSIX path is taken as it is.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string NameOf(const std::string& folder) { return folder.substr(folder.find_last_of('/') + 1); }

// Where the copies' own windows and notices stand.
LearnerRecords::Copier CopyOver(QWidget* owner) {
    return [owner](const LearnerRecords::Copy& copy) {
        return comFunctions::ShellCopyFiles(owner, copy.source, copy.destination, copy.scope);
    };
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setObjectName("dirBack");
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetPath(item->data(Qt::UserRole).toString().toStdString()); });
}

bool FolderList::SetPath(const std::string& wanted) {
    std::string folder = wanted;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::vector<std::string> names;
    std::error_code error;
    if (folder.empty() || folder.front() != '/' || !platform::list_folder(folder, names, error)) return false;

    // The folders from the drive's root down to the shown one, then its sub-folders.
    const std::string root = RootOf(folder);
    std::vector<std::string> chain;
    for (std::string step = folder; step.size() >= root.size(); step = ParentOf(step)) {
        chain.push_back(step);
        if (step == root || step == "/") break;
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<std::string> subfolders;
    for (const std::string& name : names)
        if (!name.starts_with('.') && IsFolder(folder + (folder == "/" ? "" : "/") + name))
            subfolders.push_back(name);
    std::sort(subfolders.begin(), subfolders.end(),
              [](const std::string& a, const std::string& b) { return platform::ascii_lower(a) < platform::ascii_lower(b); });

    clear();
    auto add = [this](const std::string& path, const std::string& text, int depth) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + QString::fromStdString(text), this);
        item->setData(Qt::UserRole, QString::fromStdString(path));
    };
    for (std::size_t i = 0; i < chain.size(); ++i)
        add(chain[i], i == 0 ? platform::gbk_to_utf8(platform::to_suite_path(chain[i])) : NameOf(chain[i]),
            static_cast<int>(i));
    for (const std::string& name : subfolders)
        add(folder + (folder == "/" ? "" : "/") + name, name, static_cast<int>(chain.size()));
    path_ = folder;
    setCurrentRow(-1);
    clearSelection();
    return true;
}

std::string FolderList::ChosenFolder() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? path_ : selected.front()->data(Qt::UserRole).toString().toStdString();
}

bool FolderList::SelectFolder(const std::string& folder) {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(Qt::UserRole).toString().toStdString() != folder) continue;
        setCurrentRow(row);
        item(row)->setSelected(true);
        return true;
    }
    return false;
}

LearnerRecordsForm::LearnerRecordsForm(QWidget* parent, const window_kit::WindowTable& table,
                                       std::string_view unreadable_drive)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), table_(table), unreadable_drive_(unreadable_drive) {
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);  // moves over the window end a button's hover look
    window_kit::BuildControls(this, table);
    StyleLearnerFormLabels(this);

    drive_list_ = new QComboBox(this);
    drive_list_->setObjectName("drvBack");
    drive_list_->setGeometry(24, 104, 304, 26);
    const std::vector<std::string> roots = platform::drive_roots();
    for (std::size_t i = 0; i < roots.size() && i < 24; ++i) {
        const char letter = static_cast<char>('c' + i);
        drive_list_->addItem(QString("%1: %2").arg(QChar(letter), QString::fromStdString(roots[i])), QString(QChar(letter)));
    }
    folder_list_ = new FolderList(this);
    folder_list_->setGeometry(24, 138, 304, 266);

    // The start values: the current folder and its drive.
    std::error_code error;
    const std::string current = platform::current_folder(error);
    const char current_letter = platform::drive_letter_of(current);
    shown_drive_ = current_letter ? drive_list_->findData(QString(QChar(static_cast<char>(current_letter - 'A' + 'a')))) : -1;
    drive_list_->setCurrentIndex(shown_drive_);
    folder_list_->SetPath(current);
    connect(drive_list_, &QComboBox::currentIndexChanged, this, &LearnerRecordsForm::drvBack_Change);
}

LearnerRecordsForm::~LearnerRecordsForm() {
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
    if (drive.empty() || !SetDrive(drive.front())) return;
    const std::string folder = platform::resolve_path(
        cmKalvoCommon::GetUserSetting(LearnerRecords::kBackupPathKey, LearnerRecords::kBackupPathDefault));
    folder_list_->SetPath(folder);
}

std::string LearnerRecordsForm::Drive() const {
    const QVariant letter = drive_list_->currentData();
    return letter.isValid() ? letter.toString().toStdString() + ":" : std::string();
}

bool LearnerRecordsForm::SetDrive(char letter) {
    const int index = drive_list_->findData(QString::fromStdString(platform::ascii_lower(std::string(1, letter))));
    if (index < 0) return false;
    const std::string root = platform::drive_root(static_cast<char>('C' + index));
    if (!folder_list_->SetPath(root)) return false;
    {
        const QSignalBlocker quiet(drive_list_);
        drive_list_->setCurrentIndex(index);
    }
    shown_drive_ = index;
    return true;
}

void LearnerRecordsForm::drvBack_Change(int index) {
    const std::string root = platform::drive_root(static_cast<char>('C' + index));
    if (index >= 0 && folder_list_->SetPath(root)) {
        shown_drive_ = index;
        return;
    }
    ShowMessage(unreadable_drive_);
    // The folder list stays where it was, and so does the drive it belongs to.
    const QSignalBlocker quiet(drive_list_);
    drive_list_->setCurrentIndex(shown_drive_);
}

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
    Form_Load();
}

void BackupForm::btOk_click() {
    const LearnerRecords::ShownPlace shown{Drive(), platform::to_suite_path(dirBack()->Path())};
    const LearnerRecords::Outcome outcome =
        LearnerRecords::Backup(dirBack()->ChosenFolder(), shown, LearnerRecords::CurrentPlaces(), CopyOver(this));
    ShowMessage(outcome.message);
    if (outcome.done) accept();
}

RestoreForm::RestoreForm(QWidget* parent)
    : LearnerRecordsForm(parent, window_kit::kRestoreFormTable, LearnerRecords::kRestoreDriveUnreadable) {
    Form_Load();
}

void RestoreForm::btOk_click() {
    const LearnerRecords::Outcome outcome = LearnerRecords::Restore(
        dirBack()->ChosenFolder(), LearnerRecords::CurrentPlaces(), [this] { hide(); }, CopyOver(parentWidget()));
    ShowMessage(outcome.message);
    if (outcome.done) accept();
}
