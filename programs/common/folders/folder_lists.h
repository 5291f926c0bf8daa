// The drive, folder and file lists of the programs' file windows. Paths are
// POSIX paths (UTF-8, as the names are on disk); drives are the mount roots
// that platform/paths letters from "c" on, so a drive shown here and a suite
// path "D:\..." meet at the same folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QListWidget>

// The folder list: the folder shown with the folders above it up to its
// drive's root, then its sub-folders. Activating an entry (double click,
// Enter) shows that folder; a single click only selects it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
    // Shows the folder (a POSIX path); false, and the list unchanged, when it
    // cannot be read. Every folder shown is announced by pathChanged.
    bool SetPath(const std::string& folder);
    const std::string& Path() const { return path_; }
    // The selected entry's folder, or the shown folder when nothing is selected.
    std::string ChosenFolder() const;
    // Selects the entry of that folder (false when the list has none).
    bool SelectFolder(const std::string& folder);

signals:
    void pathChanged();

private:
    std::string path_;
};

// The drive list: one entry a lettered mount root, shown as "d: /media/ann/CD".
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    // The chosen drive as "d:", "" when none is chosen.
    std::string Drive() const;
    // The entry of a drive letter (either case), -1 when the list has none.
    int IndexOf(char letter) const;
    // Chooses, without announcing it, the drive a folder lies on (none when it
    // lies under no lettered root).
    void ShowDriveOf(const std::string& folder);

    // Pairs the list with its folder list: choosing a drive opens the folder list
    // at the drive's root; a drive that cannot be read calls `unreadable` and goes
    // back to the drive the folder list shows, which stays as it was.
    void Pair(FolderList* folders, std::function<void()> unreadable);
    // Chooses the drive of a letter and opens the folder list at its root,
    // without a message; false when there is no such drive or it cannot be read.
    bool SetDrive(char letter);

private:
    void Changed(int index);

    FolderList* folders_ = nullptr;
    std::function<void()> unreadable_;
    int shown_ = -1;  // the drive whose folders the folder list shows
};

// The file list: the regular files of a folder whose names match a wildcard
// pattern (without regard to case, so "*.txt" also shows "A.TXT"), by name.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr, std::string pattern = "*.*");
    // Lists the folder; false (and an empty list) when it cannot be read.
    bool SetPath(const std::string& folder);
    const std::string& Path() const { return path_; }
    // Reads the folder again; the selection is cleared.
    void Refresh();
    // The names, as on disk, in the list's order.
    const std::vector<std::string>& Names() const { return names_; }
    // The selected entry's name, "" when none; its row, -1 when none.
    std::string SelectedName() const;
    int SelectedRow() const;
    // Selects a row (clamped to the list; nothing for an empty list).
    void SelectRow(int row);
    // Selects the entry of exactly that name; false when there is none.
    bool SelectName(const std::string& name);

private:
    std::string pattern_;
    std::string path_;
    std::vector<std::string> names_;
};
