// The decisions and copies of the backup and the restore of learner records.
#include "programs/kalvo/core/learner_records.h"

#include <filesystem>

#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"

namespace LearnerRecords {

namespace {

using comFunctions::CopyScope;

// A folder without its closing separator ("/" stays).
std::string without_closing_separator(std::string_view folder) {
    std::string out(folder);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string below(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (out.empty() || out.back() != '/') out += '/';
    return out + std::string(name);
}

// The suite path of a folder followed by `tail` (GBK, '\' separated). Empty when
// the folder's name cannot be written in GBK, which makes the copy fail rather
// than go to a wrong folder.
std::string suite(std::string_view posix_folder, std::string_view tail) {
    std::string folder;
    if (!platform::to_suite_path_checked(posix_folder, folder)) return {};
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder + std::string(tail);
}

std::string learner_name_utf8(const Places& places) { return platform::gbk_to_utf8(places.learner_folder_name); }

}  // namespace

Places CurrentPlaces() {
    std::error_code error;
    return {platform::current_folder(error), KalvoGlobals::AppPath, KalvoGlobals::UserFolder};
}

bool HoldsLearnerFolderName(std::string_view path, const Places& places) {
    const std::string name = platform::ascii_lower(learner_name_utf8(places));
    return !name.empty() && platform::ascii_lower(path).find(name) != std::string::npos;
}

BackupTarget ChooseBackupFolder(std::string_view chosen, const Places& places) {
    const std::string own = without_closing_separator(places.learner_folder);
    const std::string s = without_closing_separator(chosen);
    if (s.empty() || s == own || places.learner_folder_name.empty()) return {};
    if (HoldsLearnerFolderName(s, places)) return {s, false};
    std::string b = below(s, learner_name_utf8(places));
    if (b == own) return {};
    std::error_code error;
    return {b, !std::filesystem::is_directory(b, error)};
}

std::string_view CheckRestoreFolder(std::string_view chosen, const Places& places) {
    if (platform::equal_ignoring_ascii_case(without_closing_separator(chosen),
                                            without_closing_separator(places.learner_folder)))
        return kRestoreFromOwnFolder;
    if (!HoldsLearnerFolderName(chosen, places)) return kRestoreNotThisLearner;
    return {};
}

std::vector<Copy> BackupCopies(std::string_view backup_folder, const Places& places) {
    const std::string database(kAnnotationDatabase);
    return {
        {suite(places.learner_folder, "*.*"), suite(backup_folder, ""), CopyScope::FilesOnly},
        {suite(places.installation, database),
         suite(backup_folder, std::string(kAnnotationFolder) + "\\" + database), CopyScope::FilesOnly},
        {suite(places.installation, std::string(kBookFolder) + "\\zj*.*"), suite(backup_folder, kBookFolder),
         CopyScope::FilesOnly},
    };
}

bool IsEarlierLayout(std::string_view backup_folder) {
    return !platform::is_folder(suite(backup_folder, kBookFolder));
}

std::vector<Copy> RestoreCopies(std::string_view backup_folder, const Places& places) {
    const std::string database(kAnnotationDatabase);
    const std::string books = suite(places.installation, kBookFolder);
    const std::string learner = suite(places.learner_folder, "");
    const std::string installed_database = suite(places.installation, database);
    constexpr CopyScope kOnlyFiles = CopyScope::RegularFilesOnly;
    if (IsEarlierLayout(backup_folder))
        return {
            {suite(backup_folder, "*.*"), learner, kOnlyFiles},
            {suite(backup_folder, "zj*."), books, kOnlyFiles},
            {suite(backup_folder, "zj*.lib"), books, kOnlyFiles},
            {suite(backup_folder, database), installed_database, kOnlyFiles},
        };
    return {
        {suite(backup_folder, "*.*"), learner, kOnlyFiles},
        {suite(backup_folder, std::string(kBookFolder) + "\\zj*.*"), books, kOnlyFiles},
        {suite(backup_folder, std::string(kAnnotationFolder) + "\\" + database), installed_database, kOnlyFiles},
    };
}

Outcome Backup(std::string_view chosen, const ShownPlace& shown, const Places& places, const Copier& copy) {
    const BackupTarget target = ChooseBackupFolder(chosen, places);
    if (target.folder.empty()) return {kBackupIntoOwnFolder, false};
    std::error_code error;
    // A folder that cannot be made shows up as the failure of the copies into it.
    if (target.create) platform::make_folders(target.folder, error);
    cmKalvoCommon::SaveUserSetting(kBackupDriveKey, shown.drive);
    cmKalvoCommon::SaveUserSetting(kBackupPathKey, shown.folder);
    platform::make_folders(below(target.folder, kBookFolder), error);
    platform::make_folders(below(target.folder, kAnnotationFolder), error);
    for (const Copy& one : BackupCopies(target.folder, places)) copy(one);
    return {kBackupFinished, true};
}

Outcome Restore(std::string_view chosen, const Places& places, const std::function<void()>& leave_window,
                const Copier& copy) {
    const std::string folder = without_closing_separator(chosen);
    if (std::string_view refusal = CheckRestoreFolder(folder, places); !refusal.empty()) return {refusal, false};
    if (leave_window) leave_window();
    for (const Copy& one : RestoreCopies(folder, places)) copy(one);
    return {kRestoreFinished, true};
}

}  // namespace LearnerRecords
