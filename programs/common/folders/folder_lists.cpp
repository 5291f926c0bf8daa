// The drive, folder and file lists.
#include "programs/common/folders/folder_lists.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/text/gbk.h"

namespace {

// Drive letters of the list run from 'c' on, as platform/paths gives them.
constexpr char kFirstDrive = 'c';
// With kFirstDrive 'c' this reaches 'z' ('c' + 23). More roots than that would run past the
// alphabet, so the drive list stops here.
constexpr int kDriveCount = 24;

// "/a/b" gives "/a" and "/a" gives "/". "/" and "" come back unchanged, so a loop that climbs with
// this needs its own stop at the root.
std::string ParentOf(const std::string& folder) {
    if (folder.size() <= 1) return folder;
    std::size_t slash = folder.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
}

// The drive's root above a folder ("/" when the folder lies under no lettered root).
std::string RootOf(const std::string& folder) {
    const char letter = platform::drive_letter_of(folder);
    // A zero letter means the folder lies under no lettered root. Trailing slashes are cut below
    // so that the result can be compared as text with the steps ParentOf yields.
    std::string root = letter ? platform::drive_root(letter) : std::string("/");
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

// The root already ends in its slash. Adding another would store "//name", which SelectFolder's
// plain text comparison would not match with "/name".
std::string Join(const std::string& folder, const std::string& name) {
    return folder + (folder == "/" ? "" : "/") + name;
}

// A folder or a regular file on disk (links followed); the POSIX path is taken as it is.
bool IsFolder(const std::string& path) {
    // Passing an error_code keeps the call from throwing. An entry that vanished or cannot be
    // examined simply counts as no folder.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}
bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is returned.
std::string NameOf(const std::string& folder) { return folder.substr(folder.find_last_of('/') + 1); }

// Only ASCII letters are folded; other bytes compare by value, so UTF-8 names outside ASCII sort
// after the ASCII ones. Names that differ only in case count as equal, and their order among
// themselves is not fixed.
bool ByNameWithoutCase(const std::string& a, const std::string& b) {
    return platform::ascii_lower(a) < platform::ascii_lower(b);
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setObjectName("dirBack");
    // The path comes from the entry's data, because its text is indented and the root's is in
    // suite form. It is copied into a string before SetPath runs, whose clear() deletes this very
    // item.
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetPath(item->data(Qt::UserRole).toString().toStdString()); });
}

// Everything that can fail happens before clear(), which is how a refused folder leaves both the
// entries and path_ untouched.
bool FolderList::SetPath(const std::string& wanted) {
    std::string folder = wanted;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::vector<std::string> names;
    std::error_code error;
    // Only absolute paths are taken, since the climb to the root below relies on a leading slash.
    if (folder.empty() || folder.front() != '/' || !platform::list_folder(folder, names, error)) return false;

    // The folders from the drive's root down to the shown one, then its sub-folders.
    const std::string root = RootOf(folder);
    std::vector<std::string> chain;
    // Climbs from the folder to its root: with root "/mnt/d", "/mnt/d/x/y" gives y, x and
    // "/mnt/d". The size test ends the climb should it pass the root without meeting it, and the
    // break is needed for "/", which is its own parent.
    for (std::string step = folder; step.size() >= root.size(); step = ParentOf(step)) {
        chain.push_back(step);
        if (step == root || step == "/") break;
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<std::string> subfolders;
    // Names starting with a dot are left out. A link to a folder is listed like a folder, since
    // IsFolder follows it.
    for (const std::string& name : names)
        if (!name.starts_with('.') && IsFolder(Join(folder, name))) subfolders.push_back(name);
    std::sort(subfolders.begin(), subfolders.end(), ByNameWithoutCase);

    clear();
    // Each level is indented by two blanks. The plain path goes into the item's data, where
    // activation, ChosenFolder and SelectFolder read it.
    auto add = [this](const std::string& path, const std::string& text, int depth) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + QString::fromStdString(text), this);
        item->setData(Qt::UserRole, QString::fromStdString(path));
    };
    // The drive's root is shown as a suite path, turned from GBK into the UTF-8 that QString
    // expects; the steps below it show just their names.
    for (std::size_t i = 0; i < chain.size(); ++i)
        add(chain[i], i == 0 ? platform::gbk_to_utf8(platform::to_suite_path(chain[i])) : NameOf(chain[i]),
            static_cast<int>(i));
    // Sub-folders stand one level below the shown folder: with three folders in the chain they get
    // depth 3, six blanks.
    for (const std::string& name : subfolders) add(Join(folder, name), name, static_cast<int>(chain.size()));
    // Set before pathChanged is emitted, so that a listener calling Path() already gets the new
    // folder.
    path_ = folder;
    // Nothing is left selected after a change of folder, so ChosenFolder answers with the shown
    // folder until the user picks an entry.
    setCurrentRow(-1);
    clearSelection();
    emit pathChanged();
    return true;
}

std::string FolderList::ChosenFolder() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? path_ : selected.front()->data(Qt::UserRole).toString().toStdString();
}

// Compares whole path texts, so the folder must be spelled as SetPath stored it: absolute and
// without a trailing slash.
bool FolderList::SelectFolder(const std::string& folder) {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(Qt::UserRole).toString().toStdString() != folder) continue;
        setCurrentRow(row);
        item(row)->setSelected(true);
        return true;
    }
    return false;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    setObjectName("drvBack");
    const std::vector<std::string> roots = platform::drive_roots();
    // An entry's index fixes its letter: 0 is c, 1 is d. IndexOf, SetDrive and Changed rely on
    // this order without gaps.
    for (std::size_t i = 0; i < roots.size() && i < kDriveCount; ++i) {
        const char letter = static_cast<char>(kFirstDrive + i);
        addItem(QString("%1: %2").arg(QChar(letter), QString::fromStdString(roots[i])), QString(QChar(letter)));
    }
    // QComboBox chooses its first entry by itself. The choice is undone before the signal is
    // connected, so building the list does not run Changed.
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::Changed);
}

std::string DriveList::Drive() const {
    const QVariant letter = currentData();
    return letter.isValid() ? letter.toString().toStdString() + ":" : std::string();
}

int DriveList::IndexOf(char letter) const {
    return findData(QString::fromStdString(platform::ascii_lower(std::string(1, letter))));
}

// The signals are blocked because Changed would otherwise move the folder list from the folder to
// the drive's root.
void DriveList::ShowDriveOf(const std::string& folder) {
    const char letter = platform::drive_letter_of(folder);
    const QSignalBlocker quiet(this);
    shown_ = letter ? IndexOf(letter) : -1;
    setCurrentIndex(shown_);
}

// The pointer is only borrowed, so the folder list must outlive any choice of a drive. Until this
// is called, Changed does nothing and SetDrive returns false.
void DriveList::Pair(FolderList* folders, std::function<void()> unreadable) {
    folders_ = folders;
    unreadable_ = std::move(unreadable);
}

bool DriveList::SetDrive(char letter) {
    const int index = IndexOf(letter);
    if (index < 0 || !folders_) return false;
    // The folder list moves first; the drive shown changes only after that worked, so a failure
    // leaves both as they were. Index 1 stands for 'D'.
    if (!folders_->SetPath(platform::drive_root(static_cast<char>('C' + index)))) return false;
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
    shown_ = index;
    return true;
}

void DriveList::Changed(int index) {
    if (!folders_) return;
    if (index >= 0 && folders_->SetPath(platform::drive_root(static_cast<char>('C' + index)))) {
        shown_ = index;
        return;
    }
    // The callback runs before the old entry is put back, so Drive() still names the refused drive
    // while it runs.
    if (unreadable_) unreadable_();
    // The folder list stays where it was, and so does the drive it belongs to.
    const QSignalBlocker quiet(this);
    // Done with signals blocked, or going back would run Changed again and reopen the old drive at
    // its root.
    setCurrentIndex(shown_);
}

FileList::FileList(QWidget* parent, std::string pattern) : QListWidget(parent), pattern_(std::move(pattern)) {
    setObjectName("flTxt");
}

// Unlike FolderList, this empties the list first and keeps the new path even on failure, so a
// later Refresh tries the same folder again.
bool FileList::SetPath(const std::string& folder) {
    clear();
    names_.clear();
    path_ = folder;
    std::vector<std::string> names;
    std::error_code error;
    if (folder.empty() || !platform::list_folder(folder, names, error)) return false;
    for (const std::string& name : names)
        if (platform::match_wildcard(name, pattern_) && IsFile(Join(folder, name))) names_.push_back(name);
    // names_ is sorted before the entries are added, so row i of the widget is names_[i]. The
    // selection methods depend on that match.
    std::sort(names_.begin(), names_.end(), ByNameWithoutCase);
    for (const std::string& name : names_) addItem(QString::fromStdString(name));
    return true;
}

void FileList::Refresh() { SetPath(path_); }

std::string FileList::SelectedName() const {
    const int row = SelectedRow();
    return row < 0 ? std::string() : names_[row];
}

// The current row alone is not enough, as it can exist without being selected. The check against
// names_ keeps SelectedName's index in range.
int FileList::SelectedRow() const {
    const int row = currentRow();
    return row >= 0 && row < static_cast<int>(names_.size()) && item(row)->isSelected() ? row : -1;
}

void FileList::SelectRow(int row) {
    // std::clamp needs its lower bound not above its upper one, and with no names the upper one
    // would be -1. Otherwise, with four names, row 9 becomes 3 and row -1 becomes 0.
    if (names_.empty()) return;
    row = std::clamp(row, 0, static_cast<int>(names_.size()) - 1);
    setCurrentRow(row);
    item(row)->setSelected(true);
}

bool FileList::SelectName(const std::string& name) {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) return false;
    SelectRow(static_cast<int>(found - names_.begin()));
    return true;
}
