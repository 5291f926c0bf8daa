// LearnerRecords: what the backup and the restore of a learner's records decide
// and copy, without a window. A backup folder B holds the learner's record files
// (files only), the learner-made word books ("zj*") in B/bdclib and the
// annotation database in B/usernote; a backup of an earlier edition keeps them
// all side by side in B, and a restore tells the two apart by B/bdclib.
//
// A restore reads a folder the program did not write, so it takes only what
// belongs where it goes: regular files (no links, no sub-folders) into the
// learner's folder, only "zj*" books into the installation's bdclib, and only
// the annotation database file into the installation folder.
//
// Folders here are POSIX paths (UTF-8); the copies are suite paths for
// comFunctions::ShellCopyFiles. All texts are GBK.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/common/functions.h"

namespace LearnerRecords {

// The messages of both windows.
// 不能访问该盘. / 不能访问该盘
inline constexpr std::string_view kBackupDriveUnreadable = "\xB2\xBB\xC4\xDC\xB7\xC3\xCE\xCA\xB8\xC3\xC5\xCC.";
inline constexpr std::string_view kRestoreDriveUnreadable = "\xB2\xBB\xC4\xDC\xB7\xC3\xCE\xCA\xB8\xC3\xC5\xCC";
// 不能备份于该文件夹，请选择别的文件夹
inline constexpr std::string_view kBackupIntoOwnFolder =
    "\xB2\xBB\xC4\xDC\xB1\xB8\xB7\xDD\xD3\xDA\xB8\xC3\xCE\xC4\xBC\xFE\xBC\xD0\xA3\xAC\xC7\xEB\xD1\xA1\xD4\xF1\xB1\xF0"
    "\xB5\xC4\xCE\xC4\xBC\xFE\xBC\xD0";
// 学习记录备份结束
inline constexpr std::string_view kBackupFinished = "\xD1\xA7\xCF\xB0\xBC\xC7\xC2\xBC\xB1\xB8\xB7\xDD\xBD\xE1\xCA\xF8";
// 该文件夹下就放着您现在的学习记录，不是您备份下来的老记录.
inline constexpr std::string_view kRestoreFromOwnFolder =
    "\xB8\xC3\xCE\xC4\xBC\xFE\xBC\xD0\xCF\xC2\xBE\xCD\xB7\xC5\xD7\xC5\xC4\xFA\xCF\xD6\xD4\xDA\xB5\xC4\xD1\xA7\xCF\xB0"
    "\xBC\xC7\xC2\xBC\xA3\xAC\xB2\xBB\xCA\xC7\xC4\xFA\xB1\xB8\xB7\xDD\xCF\xC2\xC0\xB4\xB5\xC4\xC0\xCF\xBC\xC7\xC2\xBC.";
// 该文件夹中没有当前用户的学习记录。注意：应选中后缀名是.kvr的文件夹。另外，假设您原来备份下来的
// 学习记录是用户user1的学习记录，那么恢复前您应该先注册一个名为user1的用户，并使user1成为当前用户，
// 然后再进行学习记录恢复。
inline constexpr std::string_view kRestoreNotThisLearner =
    "\xB8\xC3\xCE\xC4\xBC\xFE\xBC\xD0\xD6\xD0\xC3\xBB\xD3\xD0\xB5\xB1\xC7\xB0\xD3\xC3\xBB\xA7\xB5\xC4\xD1\xA7\xCF\xB0"
    "\xBC\xC7\xC2\xBC\xA1\xA3\xD7\xA2\xD2\xE2\xA3\xBA\xD3\xA6\xD1\xA1\xD6\xD0\xBA\xF3\xD7\xBA\xC3\xFB\xCA\xC7.kvr\xB5"
    "\xC4\xCE\xC4\xBC\xFE\xBC\xD0\xA1\xA3\xC1\xED\xCD\xE2\xA3\xAC\xBC\xD9\xC9\xE8\xC4\xFA\xD4\xAD\xC0\xB4\xB1\xB8\xB7"
    "\xDD\xCF\xC2\xC0\xB4\xB5\xC4\xD1\xA7\xCF\xB0\xBC\xC7\xC2\xBC\xCA\xC7\xD3\xC3\xBB\xA7user1\xB5\xC4\xD1\xA7\xCF\xB0"
    "\xBC\xC7\xC2\xBC\xA3\xAC\xC4\xC7\xC3\xB4\xBB\xD6\xB8\xB4\xC7\xB0\xC4\xFA\xD3\xA6\xB8\xC3\xCF\xC8\xD7\xA2\xB2\xE1"
    "\xD2\xBB\xB8\xF6\xC3\xFB\xCE\xAAuser1\xB5\xC4\xD3\xC3\xBB\xA7\xA3\xAC\xB2\xA2\xCA\xB9user1\xB3\xC9\xCE\xAA\xB5\xB1"
    "\xC7\xB0\xD3\xC3\xBB\xA7\xA3\xAC\xC8\xBB\xBA\xF3\xD4\xD9\xBD\xF8\xD0\xD0\xD1\xA7\xCF\xB0\xBC\xC7\xC2\xBC\xBB\xD6"
    "\xB8\xB4\xA1\xA3";
// 学习记录恢复结束
inline constexpr std::string_view kRestoreFinished = "\xD1\xA7\xCF\xB0\xBC\xC7\xC2\xBC\xBB\xD6\xB8\xB4\xBD\xE1\xCA\xF8";

// The per-learner settings of the last backup.
inline constexpr std::string_view kBackupDriveKey = "BackupDrive";
inline constexpr std::string_view kBackupDriveDefault = "c";
inline constexpr std::string_view kBackupPathKey = "BackupPath";
inline constexpr std::string_view kBackupPathDefault = "\\";

// The annotation database, in the installation folder and in a backup.
inline constexpr std::string_view kAnnotationDatabase = "usernote.mdb";
inline constexpr std::string_view kAnnotationFolder = "usernote";
inline constexpr std::string_view kBookFolder = "bdclib";

struct Places {
    std::string learner_folder;       // the current folder: the installation's "<name>.KVR"
    std::string installation;         // the installation folder
    std::string learner_folder_name;  // "<name>.KVR" (GBK)
};
// The current folder, KalvoGlobals::AppPath and KalvoGlobals::UserFolder.
Places CurrentPlaces();

// True when the path holds the learner's folder name anywhere, without regard to case
// ("D:\old\atom.kvr" holds "tom.KVR").
bool HoldsLearnerFolderName(std::string_view path, const Places& places);

// Where a backup into the chosen folder S goes: S itself when it holds the
// learner's folder name, else S/<name>.KVR. Refused (empty folder) when S or
// that folder is the learner's own folder (exact comparison).
struct BackupTarget {
    std::string folder;  // B; empty when refused
    bool create = false;
};
BackupTarget ChooseBackupFolder(std::string_view chosen, const Places& places);

// "" when a restore from the chosen folder may go on, else the message that refuses it.
std::string_view CheckRestoreFolder(std::string_view chosen, const Places& places);

// One copy, as ShellCopyFiles takes it.
struct Copy {
    std::string source;
    std::string destination;
    comFunctions::CopyScope scope = comFunctions::CopyScope::FilesOnly;
    bool operator==(const Copy&) const = default;
};
std::vector<Copy> BackupCopies(std::string_view backup_folder, const Places& places);
// True when the backup has no bdclib folder (the earlier layout).
bool IsEarlierLayout(std::string_view backup_folder);
std::vector<Copy> RestoreCopies(std::string_view backup_folder, const Places& places);

// Runs one copy, answering 1 when it succeeded (ShellCopyFiles, which reports a
// failure itself).
using Copier = std::function<int(const Copy&)>;

// What a press of OK came to: the message to show, and whether the window is done.
struct Outcome {
    std::string_view message;
    bool done = false;
};

// The drive and the folder the window's lists show, saved by a backup that goes on.
struct ShownPlace {
    std::string drive;   // "d:"
    std::string folder;  // suite path, "D:\old"
};

// Backup into the chosen folder: refusals change nothing; otherwise the two
// settings are saved, B/bdclib and B/usernote made, and every copy run (a failed
// one is reported by the copier and the next one goes on).
Outcome Backup(std::string_view chosen, const ShownPlace& shown, const Places& places, const Copier& copy);
// Restore from the chosen folder; `leave_window` runs before the first copy.
Outcome Restore(std::string_view chosen, const Places& places, const std::function<void()>& leave_window,
                const Copier& copy);

}  // namespace LearnerRecords
