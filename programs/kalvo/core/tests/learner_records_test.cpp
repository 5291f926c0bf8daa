// Backup and restore of a learner's records over temporary installations: where
// a backup goes, which folders a restore refuses, a backup restored giving the
// same records back (both layouts), failed copies reported while the source
// stays whole, a crafted backup writing nothing outside its places; and the
// chooser, backup and restore windows driven offscreen.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <map>
#include <sstream>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <sys/wait.h>

#include "programs/common/usernote.h"
#include "programs/kalvo/core/backup_forms.h"
#include "programs/kalvo/core/learner_management.h"
#include "programs/kalvo/core/learner_records.h"
#include "programs/kalvo/core/manage_user_form.h"
#include "programs/kalvo/core/tests/fixture.h"
#include "platform/files/record_sets.h"
#include "platform/notify/recorder.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "window-kit/picture_control.h"
#include "window-kit/radio_group.h"

namespace {
// Renames out of a work folder (the moves of a backup or restore) refused with
// EIO: from the `g_refuse_from`th such move on, `g_refusals` times.
int g_moves = 0, g_refuse_from = 0, g_refusals = 0;
// A path counts when it holds "/.kalvo-tmp-", then digits, then "-d", and its last part doesn't
// itself start with ".kalvo-". So ".../.kalvo-tmp-4711-d0/1b1.tag" counts, while
// ".../.kalvo-tmp-4711-0" does not: after the digits comes "-0", which is a single work file and
// not a work folder.
bool IsMoveOutOfAWorkFolder(std::string_view from) {
    const std::size_t at = from.find("/.kalvo-tmp-");
    if (at == std::string_view::npos) return false;
    // 12 is the length of "/.kalvo-tmp-" with its slash, so rest starts at the digits.
    const std::string_view rest = from.substr(at + 12);
    const std::size_t digits = rest.find_first_not_of("0123456789");
    // The npos test has to come first: a name that ends in digits has nothing after them, and
    // substr with npos would throw.
    const bool in_work_folder = digits != std::string_view::npos && rest.substr(digits).starts_with("-d");
    const std::string_view name = from.substr(from.rfind('/') + 1);
    return in_work_folder && !name.starts_with(".kalvo-");  // a copy's own commit into the work folder is no move
}
}  // namespace

// Takes the place of the C library's rename for this process, so file moves can be made to fail
// without touching the code under test. The order of the conditions matters: while g_refuse_from
// is 0 nothing is counted, and other renames don't advance g_moves. With g_refuse_from 2 and
// g_refusals 1, the first move passes, the second gets EIO, and the third, a retry, passes because
// g_refusals is down to 0.
extern "C" __attribute__((visibility("default"))) int rename(const char* from, const char* to) {
    if (g_refuse_from > 0 && IsMoveOutOfAWorkFolder(from) && ++g_moves >= g_refuse_from && g_refusals > 0) {
        --g_refusals;
        errno = EIO;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    // RTLD_NEXT looks up the definition after this one, the library's own; calling rename by name
    // here would come straight back into this function. Being static, the pointer is looked up
    // once.
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

using LearnerRecords::Places;

// Kept as GBK bytes, two for each character, because the notice texts it is compared with are in
// that encoding.
constexpr std::string_view kCopyFailed = "\xBF\xBD\xB1\xB4\xCA\xA7\xB0\xDC";  // 拷贝失败

// Creates the missing parent folders and replaces an existing file. The length comes from the
// string, so contents with NUL bytes are written whole. Errors are not reported: a test that needs
// the file must see it through its later checks.
void Write(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// A file that is missing or can't be opened gives "", the same as an empty file. Where the
// difference matters the tests ask fs::exists as well.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below a folder with its contents (links as "->target").
std::map<std::string, std::string> Contents(const fs::path& folder) {
    // A folder that doesn't exist gives an empty map, where the iterator would throw.
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        // Links are asked about first, since is_regular_file looks through a link to its target
        // and would report the target's contents as if a plain file stood here. The iterator
        // doesn't descend into linked folders either.
        if (entry.is_symlink()) files[relative] = "->" + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file()) files[relative] = Read(entry.path());
        else files[relative] = "<dir>";
    }
    return files;
}

// Reduces the recorded notices to their texts in the order they came, so one comparison checks the
// number, the order and the wording, and a failure prints them.
std::vector<std::string> Texts(const platform::NoticeRecorder& notices) {
    std::vector<std::string> texts;
    for (const platform::Notice& notice : notices.notices) texts.push_back(notice.text);
    return texts;
}

// An installation with one learner entered: record files (and a sub-folder that
// backups leave out), the installation's books (one learner-made) and the
// annotation database. Drive D is a folder of its own.
struct Installation {
    fs::path root;
    // The folder's name on disk is UTF-8, while KalvoGlobals and the user settings are given the
    // same name in GBK.
    fs::path learner;
    fs::path drive_d;
    // What CurrentPlaces gives for this learner; the tests hand it to each backup and restore.
    Places places;

    // learner_gbk is the learner's name in GBK, without the ".KVR" ending. The order of the steps
    // counts: MakeInstallation empties the learner globals and makes root the current folder, so
    // the learner can be entered only after it, and the places are read when all of that is set.
    Installation(const std::string& name, const std::string& learner_gbk = "tom") {
        // Installed without dictionaries, which these tests don't use. The path is made canonical
        // so that it can be compared as plain text even when HOME lies behind a link.
        root = fs::canonical(MakeInstallation(name, false));
        drive_d = fs::path(std::getenv("HOME")) / "drives" / name / "d";
        // Removes the whole folder of this name, not just d. Installation names are used again, by
        // the two passes of the round trip for example, and an earlier backup left here would
        // change the counts of entries.
        fs::remove_all(drive_d.parent_path());
        fs::create_directories(drive_d);
        // fs::canonical fails on a path that doesn't exist, so the folder is created first.
        drive_d = fs::canonical(drive_d);
        // The order gives the letters: "/" becomes drive C and the separate folder drive D. The
        // setting holds for the whole process until the destructor takes it back.
        platform::set_drive_roots({"/", drive_d.string()});
        const std::string folder_gbk = learner_gbk + ".KVR";
        learner = root / platform::gbk_to_utf8(folder_gbk);
        Write(learner / "1b1.tag", "tags of 1b1");
        // The length is given because the literal holds a NUL: 5 letters, the NUL and \xFF make 7
        // bytes. Without it the string would end after "pages", and the tests wouldn't show that
        // binary records survive the copy.
        Write(learner / "1b1.pag", std::string("pages\0\xFF", 7));
        Write(learner / "note0.lib", "$apple$");
        Write(learner / "note0", "1234");
        Write(learner / "sub/deep.txt", "not a record");
        Write(root / "bdclib/zj1", "zj index");
        Write(root / "bdclib/zj1.lib", "$mine$");
        // An installed book, without the "zj" at the start of its name. Backups are expected to
        // leave it out and restores to leave it as it is.
        Write(root / "bdclib/1b1.lib", "$installed$");
        Write(root / "usernote.mdb", "annotations");
        KalvoGlobals::UserFolder = folder_gbk;
        KalvoGlobals::LearnerName = learner_gbk;
        cmKalvoCommon::SetUserFolder(folder_gbk);
        // The learner's folder is the current one while a test runs. The window test with an
        // unreadable drive expects the folder list to open here.
        fs::current_path(learner);
        places = LearnerRecords::CurrentPlaces();
    }
    // Leaves the learner's folder and gives back the default drive roots, so that a test which
    // follows doesn't inherit drive D of this one.
    ~Installation() {
        fs::current_path(root);
        platform::use_default_drive_roots();
    }

    // The records a backup carries, as they stand in the installation.
    std::map<std::string, std::string> Records() const {
        // Takes the files directly in the learner's folder; a name with a slash lies in a
        // sub-folder and is skipped, as is the entry "sub" itself. The whole of bdclib goes in,
        // installed books included, so comparing two results also shows a change to 1b1.lib that
        // no backup should cause.
        std::map<std::string, std::string> records;
        for (const auto& [name, contents] : Contents(learner))
            if (name.find('/') == std::string::npos && contents != "<dir>") records["learner/" + name] = contents;
        for (const auto& [name, contents] : Contents(root / "bdclib")) records["bdclib/" + name] = contents;
        // A missing database reads as "", so this entry is present in either case and doesn't tell
        // a missing file from an empty one.
        records["usernote.mdb"] = Read(root / "usernote.mdb");
        return records;
    }
};

// Searches the form's children at any depth and returns the first button with the tag, or nullptr;
// callers assert the result before they click.
window_kit::PictureControl* ButtonTagged(QWidget* form, const char* tag) {
    for (auto* button : form->findChildren<window_kit::PictureControl*>())
        if (button->tag() == QLatin1String(tag)) return button;
    return nullptr;
}

// The copy step handed to Backup and Restore. It performs the real copy without an owner window
// and passes the result on; tests that need a failure wrap it and return -1 instead.
int CopyForTest(const LearnerRecords::Copy& copy) {
    return comFunctions::ShellCopyFiles(nullptr, copy.source, copy.destination, copy.scope);
}

// Builds the two texts a backup saves as settings: the drive as a small letter with a colon, and
// the folder in the suite's own notation. For drive D's root, 'D' - 'A' + 'a' is 'd', which gives
// "d:" and "D:\".
LearnerRecords::ShownPlace ShownAt(const fs::path& folder) {
    return {std::string(1, static_cast<char>(platform::drive_letter_of(folder.string()) - 'A' + 'a')) + ":",
            platform::to_suite_path(folder.string())};
}

// The name is looked for anywhere in the chosen path and without regard to case. Found, the chosen
// folder is used as it stands; not found, a folder with the learner's name is added below it. The
// learner's own folder is refused in both ways it can be reached.
TEST(LearnerRecords, WhereABackupGoes) {
    Installation install("target");
    fs::create_directories(install.drive_d / "old/TOM.KVR/inner");
    fs::create_directories(install.drive_d / "atom.kvr");
    const std::string d = install.drive_d.string();
    const std::string own = install.learner.string();
    struct Case {
        std::string chosen;
        std::string folder;  // "" refused
        bool create;
    };
    // In the last case the path of root doesn't carry the name, so tom.KVR would be added, and
    // that is the very folder to be backed up. The refusal therefore has to look at the resulting
    // folder and not just at the chosen one.
    for (const Case& c : {
             Case{d, d + "/tom.KVR", true},                        // a folder without the name gets one
             Case{d + "/", d + "/tom.KVR", true},
             Case{d + "/old/TOM.KVR", d + "/old/TOM.KVR", false},  // an earlier backup, any case
             Case{d + "/old/TOM.KVR/inner", d + "/old/TOM.KVR/inner", false},
             Case{d + "/atom.kvr", d + "/atom.kvr", false},        // holds the name inside a longer one
             Case{own, "", false},                                 // the learner's own folder
             Case{own + "/", "", false},
             Case{install.root.string(), "", false},               // whose tom.KVR is the own folder
         }) {
        LearnerRecords::BackupTarget target = LearnerRecords::ChooseBackupFolder(c.chosen, install.places);
        EXPECT_EQ(target.folder, c.folder) << c.chosen;
        EXPECT_EQ(target.create, c.create) << c.chosen;
    }
}

// An empty message means the folder is accepted. The folders named below drive D are not created
// here, so the answers for them come from the path alone.
TEST(LearnerRecords, WhichFoldersARestoreRefuses) {
    Installation install("refusals");
    const std::string d = install.drive_d.string();
    std::string own_other_case = install.learner.string();
    // The last 7 characters are "tom.KVR"; replacing them gives the same folder name in another
    // case, which on this file system is a different path.
    own_other_case.replace(own_other_case.size() - 7, 7, "TOM.kvr");
    struct Case {
        std::string chosen;
        std::string_view message;
    };
    for (const Case& c : {
             Case{install.learner.string(), LearnerRecords::kRestoreFromOwnFolder},
             Case{own_other_case, LearnerRecords::kRestoreFromOwnFolder},  // without regard to case
             Case{d + "/ann.kvr", LearnerRecords::kRestoreNotThisLearner},
             Case{d, LearnerRecords::kRestoreNotThisLearner},
             Case{d + "/atom.kvr", {}},
             Case{d + "/old/TOM.KVR", {}},
         })
        EXPECT_EQ(LearnerRecords::CheckRestoreFolder(c.chosen, install.places), c.message) << c.chosen;
}

// Backup into the root of drive D, damage the records, restore: the same records
// again, for a plain name and one written in Chinese.
TEST(LearnerRecords, BackupThenRestoreGivesTheSameRecords) {
    // Both passes use one installation name. The first Installation is destroyed at the end of its
    // pass, and the second starts from freshly emptied folders.
    for (const std::string& learner : {std::string("tom"), std::string("\xBC\xD7")}) {  // 甲
        Installation install("roundtrip", learner);
        // Taken before the backup, so that the comparison at the end is with the untouched records
        // and not with what the backup made of them.
        const auto before = install.Records();
        platform::NoticeRecorder notices;

        LearnerRecords::Outcome backup =
            LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places, CopyForTest);
        EXPECT_TRUE(backup.done);
        EXPECT_EQ(backup.message, LearnerRecords::kBackupFinished);
        // front() is evaluated only when the expectation fails, and then there is at least one
        // notice; on an empty list it would be undefined.
        EXPECT_TRUE(notices.notices.empty()) << notices.notices.front().text;
        const fs::path b = install.drive_d / platform::gbk_to_utf8(learner + ".KVR");
        // The full list also shows what stays out: the learner's sub-folder and the installed book
        // 1b1.lib. The database gets a folder of its own inside the backup.
        EXPECT_EQ(Contents(b), (std::map<std::string, std::string>{
                                   {"1b1.tag", "tags of 1b1"},
                                   {"1b1.pag", std::string("pages\0\xFF", 7)},
                                   {"note0.lib", "$apple$"},
                                   {"note0", "1234"},
                                   {"bdclib", "<dir>"},
                                   {"bdclib/zj1", "zj index"},
                                   {"bdclib/zj1.lib", "$mine$"},
                                   {"usernote", "<dir>"},
                                   {"usernote/usernote.mdb", "annotations"},
                               }))
            << learner;
        // A finished backup saves the place it was shown, which is the chosen folder and not the
        // tom.KVR created in it.
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("BackupDrive", ""), "d:");
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("BackupPath", ""), "D:\\");

        // One kind of damage for each case: a changed record, a missing one, a shortened book and
        // an emptied database. A restore has to overwrite as well as add.
        Write(install.learner / "1b1.tag", "damaged");
        fs::remove(install.learner / "note0");
        Write(install.root / "bdclib/zj1.lib", "$");
        Write(install.root / "usernote.mdb", "");
        bool left = false;
        // The third argument is a callback that Restore runs on the way; the flag shows that it
        // was called. The other tests pass an empty one, so Restore has to accept that too.
        LearnerRecords::Outcome restore =
            LearnerRecords::Restore(b.string(), install.places, [&left] { left = true; }, CopyForTest);
        EXPECT_TRUE(left);
        EXPECT_EQ(restore.message, LearnerRecords::kRestoreFinished);
        EXPECT_TRUE(notices.notices.empty());
        EXPECT_EQ(install.Records(), before) << learner;
        EXPECT_FALSE(fs::exists(install.root / "usernote")) << "the database goes into the installation folder";
    }
}

// A new learner has no annotation database yet: nothing to copy is no failed copy.
TEST(LearnerRecords, ANewLearnersBackupEndsWithItsMessageAloneAndRestoresTheSameRecords) {
    Installation install("new-learner");
    fs::remove(install.root / "usernote.mdb");
    fs::remove(install.root / "bdclib/zj1");
    fs::remove(install.root / "bdclib/zj1.lib");
    Write(install.learner / ".kalvo-tmp-999999-0", "another writer's unfinished file");
    // Contents is used instead of Records, so the sub-folder is compared as well; the restore must
    // leave it alone.
    const auto before = Contents(install.learner);
    platform::NoticeRecorder notices;
    LearnerRecords::Outcome backup =
        LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places, CopyForTest);
    EXPECT_EQ(backup.message, LearnerRecords::kBackupFinished);
    EXPECT_EQ(Texts(notices), std::vector<std::string>{}) << "no copy failed";
    const fs::path b = install.drive_d / "tom.KVR";
    EXPECT_EQ(Contents(b), (std::map<std::string, std::string>{{"1b1.tag", "tags of 1b1"},
                                                               {"1b1.pag", std::string("pages\0\xFF", 7)},
                                                               {"note0.lib", "$apple$"},
                                                               {"note0", "1234"},
                                                               {"bdclib", "<dir>"},
                                                               {"usernote", "<dir>"}}))
        << "work files stay out";
    // The iterator doesn't go into folders, so 1 means that tom.KVR is the sole entry on drive D.
    EXPECT_EQ(std::distance(fs::directory_iterator(install.drive_d), fs::directory_iterator()), 1)
        << "no work folder beside the backup";

    Write(install.learner / "1b1.tag", "damaged");
    LearnerRecords::Outcome restore = LearnerRecords::Restore(b.string(), install.places, {}, CopyForTest);
    EXPECT_EQ(restore.message, LearnerRecords::kRestoreFinished);
    EXPECT_EQ(Texts(notices), std::vector<std::string>{});
    // The work file is dropped from both maps before they are compared. Erasing a key that is
    // absent does nothing, so the line works whether or not the file is still there.
    auto after = Contents(install.learner);
    after.erase(".kalvo-tmp-999999-0");  // removed by the restore's tidy-up, as an ended writer's
    auto expected = before;
    expected.erase(".kalvo-tmp-999999-0");
    EXPECT_EQ(after, expected);
    // The backup holds an empty usernote folder; restoring from it must not make a database that
    // the learner didn't have.
    EXPECT_FALSE(fs::exists(install.root / "usernote.mdb"));
}

// A backup broken off part-way (here its second copy fails) leaves the previous
// backup whole, not a mix that looks complete; the same for a restore.
TEST(LearnerRecords, AnInterruptedBackupOrRestoreLeavesThePreviousRecords) {
    Installation install("interrupted");
    platform::NoticeRecorder notices;
    // The first backup has to succeed: it is the previous state that the broken one is compared
    // with.
    ASSERT_TRUE(LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places,
                                       CopyForTest).done);
    const fs::path b = install.drive_d / "tom.KVR";
    const auto previous = Contents(b);
    // Two records change, so a backup with one new and one old file would differ from the previous
    // contents.
    Write(install.learner / "1b1.tag", "newer tags");
    Write(install.learner / "note0.lib", "$apple$pear$");
    int copies = 0;
    // Counts the calls and fails just the second: call 1 copies, call 2 returns -1 without
    // copying, call 3 would copy again. Something has therefore already been copied when the
    // failure comes.
    auto broken_off = [&copies](const LearnerRecords::Copy& copy) { return ++copies == 2 ? -1 : CopyForTest(copy); };
    LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places, broken_off);
    EXPECT_EQ(Contents(b), previous);
    EXPECT_EQ(std::distance(fs::directory_iterator(install.drive_d), fs::directory_iterator()), 1);

    // Taken after the two edits above, so these are the newer records that a failed restore has to
    // leave in place.
    const auto records = Contents(install.learner);
    // Makes the backup differ from the learner's folder; with equal files a partial restore
    // couldn't be seen.
    Write(b / "1b1.tag", "backed up");
    // Both lambdas share this counter, so it starts again at 0 for the restore.
    copies = 0;
    auto first_fails = [&copies](const LearnerRecords::Copy& copy) { return ++copies == 1 ? -1 : CopyForTest(copy); };
    LearnerRecords::Restore(b.string(), install.places, {}, first_fails);
    EXPECT_EQ(Contents(install.learner), records) << "the learner's records are moved in whole or not at all";
}

// A move of a backup or restore whose rename is refused once is tried again and
// completes; refused for good, the call says the copy failed, the work folder
// the journal needs stays, and the next backup (or the next write into the
// learner's folder) completes the change before anything else: whole again.
TEST(LearnerRecords, ARefusedRenameOfTheMoveLeavesTheRecordsWhole) {
    Installation install("refused");
    const fs::path b = install.drive_d / "tom.KVR";
    // Runs while g_refuse_from is still 0, so its moves are neither counted nor refused.
    ASSERT_TRUE(LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places,
                                       CopyForTest).done);
    Write(install.learner / "1b1.tag", "newer tags");
    Write(install.learner / "note0.lib", "$apple$pear$");
    const auto records = install.Records();
    // A single refusal stands for a passing fault that a retry gets over; 1000 is meant to outlast
    // the retries, so the move fails for good.
    for (const int refusals : {1, 1000}) {
        platform::NoticeRecorder notices;
        g_moves = 0;
        // Refusing from the second move on lets the first one through, so the failure falls in the
        // middle of the change, where old and new files would be mixed.
        g_refuse_from = 2;
        g_refusals = refusals;
        LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places, CopyForTest);
        // Switched off before the checks and before the next backup, which has to find a rename
        // that works again.
        g_refuse_from = 0;
        // A notice is expected in the lasting case only; a refusal overcome by a retry is not
        // shown to the learner.
        EXPECT_EQ(Texts(notices).empty(), refusals == 1) << refusals;
        if (refusals > 1) {
            // Two entries: the backup tom.KVR and the work folder beside it. Removing that folder
            // here would take away the files still to be moved.
            EXPECT_EQ(std::distance(fs::directory_iterator(install.drive_d), fs::directory_iterator()), 2)
                << "the work folder stays with the journal";
            // This backup first finishes the change left behind and then makes its own. Afterwards
            // drive D is back to one entry, which is checked below for both cases.
            ASSERT_TRUE(LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places,
                                               CopyForTest).done);
        }
        EXPECT_EQ(Read(b / "1b1.tag"), "newer tags") << refusals;
        EXPECT_EQ(Read(b / "note0.lib"), "$apple$pear$") << refusals;
        EXPECT_EQ(std::distance(fs::directory_iterator(install.drive_d), fs::directory_iterator()), 1) << refusals;
    }

    Write(b / "1b1.tag", "backed up tags");
    Write(b / "note0.lib", "$backed up$");
    // The learner's two files are written anew in each pass; otherwise the result of the first
    // pass would already satisfy the checks of the second.
    for (const int refusals : {1, 1000}) {
        Write(install.learner / "1b1.tag", "newer tags");
        Write(install.learner / "note0.lib", "$apple$pear$");
        g_moves = 0;
        g_refuse_from = 2;
        g_refusals = refusals;
        platform::NoticeRecorder notices;
        LearnerRecords::Restore(b.string(), install.places, {}, CopyForTest);
        g_refuse_from = 0;
        // After a lasting refusal this call completes the restore from its journal. After a single
        // refusal the restore is already complete and the checks must hold just the same.
        platform::tidy_folder(install.learner.string());  // what the next write into it does first
        EXPECT_EQ(Read(install.learner / "1b1.tag"), "backed up tags") << refusals;
        EXPECT_EQ(Read(install.learner / "note0.lib"), "$backed up$") << refusals;
        EXPECT_EQ(Contents(install.learner).count("note0"), 1u) << refusals;
    }
    // Just the number is compared, since the contents were replaced on purpose. Files left at the
    // top of the learner's folder by an unfinished move would raise it.
    EXPECT_EQ(records.size(), install.Records().size());
}

// A restore only reads the chosen folder: a journal planted there (naming files
// outside the learner's folder) is neither carried out nor copied, and nothing
// outside the learner's places changes.
TEST(LearnerRecords, AJournalPlantedInABackupFolderChangesNothing) {
    Installation install("planted");
    const fs::path outside = fs::path(std::getenv("HOME")) / "outside-planted";
    // Removed at the start too, since a run that was broken off may have left the folder behind.
    // It lies outside the installation, so the fixture doesn't clear it.
    fs::remove_all(outside);
    Write(outside / "victim", "victim");
    Write(outside / "overwritten", "kept");
    const fs::path b = install.drive_d / "tom.KVR";
    Write(b / "1b1.tag", "restored tags");
    Write(b / ".kalvo-tmp-1-0", "planted bytes");
    // The journal is a heading line, paths that each end in a NUL, and "end". The NULs are added
    // as characters to a std::string; written inside the literals they would cut the text short.
    const std::string journal = std::string("kalvo-journal 1\n") + (b / ".kalvo-tmp-1-0").string() + '\0' +
                                (outside / "overwritten").string() + '\0' + "" + '\0' +
                                (outside / "victim").string() + '\0' + "end\n";
    Write(b / ".kalvo-journal-1-1", journal);
    // A second journal goes into the bdclib sub-folder, because books are read from there
    // separately from the records.
    Write(b / "bdclib/.kalvo-journal-1-2", journal);
    // Taken after the journals are planted, so the comparison also fails if the restore removes or
    // tidies them in the backup.
    const auto drive_before = Contents(install.drive_d);
    platform::NoticeRecorder notices;
    EXPECT_EQ(LearnerRecords::Restore(b.string(), install.places, {}, CopyForTest).message,
              LearnerRecords::kRestoreFinished);
    EXPECT_EQ(Read(outside / "victim"), "victim");
    EXPECT_EQ(Read(outside / "overwritten"), "kept");
    EXPECT_EQ(Contents(install.drive_d), drive_before) << "the backup folder is only read";
    EXPECT_EQ(Read(install.learner / "1b1.tag"), "restored tags");
    for (const auto& [name, contents] : Contents(install.learner))
        EXPECT_FALSE(name.starts_with(".kalvo-")) << name << " copied";
    // The learner's own folder, tidied by the next write, carries out nothing planted either.
    Write(install.learner / ".kalvo-journal-1-3", journal);
    // Called directly, since this is the step that carries out a journal found in the folder; the
    // planted one has to be passed over although it now lies in the learner's own folder.
    platform::tidy_folder(install.learner.string());
    EXPECT_EQ(Read(outside / "victim"), "victim");
    EXPECT_EQ(Read(outside / "overwritten"), "kept");
    fs::remove_all(outside);
}

// In the earlier layout records, books and database lie side by side, so the restore has to sort
// them by name. For the book zj5 the files "zj5" and "zj5.lib" go to bdclib, while "zj5.tag" stays
// a learner's record in spite of its "zj".
TEST(LearnerRecords, RestoreFromABackupOfAnEarlierEdition) {
    Installation install("earlier");
    // The capital letters also show that the name is matched without regard to case.
    const fs::path b = install.drive_d / "TOM.KVR";  // all side by side, no bdclib
    Write(b / "1b1.tag", "old tags");
    Write(b / "zj5", "old index");
    Write(b / "zj5.lib", "$old$");
    Write(b / "zj5.tag", "old zj tags");
    Write(b / "usernote.mdb", "old notes");
    platform::NoticeRecorder notices;
    // Asserted first: if the layout were not recognised, the checks that follow would say little
    // about the sorting.
    ASSERT_TRUE(LearnerRecords::IsEarlierLayout(b.string()));
    LearnerRecords::Outcome restore = LearnerRecords::Restore(b.string(), install.places, {}, CopyForTest);
    EXPECT_EQ(restore.message, LearnerRecords::kRestoreFinished);
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(Read(install.learner / "1b1.tag"), "old tags");
    EXPECT_EQ(Read(install.learner / "zj5.tag"), "old zj tags");
    EXPECT_EQ(Read(install.learner / "note0.lib"), "$apple$") << "files the backup lacks stay";
    EXPECT_EQ(Read(install.root / "bdclib/zj5"), "old index");
    EXPECT_EQ(Read(install.root / "bdclib/zj5.lib"), "$old$");
    EXPECT_FALSE(fs::exists(install.root / "bdclib/zj5.tag"));
    EXPECT_EQ(Read(install.root / "usernote.mdb"), "old notes");
}

// Both refusals have to come before the first copy and before the settings are saved, which the
// counter, the two snapshots and the setting show between them.
TEST(LearnerRecords, ARefusedBackupOrRestoreChangesNothing) {
    Installation install("refused");
    fs::create_directories(install.drive_d / "ann.kvr");
    Write(install.drive_d / "ann.kvr/1b1.tag", "ann's tags");
    // A snapshot holds paths and file sizes, so equal snapshots mean that no entry was added,
    // removed or resized.
    const auto before = Snapshot(install.root);
    const auto drive_before = Snapshot(install.drive_d);
    // "unset" as the default tells a setting that was not there from one that was stored.
    const std::string setting_before = cmKalvoCommon::GetUserSetting("BackupDrive", "unset");
    int copies = 0;
    // Counts the call and returns 1 through the comma operator without copying, so a refusal that
    // comes too late shows up as a count above 0.
    auto count = [&copies](const LearnerRecords::Copy&) { return ++copies, 1; };

    LearnerRecords::Outcome backup =
        LearnerRecords::Backup(install.learner.string(), ShownAt(install.learner), install.places, count);
    EXPECT_FALSE(backup.done);
    EXPECT_EQ(backup.message, LearnerRecords::kBackupIntoOwnFolder);
    // One folder for each reason to refuse: the learner's own folder, and a backup that carries
    // another learner's name.
    for (const fs::path& chosen : {install.learner, install.drive_d / "ann.kvr"}) {
        LearnerRecords::Outcome restore = LearnerRecords::Restore(chosen.string(), install.places, {}, count);
        EXPECT_FALSE(restore.done) << chosen;
    }
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(Snapshot(install.root), before);
    EXPECT_EQ(Snapshot(install.drive_d), drive_before);
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("BackupDrive", "unset"), setting_before);
}

// A target that cannot be written (a file stands where the backup folder would
// go, which stops root too): every copy says it failed, the backup still ends
// with its message, and the records are untouched.
TEST(LearnerRecords, AFailedCopyIsReportedAndTheSourceStaysWhole) {
    Installation install("failing");
    Write(install.drive_d / "tom.KVR", "a file, not a folder");
    const auto records = install.Records();
    const auto before = Snapshot(install.root);
    platform::NoticeRecorder notices;
    LearnerRecords::Outcome backup =
        LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places, CopyForTest);
    EXPECT_EQ(backup.message, LearnerRecords::kBackupFinished);
    // A backup has three parts: the records, the books in bdclib and the database in usernote.
    // Each of them fails here and gives its own notice.
    EXPECT_EQ(Texts(notices), (std::vector<std::string>(3, std::string(kCopyFailed))));
    EXPECT_EQ(Snapshot(install.root), before);
    EXPECT_EQ(install.Records(), records);

    // Where permissions count (not for root), a read-only drive does the same.
    if (::geteuid() != 0) {
        fs::remove(install.drive_d / "tom.KVR");
        fs::permissions(install.drive_d, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
        // The notices of the first part are dropped, so the three expected below belong to this
        // backup.
        notices.notices.clear();
        LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places, CopyForTest);
        // Write permission is given back before the results are checked; the restore below needs
        // it to place its backup folder on this drive.
        fs::permissions(install.drive_d, fs::perms::owner_all, fs::perm_options::replace);
        EXPECT_EQ(Texts(notices), (std::vector<std::string>(3, std::string(kCopyFailed))));
        EXPECT_EQ(install.Records(), records);
    }

    // A restore whose book cannot be placed (a folder stands there) still brings the rest back.
    const fs::path b = install.drive_d / "old/tom.KVR";
    Write(b / "1b1.tag", "backed up");
    Write(b / "bdclib/zj1.lib", "$backed up$");
    Write(b / "usernote/usernote.mdb", "backed-up notes");
    fs::remove(install.root / "bdclib/zj1.lib");
    // A file can't be moved over a folder, so this one book fails for root too, while the other
    // places remain writable.
    fs::create_directories(install.root / "bdclib/zj1.lib");
    const auto backup_before = Contents(b);
    notices.notices.clear();
    LearnerRecords::Outcome restore = LearnerRecords::Restore(b.string(), install.places, {}, CopyForTest);
    EXPECT_EQ(restore.message, LearnerRecords::kRestoreFinished);
    // Exactly one notice: the failed book is reported and the records and the database arrive
    // without one.
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(kCopyFailed)});
    EXPECT_EQ(Read(install.learner / "1b1.tag"), "backed up");
    EXPECT_EQ(Read(install.root / "usernote.mdb"), "backed-up notes");
    EXPECT_EQ(Contents(b), backup_before);
}

// A backup folder made to reach further: links to files elsewhere, names that
// read as steps out of the folder, installed books, program files and a linked
// database. Only its plain records and its own "zj" books arrive.
TEST(LearnerRecords, ACraftedBackupWritesNothingOutsideItsPlaces) {
    Installation install("crafted");
    const fs::path outside = fs::path(std::getenv("HOME")) / "outside-crafted";
    fs::remove_all(outside);
    Write(outside / "secret", "secret");
    const fs::path b = install.drive_d / "tom.KVR";
    Write(b / "1b1.tag", "restored tags");
    fs::create_symlink(outside / "secret", b / "linked.tag");
    fs::create_directory_symlink(outside, b / "linkedfolder");
    // On this system a backslash is an ordinary character, so this is one file with an odd name
    // directly in b. Read as a suite path it would climb two folders up.
    Write(b / "..\\..\\escape.txt", "climbing");
    Write(b / "sub/deep.tag", "in a sub-folder");
    // The one book here that may arrive: a plain file, a name that starts with "zj" and no
    // separators in it.
    Write(b / "bdclib/zj9.lib", "$crafted book$");
    Write(b / "bdclib/1b1.lib", "$replaced installed book$");
    // Starts with "zj" like a learner's book, so a check of the first letters alone would let it
    // through.
    Write(b / "bdclib/zj..\\..\\kalvo", "climbing book");
    fs::create_symlink(outside / "secret", b / "bdclib/zjlink.lib");
    // Lies where the database is expected but has another name; just usernote.mdb is taken from
    // this folder.
    Write(b / "usernote/kalvo", "a program");
    fs::create_symlink(outside / "secret", b / "usernote/usernote.mdb");

    auto before = Snapshot(install.root);
    const auto outside_before = Contents(outside);
    const auto drive_before = Contents(install.drive_d.parent_path());
    platform::NoticeRecorder notices;
    LearnerRecords::Outcome restore = LearnerRecords::Restore(b.string(), install.places, {}, CopyForTest);
    EXPECT_EQ(restore.message, LearnerRecords::kRestoreFinished);
    // The linked database is refused as a copy that failed.
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(kCopyFailed)});

    auto after = Snapshot(install.root);
    std::vector<std::string> added;
    // set_difference needs sorted ranges, which the two sets are. It yields the entries that are
    // new or have another size, as the size is part of each entry.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    const std::string learner_tag = (install.learner / "1b1.tag").string();
    // The restored 1b1.tag grows from 11 to 13 bytes and so turns up as an added entry, though it
    // is expected. The "#" ends the path, so a longer name with the same beginning is not dropped
    // along with it.
    std::erase_if(added, [&](const std::string& entry) { return entry.starts_with(learner_tag + "#"); });
    // The 14 is the size of "$crafted book$". Nothing else may be new or resized in the
    // installation.
    EXPECT_EQ(added, std::vector<std::string>{(install.root / "bdclib/zj9.lib").string() + "#14"});
    EXPECT_EQ(Read(install.learner / "1b1.tag"), "restored tags");
    EXPECT_EQ(Read(install.root / "bdclib/1b1.lib"), "$installed$");
    EXPECT_EQ(Read(install.root / "usernote.mdb"), "annotations");
    EXPECT_EQ(Contents(outside), outside_before);
    EXPECT_EQ(Contents(install.drive_d.parent_path()), drive_before);
    // Two steps up from the learner's folder lead to the parent of root, which the snapshot of
    // root doesn't cover; that is why these places are checked by name.
    for (const fs::path& escaped : {install.root / "escape.txt", install.root.parent_path() / "escape.txt",
                                    install.root / "kalvo", install.root.parent_path() / "kalvo"})
        EXPECT_FALSE(fs::exists(escaped)) << escaped;
}

// The windows.

TEST(ManageUserForm, HandsTheChosenOptionOnOkOnly) {
    // Each case builds a new form, so the first one sees the selection a form starts with. The
    // callback collects what it is handed, and an empty list means that it was not called.
    Installation install("chooser");
    struct Case {
        const char* press;  // option pressed before OK ("" none)
        bool on_label;
        const char* leave;  // btOk, btCancel or btWinClose
        std::vector<std::string> modes;
    };
    for (const Case& c : {
             Case{"", false, "btOk", {"ChangeUser"}},  // selected at first
             Case{"Backup", false, "btOk", {"Backup"}},
             Case{"Restore", true, "btOk", {"Restore"}},  // the label selects too
             Case{"Upgrade", false, "btOk", {"Upgrade"}},
             Case{"Backup", false, "btCancel", {}},
             Case{"Restore", true, "btWinClose", {}},
         }) {
        std::vector<std::string> modes;
        ManageUserForm form(nullptr, [&modes](const std::string& mode) { modes.push_back(mode); });
        form.show();
        // An empty text has the closing NUL as its first character, so the first case skips the
        // press and keeps the starting selection.
        if (*c.press) {
            QWidget* target = c.on_label ? form.Options().GetLabel(c.press) : form.Options().GetButton(c.press);
            ASSERT_TRUE(target) << c.press;
            // Press and release are sent to the option's button or its label at a point inside it,
            // as a mouse would; the selection is checked before the form is closed.
            QTest::mousePress(target, Qt::LeftButton, {}, {4, 4});
            QTest::mouseRelease(target, Qt::LeftButton, {}, {4, 4});
            EXPECT_EQ(form.Options().GetSelectedTag().toStdString(), c.press);
        }
        QWidget* button = ButtonTagged(&form, c.leave);
        ASSERT_TRUE(button) << c.leave;
        QTest::mouseClick(button, Qt::LeftButton, {}, {4, 4});
        // OK, Cancel and the window's close button all have to hide the form; the difference
        // between them is whether the mode is handed on.
        EXPECT_FALSE(form.isVisible()) << c.leave;
        EXPECT_EQ(modes, c.modes) << c.press << " " << c.leave;
    }
}

// The modal call returns only when the form is closed, so the test can't press OK after it. The
// steps are queued beforehand and run inside the form's own event loop.
TEST(ManageUserForm, ShownModallyThroughTheMainWindowsCall) {
    Installation install("modal");
    std::vector<std::string> modes;
    QTimer::singleShot(0, [] {
        ManageUserForm* form = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* chooser = qobject_cast<ManageUserForm*>(widget); chooser && chooser->isVisible()) form = chooser;
        ASSERT_TRUE(form);
        form->Options().SelectButton("Backup");
        form->btOk_click();
    });
    LearnerManagement::ShowManageUserForm(nullptr, [&modes](const std::string& mode) { modes.push_back(mode); });
    EXPECT_EQ(modes, std::vector<std::string>{"Backup"});
}

// The window opens at the folder saved by the last backup. The selected entry of its list decides
// where the backup goes, while the setting saved afterwards is the folder the list stood at.
TEST(BackupForm, StartsAtTheLastBackupAndBacksUpIntoTheChosenFolder) {
    Installation install("backup-window");
    fs::create_directories(install.drive_d / "old/TOM.KVR");
    fs::create_directories(install.drive_d / "old/other");
    fs::create_directories(install.drive_d / "old/\xE5\xA4\x87\xE4\xBB\xBD");  // 备份
    // Saved without a colon here, while a backup saves "d:"; the window has to read both forms and
    // shows "d:".
    cmKalvoCommon::SaveUserSetting("BackupDrive", "d");
    cmKalvoCommon::SaveUserSetting("BackupPath", "D:\\old");
    platform::NoticeRecorder notices;
    BackupForm form;
    form.show();
    EXPECT_EQ(form.Drive(), "d:");
    EXPECT_EQ(form.dirBack()->Path(), (install.drive_d / "old").string());
    EXPECT_EQ(form.dirBack()->count(), 5) << "D:\\, old, and its three folders";
    // Without a selection the folder the list stands at counts as chosen.
    EXPECT_EQ(form.dirBack()->ChosenFolder(), (install.drive_d / "old").string()) << "nothing selected";
    EXPECT_TRUE(form.dirBack()->SelectFolder((install.drive_d / "old/\xE5\xA4\x87\xE4\xBB\xBD").string()));

    // This selection takes the place of the one above. The folder already carries the learner's
    // name, so the backup goes straight into it.
    ASSERT_TRUE(form.dirBack()->SelectFolder((install.drive_d / "old/TOM.KVR").string()));
    form.btOk_click();
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(LearnerRecords::kBackupFinished)});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Read(install.drive_d / "old/TOM.KVR/note0.lib"), "$apple$") << "no further tom.KVR level";
    EXPECT_EQ(Read(install.drive_d / "old/TOM.KVR/usernote/usernote.mdb"), "annotations");
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("BackupPath", ""), "D:\\old");
}

// With no settings saved the window falls back to the first of the drive roots, which the fixture
// sets to "/".
TEST(BackupForm, WithoutAnEarlierBackupStartsAtTheRootOfTheFirstDrive) {
    Installation install("first-backup", "ann");
    BackupForm form;
    EXPECT_EQ(form.Drive(), "c:");
    EXPECT_EQ(form.dirBack()->Path(), "/");
    EXPECT_EQ(form.dirBack()->ChosenFolder(), "/");
}

TEST(BackupForm, ADriveThatCannotBeReadLeavesTheFolderList) {
    Installation install("drives");
    const fs::path missing = install.drive_d.parent_path() / "not-mounted";
    // The third root gets the letter E, but its folder is not created, so the drive exists in the
    // list and can't be read.
    platform::set_drive_roots({"/", install.drive_d.string(), missing.string()});
    cmKalvoCommon::SaveUserSetting("BackupDrive", "e");  // unreadable at load: quietly kept at the start
    platform::NoticeRecorder notices;
    BackupForm form;
    // A bad saved drive gives no notice while the window loads; choosing the same drive by hand,
    // further down, does.
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(form.Drive(), "c:");
    EXPECT_EQ(form.dirBack()->Path(), install.learner.string());

    // The indexes follow the order of the drive roots: 0 is C, 1 is D, 2 is E.
    form.drvBack()->setCurrentIndex(1);
    EXPECT_EQ(form.dirBack()->Path(), install.drive_d.string());
    form.drvBack()->setCurrentIndex(2);
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(LearnerRecords::kBackupDriveUnreadable)});
    // After the notice both the list and the drive box are back at D, the last drive that could be
    // read, so the two don't disagree.
    EXPECT_EQ(form.dirBack()->Path(), install.drive_d.string());
    EXPECT_EQ(form.Drive(), "d:");

    // Entering a folder of the list shows it; the own folder is refused and the window stays.
    fs::create_directories(install.drive_d / "sub");
    // The list was read before "sub" existed; setting the path again reads it anew, and without
    // that the folder couldn't be selected.
    form.dirBack()->SetPath(install.drive_d.string());
    ASSERT_TRUE(form.dirBack()->SelectFolder((install.drive_d / "sub").string()));
    // Sends the signal the list gives when an entry is activated, in place of a double click.
    emit form.dirBack()->itemActivated(form.dirBack()->currentItem());
    EXPECT_EQ(form.dirBack()->Path(), (install.drive_d / "sub").string());
    form.dirBack()->SetPath(install.learner.string());
    form.show();
    // Drops the notice about the unreadable drive, so the refusal must be the one text that
    // follows.
    notices.notices.clear();
    form.btOk_click();
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(LearnerRecords::kBackupIntoOwnFolder)});
    EXPECT_TRUE(form.isVisible());
}

// The same form is refused first and succeeds afterwards, which shows that a refusal leaves it
// open and usable.
TEST(RestoreForm, RestoresFromTheChosenBackupAndCloses) {
    Installation install("restore-window");
    const fs::path b = install.drive_d / "tom.KVR";
    Write(b / "1b1.tag", "backed up");
    Write(b / "bdclib/zj1.lib", "$backed up$");
    Write(b / "usernote/usernote.mdb", "backed-up notes");
    cmKalvoCommon::SaveUserSetting("BackupDrive", "d");
    cmKalvoCommon::SaveUserSetting("BackupPath", "D:\\");
    platform::NoticeRecorder notices;
    RestoreForm form;
    form.show();
    EXPECT_EQ(form.dirBack()->Path(), install.drive_d.string());
    platform::set_drive_roots({"/", install.drive_d.string(), (install.drive_d.parent_path() / "gone").string()});
    // A second form is made after the roots are changed, so its drive box includes the missing
    // third drive; the first form stays as it was.
    RestoreForm other;
    other.drvBack()->setCurrentIndex(2);
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(LearnerRecords::kRestoreDriveUnreadable)});
    notices.notices.clear();

    form.btOk_click();  // nothing selected: the root of D does not carry the name
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(LearnerRecords::kRestoreNotThisLearner)});
    EXPECT_TRUE(form.isVisible());

    notices.notices.clear();
    ASSERT_TRUE(form.dirBack()->SelectFolder(b.string()));
    // The selection now names tom.KVR itself, which passes the check, and the form closes after
    // its message.
    form.btOk_click();
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(LearnerRecords::kRestoreFinished)});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Read(install.learner / "1b1.tag"), "backed up");
    EXPECT_EQ(Read(install.root / "bdclib/zj1.lib"), "$backed up$");
    EXPECT_EQ(Read(install.root / "usernote.mdb"), "backed-up notes");
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("BackupPath", ""), "D:\\") << "only a backup writes the settings";
}

}  // namespace

// The notes database goes through SQLite's online backup: a backup taken while
// another program writes notes is a whole database, and restoring it gives back
// every note it had.
TEST(LearnerRecords, TheNotesAreBackedUpWholeWhileAnotherProgramWritesThem) {
    // The installed database is opened by three parties in turn or at once: this process to fill
    // it, the forked writer, and the backup. Each connection is opened in the process that uses
    // it.
    Installation install("records-notes");
    const std::string installed = (install.root / "usernote.mdb").string();
    // The fixture puts plain text in this place, which is not a database, so it has to go before a
    // real one is created.
    fs::remove(installed);
    std::string error;
    ASSERT_TRUE(usernote::CreateEmptyDatabase(installed, error)) << error;
    {
        // The block closes this connection before the fork; SQLite connections must not be carried
        // over into a child process.
        usernote::NotesDatabase notes;
        ASSERT_TRUE(notes.Open(installed));
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(notes.Put("early" + std::to_string(i), "kept"));
    }
    const pid_t writer = fork();
    if (writer == 0) {
        usernote::NotesDatabase notes;
        int failed = notes.Open(installed) ? 0 : 1;
        for (int i = 0; i < 200 && !failed; ++i)
            if (!notes.Put("late" + std::to_string(i), "written meanwhile")) failed = 1;
        // Closed by hand because _exit runs no destructors. _exit is used so that the child
        // doesn't run the test program's own exit handlers or write out its copied buffers.
        notes.Close();
        _exit(failed);
    }
    platform::NoticeRecorder notices;
    ASSERT_TRUE(LearnerRecords::Backup(install.drive_d.string(), ShownAt(install.drive_d), install.places, CopyForTest).done);
    int status = 0;
    waitpid(writer, &status, 0);
    // Exit code 0 means that the writer could open the database and store its 200 notes, so the
    // backup running beside it didn't make a write fail.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    fs::path copy;
    for (const auto& entry : fs::recursive_directory_iterator(install.drive_d))
        if (entry.path().filename() == "usernote.mdb") copy = entry.path();
    ASSERT_FALSE(copy.empty());
    usernote::NotesDatabase backed_up;
    ASSERT_TRUE(backed_up.Open(copy.string())) << "the copy is a whole notes database";
    // "early49" is the last of the 50 notes stored before the backup began, so it has to be in the
    // copy.
    EXPECT_EQ(backed_up.LookUp("early49").value_or(""), "kept");
    // How many late notes the copy holds depends on timing, anywhere from none to 200. They are
    // collected here so that the restore is measured against what this copy really contains.
    std::vector<std::string> late;
    for (int i = 0; i < 200; ++i)
        if (backed_up.LookUp("late" + std::to_string(i))) late.push_back("late" + std::to_string(i));
    // Closed before the restore, so that no connection of the test is open on the file being
    // restored from.
    backed_up.Close();

    // Notes written after the backup go; the restore brings back exactly the backed-up ones.
    {
        usernote::NotesDatabase notes;
        ASSERT_TRUE(notes.Open(installed));
        // The block ends and closes the connection before the restore replaces the notes.
        ASSERT_TRUE(notes.Put("after", "not in the backup"));
    }
    // The copy lies at tom.KVR/usernote/usernote.mdb, so two steps up give the backup folder that
    // Restore expects.
    const fs::path backup_folder = copy.parent_path().parent_path();
    ASSERT_EQ(LearnerRecords::Restore(backup_folder.string(), install.places, {}, CopyForTest).message,
              LearnerRecords::kRestoreFinished);
    usernote::NotesDatabase restored;
    ASSERT_TRUE(restored.Open(installed));
    EXPECT_EQ(restored.LookUp("early0").value_or(""), "kept");
    for (const std::string& word : late) EXPECT_TRUE(restored.LookUp(word)) << word;
    // The later note is gone, so the restore replaces the notes and doesn't merge them.
    EXPECT_FALSE(restored.LookUp("after"));
    EXPECT_TRUE(Texts(notices).empty());
}
