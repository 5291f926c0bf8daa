/*
 * Carries one learner's records from an old installation into the current one. MakeJob turns the
 * choices into paths; Run checks them, asks where needed, copies by edition, offers to replace the
 * databases and shows a closing message. A failed copy does not stop the run but clears a flag
 * that selects the closing text. Text comes in three forms: the job holds UTF-8 paths for the file
 * system, SuiteFolders holds the same folders as the libraries take them, and notices are GBK.
 */
#include "programs/hollmarsh/record_upgrade_job.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/files/file_ops.h"
#include "learning-data/caddock/older/record_upgrade.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/text/gbk.h"
#include "programs/common/usernote.h"
#include "programs/hollmarsh/upgrade_texts.h"

namespace hollmarsh {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLearnerPattern = "*.kvr";
constexpr std::string_view kBooksFolder = "bdclib";
// The length is given because the signature ends in a zero byte, where a plain C string would stop
// after 15 characters.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

// Both "/a" and "/a/" joined with "b" give "/a/b"; an empty folder gives the name alone.
std::string below(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The size test keeps the root "/" whole, while "/home/x//" becomes "/home/x".
std::string without_closing_separator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The entry itself (not where a link leads) is of that type.
bool is_real(const fs::path& path, fs::file_type type) {
    // With an error code a missing path does not throw; its type matches neither a file nor a
    // folder, so the answer is false.
    std::error_code error;
    return fs::symlink_status(path, error).type() == type;
}

// The names of a folder's regular files (links left out) that match a pattern.
std::vector<std::string> regular_files(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names, found;
    std::error_code error;
    // An unreadable folder gives the same empty list as one without matches.
    if (!platform::list_folder(folder, names, error)) return found;
    for (const std::string& name : names)
        if (platform::match_wildcard(platform::utf8_to_gbk(name), pattern) &&
            is_real(below(folder, name), fs::file_type::regular))
            found.push_back(name);
    return found;
}

// A folder as the libraries take it: suite text without a closing backslash.
bool suite_folder(const std::string& posix, std::string& suite) {
    // False means that the path has no suite form; Run then stops before anything is copied.
    if (!platform::to_suite_path_checked(posix, suite)) return false;
    while (suite.size() > 1 && suite.back() == '\\') suite.pop_back();
    return true;
}

void tell(std::string_view text, platform::NoticeIcon icon = platform::NoticeIcon::Warning) {
    platform::notify(std::string(UpgradeTexts::kMainCaption), std::string(text), icon);
}

// Any answer other than Yes counts as a refusal.
bool ask(const std::string& text) {
    platform::Notice question{std::string(UpgradeTexts::kMainCaption), text, platform::NoticeIcon::Question,
                              platform::NoticeButtons::YesNo};
    return platform::notify(question) == platform::kAnswerYes;
}

// A group copy "<from>\<pattern>" into "<to>\"; false when a file failed (nothing to copy is no failure).
bool copy_group(const std::string& from, std::string_view pattern, const std::string& to) {
    // The closing backslash marks the target as a folder. It is added here because suite_folder
    // has stripped it from the stored paths.
    return brambix::vcCopyGroupFile(to + "\\", from + "\\" + std::string(pattern)) != 0;
}

struct SuiteFolders {
    std::string old_learner, new_learner, old_books, new_books;
};

bool copy_2001(const RecordUpgradeJob& job, const SuiteFolders& s) {
    caddock::vc2001OriBookRecTo7(s.old_learner, s.new_learner, s.old_books, s.new_books);
    bool all = copy_group(s.old_learner, "note*.*", s.new_learner);
    // The copy stands before "&& all" so that it runs even when the one before it failed; the same
    // order is used wherever the flag is carried on.
    all = copy_group(s.old_books, "zj*.*", s.new_books) && all;
    // The learner-made books' records, one by one into the later editions' form.
    for (const std::string& name : regular_files(job.old_learner_folder, "zj*.tag")) {
        // Cuts the four characters of ".tag", so "zjabc.tag" gives the id "zjabc", which serves as
        // both source and target.
        const std::string id = platform::utf8_to_gbk(name.substr(0, name.size() - 4));
        caddock::vcConvert2001BookRecTo2003(id, id, s.old_learner, s.new_learner);
    }
    return all;
}

// Unlike the 2001 records, the learner-made books' records need no conversion here and are copied
// as they are.
bool copy_2003(const SuiteFolders& s, const RunHooks& hooks) {
    caddock::vc2003OriBookRecTo7(s.old_learner, s.new_learner, s.old_books, s.new_books);
    bool all = copy_group(s.old_learner, "note*.*", s.new_learner);
    all = copy_group(s.old_books, "zj*.*", s.new_books) && all;
    // Run switches the hourglass off again after this function returns, so the hook must accept
    // two calls with false in a row.
    if (hooks.busy) hooks.busy(false);
    return copy_group(s.old_learner, "zj*.*", s.new_learner) && all;
}

// Yes to the question: every old SQLite database replaces ours of its name
// (any case), through SQLite's own backup; the others are left out and named.
bool replace_databases(const RecordUpgradeJob& job) {
    const OldDatabases databases = DatabasesIn(job.old_installation);
    bool all = true;
    for (const std::string& name : databases.readable) {
        // The resolved path leads to an existing database of that name even when its case differs,
        // so it is replaced rather than doubled.
        std::string target = platform::resolve_path(platform::utf8_to_gbk(name), job.new_installation);
        std::string error;
        // A database that fails clears the flag, and the loop goes on with the next.
        if (target.empty() || !usernote::CopyDatabase(below(job.old_installation, name), target, error)) all = false;
    }
    // Databases left out are named to the learner but do not count as failures.
    if (!databases.foreign.empty()) {
        std::string text(UpgradeTexts::kForeignDatabases);
        for (const std::string& name : databases.foreign) text += "\r\n" + platform::utf8_to_gbk(name);
        tell(text, platform::NoticeIcon::Information);
    }
    return all;
}

}  // namespace

std::vector<Learner> LearnersIn(const std::string& folder) {
    std::vector<Learner> learners;
    std::vector<std::string> names;
    std::error_code error;
    if (!platform::list_folder(folder, names, error)) return learners;
    for (const std::string& name : names) {
        // The length test drops a folder called just ".kvr", which would give a learner without a
        // name; "ann.kvr" gives "ann".
        if (name.size() <= 4 || !platform::match_wildcard(platform::utf8_to_gbk(name), kLearnerPattern)) continue;
        if (!is_real(below(folder, name), fs::file_type::directory)) continue;
        learners.push_back({name.substr(0, name.size() - 4), name});
    }
    return learners;
}

std::string NewInstallFolder() { return without_closing_separator(platform::installation_folder()); }

RecordUpgradeJob MakeJob(Edition edition, const std::string& old_installation, const Learner& learner,
                         const std::string& new_installation) {
    RecordUpgradeJob job;
    job.edition = edition;
    job.old_installation = without_closing_separator(old_installation);
    job.learner = learner.name;
    // Built from the trimmed installation path, so that field has to be set first.
    job.old_learner_folder = below(job.old_installation, learner.folder_name);
    job.old_books = below(job.old_installation, std::string(kBooksFolder));
    job.new_installation = without_closing_separator(new_installation);
    job.new_books = below(job.new_installation, std::string(kBooksFolder));
    // The folder's name as the library takes it from the path; a folder of
    // that name in the new installation is the one, whatever its case.
    std::string name;
    caddock::vcGetUserNameFromPath(platform::to_suite_path(job.old_learner_folder), name);
    job.new_learner_folder = platform::resolve_path(name, job.new_installation);
    return job;
}

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    // equivalent compares the entries on disk, so links and different spellings are seen through,
    // but it needs existing paths.
    if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error) && !error;
    // With one path missing, the part that exists is resolved and the rest is compared as text.
    // This is the usual case for a learner new to the installation.
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error;
}

OldDatabases DatabasesIn(const std::string& old_installation) {
    OldDatabases databases;
    for (const std::string& name : regular_files(old_installation, "*.mdb")) {
        std::array<char, kSqliteHeader.size()> header{};
        std::ifstream in(below(old_installation, name), std::ios::binary);
        // A file shorter than 16 bytes, or one that cannot be opened, fails the read and counts as
        // foreign.
        const bool sqlite = in.read(header.data(), header.size()) &&
                            std::string_view(header.data(), header.size()) == kSqliteHeader;
        (sqlite ? databases.readable : databases.foreign).push_back(name);
    }
    return databases;
}

std::string ClosingMessage(const RecordUpgradeJob& job, bool all_copied) {
    // The name comes from the target folder, so the message shows the spelling actually on disk.
    const std::string folder_name = fs::path(job.new_learner_folder).filename().string();
    std::string text(all_copied ? UpgradeTexts::kDoneLine1 : UpgradeTexts::kDoneWithFailures);
    text += "\r\n";
    text += std::string(UpgradeTexts::kDoneLine2Start) + platform::utf8_to_gbk(job.new_installation) + "/" +
            platform::utf8_to_gbk(folder_name) + std::string(UpgradeTexts::kDoneLine2End) + "\r\n";
    text += std::string(UpgradeTexts::kDoneLine3) + "\r\n";
    text += std::string(UpgradeTexts::kDoneLine4) + "\r\n";
    text += job.edition == Edition::Kalvo2003 ? UpgradeTexts::kDoneLine5For2003 : UpgradeTexts::kDoneLine5For2001;
    return text;
}

// The order of the checks matters: up to make_folders nothing is written, so each earlier return
// leaves both installations as they were.
Outcome Run(const RecordUpgradeJob& job, const RunHooks& hooks) {
    // Comes first because a folder copied onto itself would have its records converted in place.
    if (SameFolder(job.old_learner_folder, job.new_learner_folder)) {
        tell(UpgradeTexts::kInsideInstallation);
        return Outcome::InsideInstallation;
    }
    SuiteFolders s;
    std::error_code error;
    // The folder change stands last in the condition, so the current folder moves only when all
    // four paths could be converted.
    if (!suite_folder(job.old_learner_folder, s.old_learner) || !suite_folder(job.new_learner_folder, s.new_learner) ||
        !suite_folder(job.old_books, s.old_books) || !suite_folder(job.new_books, s.new_books) ||
        !platform::change_folder(job.new_installation, error)) {
        tell(UpgradeTexts::kUnnamableFolder);
        return Outcome::FolderBlocked;
    }
    // The library reads its map from the current folder; without it nothing may be written.
    const std::string_view map = job.edition == Edition::Kalvo2001 ? caddock::UpgradeFiles::kCatalog2001
                                                                  : caddock::UpgradeFiles::kMap2003;
    if (!platform::is_regular_file(map, job.new_installation)) {
        platform::notify(std::string(caddock::UpgradeFiles::kCaption), std::string(caddock::UpgradeFiles::kMissingMapText),
                         platform::NoticeIcon::Error);
        return Outcome::MissingMap;
    }
    const std::string shown_name = platform::utf8_to_gbk(fs::path(job.new_learner_folder).filename().string());
    // symlink_status also sees a link that leads nowhere. Such a link then fails the directory
    // test and blocks the run, while a link to a real folder is accepted.
    if (fs::exists(fs::symlink_status(job.new_learner_folder, error))) {
        if (!fs::is_directory(job.new_learner_folder, error)) {
            tell(std::string(UpgradeTexts::kFolderBlockedStart) + shown_name + std::string(UpgradeTexts::kFolderBlockedEnd));
            return Outcome::FolderBlocked;
        }
        if (!ask(std::string(UpgradeTexts::kFolderExistsStart) + shown_name + std::string(UpgradeTexts::kFolderExistsEnd)))
            return Outcome::Declined;
    }
    // Also needed when the learner folder exists, since the books folder may still be missing.
    if (!platform::make_folders(job.new_learner_folder, error) || !platform::make_folders(job.new_books, error)) {
        tell(std::string(UpgradeTexts::kFolderBlockedStart) + shown_name + std::string(UpgradeTexts::kFolderBlockedEnd));
        return Outcome::FolderBlocked;
    }

    // The hooks are optional, and an empty std::function would throw when called.
    if (hooks.busy) hooks.busy(true);
    bool all_copied = job.edition == Edition::Kalvo2001 ? copy_2001(job, s) : copy_2003(s, hooks);
    if (hooks.busy) hooks.busy(false);

    // A No leaves the flag untouched. After a Yes the databases are replaced even if some records
    // failed to copy.
    if (ask(std::string(UpgradeTexts::kReplaceAnnotations))) all_copied = replace_databases(job) && all_copied;
    tell(ClosingMessage(job, all_copied), platform::NoticeIcon::Information);
    // Returned even when files failed; only the closing message tells the difference, so callers
    // must not take it to mean a complete copy.
    return Outcome::Upgraded;
}

}  // namespace hollmarsh
