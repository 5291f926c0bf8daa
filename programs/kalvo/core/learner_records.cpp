// The decisions and copies of the backup and the restore of learner records.
#include "programs/kalvo/core/learner_records.h"

#include <filesystem>

#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/core/globals.h"
#include "platform/files/files.h"
#include "platform/files/record_sets.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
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

std::string parent_of(const std::string& folder) {
    const std::string path = without_closing_separator(folder);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool is_real_folder(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::directory;
}

// A named source that is not there (the notes database before the first note)
// is nothing to copy, not a failed copy; a pattern that matches nothing copies nothing.
bool nothing_to_copy(const Copy& copy) {
    return copy.source.find_first_of("*?") == std::string::npos && !platform::file_exists(copy.source);
}

// The notes database is copied through SQLite's online backup, never as a plain
// file, so that a copy taken while another program writes notes holds them all.
// A file that is no notes database (an earlier edition's) is copied as it is.
bool is_notes_database(const Copy& copy) {
    const std::string name = platform::resolve_path(copy.source);
    const std::string_view file(kAnnotationDatabase);
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(name, error))) return false;
    return name.size() >= file.size() &&
           platform::equal_ignoring_ascii_case(std::string_view(name).substr(name.size() - file.size()), file);
}

// Runs the copies that have something to copy; true when every one succeeded.
bool run_copies(const std::vector<Copy>& copies, const Copier& copy) {
    bool all = true;
    for (const Copy& one : copies) {
        if (nothing_to_copy(one)) continue;
        std::string error;
        if (is_notes_database(one) &&
            usernote::CopyDatabase(platform::resolve_path(one.source), platform::resolve_path(one.destination), error))
            continue;
        if (copy(one) != 1) all = false;
    }
    return all;
}

// The files of `from` (and of its sub-folders `folders`) moved to the same
// places below `to`, as one change.
bool move_into_place(const std::string& from, const std::string& to, const std::vector<std::string>& folders) {
    std::vector<platform::FileMove> moves;
    std::error_code error;
    std::vector<std::string> levels{""};
    levels.insert(levels.end(), folders.begin(), folders.end());
    for (const std::string& level : levels) {
        const std::string source = level.empty() ? from : below(from, level);
        const std::string target = level.empty() ? to : below(to, level);
        std::vector<std::string> names;
        if (!platform::list_folder(source, names, error)) continue;
        bool any = false;
        for (const std::string& name : names) {
            const std::string path = below(source, name);
            if (!platform::is_regular_file(path)) continue;
            moves.push_back({path, below(target, name)});
            any = true;
        }
        if (any && !platform::make_folders(target, error)) return false;
    }
    return platform::move_files_together(moves, error);
}

// "拷贝失败", for the last step of a backup or restore that the copier does not run.
void report_failed_copy() {
    platform::notify(comInterface::NormalCaption(), "\xBF\xBD\xB1\xB4\xCA\xA7\xB0\xDC",
                     platform::NoticeIcon::Warning);
}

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
    cmKalvoCommon::SaveUserSetting(kBackupDriveKey, shown.drive);
    cmKalvoCommon::SaveUserSetting(kBackupPathKey, shown.folder);
    // Work files of an interrupted write are completed or removed before they
    // could be copied, and a backup of this learner cut off in its move is
    // completed before the next one is made.
    platform::tidy_folder(places.learner_folder);
    if (is_real_folder(target.folder))
        for (const std::string& level : {std::string(), std::string(kBookFolder), std::string(kAnnotationFolder)})
            platform::tidy_folder(level.empty() ? target.folder : below(target.folder, level));

    // The copies go into a work folder beside the backup and become the backup
    // only when every one succeeded, moved in under one journal, so an
    // interrupted backup leaves the previous one as it was. A move cut short is
    // completed from its journal: the work folder stays until it is (the next
    // backup's tidy of this folder finishes it).
    const bool fits = !std::filesystem::exists(target.folder, error) || is_real_folder(target.folder);
    const std::string staging = fits ? platform::make_work_folder(parent_of(target.folder), error) : std::string();
    if (staging.empty()) {
        // Nowhere to work beside it: the copies go straight in (and report what fails).
        if (target.create) platform::make_folders(target.folder, error);
        platform::make_folders(below(target.folder, kBookFolder), error);
        platform::make_folders(below(target.folder, kAnnotationFolder), error);
        run_copies(BackupCopies(target.folder, places), copy);
        return {kBackupFinished, true};
    }
    platform::make_folders(below(staging, kBookFolder), error);
    platform::make_folders(below(staging, kAnnotationFolder), error);
    if (run_copies(BackupCopies(staging, places), copy)) {
        const bool made = platform::make_folders(below(target.folder, kBookFolder), error) &&
                          platform::make_folders(below(target.folder, kAnnotationFolder), error);
        if (!made || !move_into_place(staging, target.folder, {std::string(kBookFolder), std::string(kAnnotationFolder)}))
            report_failed_copy();
    }
    platform::remove_work_folder(staging);
    return {kBackupFinished, true};
}

Outcome Restore(std::string_view chosen, const Places& places, const std::function<void()>& leave_window,
                const Copier& copy) {
    const std::string folder = without_closing_separator(chosen);
    if (std::string_view refusal = CheckRestoreFolder(folder, places); !refusal.empty()) return {refusal, false};
    if (leave_window) leave_window();
    // The chosen folder is only read: whatever work files lie there (a journal
    // planted or left by another program) are neither carried out nor copied.
    // The learner's records are copied into a work folder beside the learner's
    // folder and moved in together, all or nothing; the books and the database
    // are replaced file by file where they go.
    std::vector<Copy> copies = RestoreCopies(folder, places);
    std::error_code error;
    const std::string staging = platform::make_work_folder(parent_of(places.learner_folder), error);
    const std::string learner = suite(places.learner_folder, "");
    std::vector<Copy> into_learner, elsewhere;
    for (Copy& one : copies) {
        if (!staging.empty() && one.destination == learner) {
            one.destination = suite(staging, "");
            into_learner.push_back(one);
        } else {
            elsewhere.push_back(one);
        }
    }
    if (!into_learner.empty() && run_copies(into_learner, copy) &&
        !move_into_place(staging, places.learner_folder, {}))
        report_failed_copy();
    run_copies(elsewhere, copy);
    if (!staging.empty()) platform::remove_work_folder(staging);
    return {kRestoreFinished, true};
}

}  // namespace LearnerRecords
