// A backup killed at random moments, and two backups cut off in a row: once the
// next backup has tidied the backup folder it is the previous backup or the new
// one, file for file, and no work file or folder is left.
// KALVO_KILLS sets the number of kills (50 by default).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "learning-data/fixtures/killed_writer.h"
#include "platform/files/record_sets.h"

namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
Tree Contents(const fs::path& folder) {
    Tree files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? Read(entry.path()) : "<dir>";
    return files;
}
void Restore(const fs::path& folder, const Tree& tree) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : tree) {
        if (bytes == "<dir>") fs::create_directories(folder / name);
        else Write(folder / name, bytes);
    }
}
int WorkEntries(const fs::path& folder) {
    int count = 0;
    if (!fs::exists(folder)) return 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (platform::is_work_file_name(entry.path().filename().string())) ++count;
    return count;
}

// The learner's records of one version: by default enough files for a backup to
// take a while.
void WriteRecords(const fs::path& root, const std::string& version, int files = 40) {
    const fs::path learner = root / "tom.KVR";
    fs::remove_all(learner);
    for (int i = 0; i < files; ++i)
        Write(learner / ("note" + std::to_string(i % 20) + (i < 20 ? ".lib" : ".tag")),
              version + std::string(20000, static_cast<char>('a' + i % 26)));
    Write(root / "bdclib/zjmine", version + " index");
    Write(root / "bdclib/zjmine.lib", version + " library");
    Write(root / "usernote.mdb", version + " notes");
}

using Writer = caddock::fixtures::WriterRun;
using caddock::fixtures::AwaitBegin;
using caddock::fixtures::Finish;

// A backup of the learner "tom" into `chosen` (or, with `restore`, a restore from it).
Writer Start(const fs::path& root, const fs::path& chosen, const std::vector<std::string>& environment = {},
             bool restore = false) {
    std::vector<std::string> args{"tom.KVR", chosen.string()};
    if (restore) args.push_back("restore");
    return caddock::fixtures::StartWriter(BACKUP_WRITER, root, args, environment);
}
long long RunToEnd(const fs::path& root, const fs::path& chosen, long* calls = nullptr, bool restore = false) {
    Writer run = Start(root, chosen, {}, restore);
    if (!AwaitBegin(run)) return -1;
    return Finish(run, calls);
}
// Cut off by KALVO_FILE_FAULT (a failed call, or a kill just before or after it).
void RunWithFault(const fs::path& root, const fs::path& chosen, const std::string& fault, bool restore = false) {
    Finish(Start(root, chosen, {"KALVO_FILE_FAULT=" + fault}, restore));
}
// What the next backup does first: the learner's folder, the backup folder
// and the drive tidied.
void TidyAsTheNextBackup(const fs::path& root, const fs::path& drive) {
    platform::tidy_folder((root / "tom.KVR").string());
    const fs::path backup = drive / "tom.KVR";
    for (const fs::path& folder : {backup, backup / "bdclib", backup / "usernote"})
        if (fs::is_directory(folder)) platform::tidy_folder(folder.string());
    platform::tidy_folder(drive.string());
}

TEST(BackupKill, AKilledBackupLeavesThePreviousOrTheNewBackup) {
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "backup-kill" / "kalvo7", drive = home / "backup-kill" / "d";
    const fs::path backup = drive / "tom.KVR";
    fs::remove_all(home / "backup-kill");
    fs::create_directories(drive);

    // The previous backup, then the new one of changed records.
    WriteRecords(root, "old");
    ASSERT_GT(RunToEnd(root, drive), 0);
    const Tree previous = Contents(backup);
    WriteRecords(root, "new");
    const long long took = RunToEnd(root, drive);
    ASSERT_GT(took, 0);
    const Tree next = Contents(backup);
    ASSERT_NE(previous, next);

    const char* value = std::getenv("KALVO_KILLS");
    const int kills = value && std::atoi(value) > 0 ? std::atoi(value) : 50;
    std::mt19937 random(1219);
    caddock::fixtures::Outcomes outcomes;
    int left = 0;
    for (int k = 0; k < kills; ++k) {
        Restore(backup, previous);
        Writer run = Start(root, drive);
        ASSERT_TRUE(AwaitBegin(run));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long long>(0, took + took / 5)(random)));
        ::kill(run.pid, SIGKILL);
        Finish(run);
        TidyAsTheNextBackup(root, drive);
        outcomes.count(Contents(backup), previous, next, "kill " + std::to_string(k));
        left += WorkEntries(drive);
    }
    std::printf("backup: %d kills, %d old, %d new, %zu mixed, %d work files left\n", kills, outcomes.old_sets,
                outcomes.new_sets, outcomes.mixed.size(), left);
    EXPECT_EQ(outcomes.mixed, std::vector<std::string>{});
    EXPECT_EQ(left, 0);
}

// A backup cut off after each of its file calls in turn (every third), then the
// next one cut off at a random call before it could finish: the next backup
// after both finds the previous backup or the new one, never a mix.
TEST(BackupKill, TwoBackupsCutOffInARowLeaveThePreviousOrTheNewBackup) {
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "backup-twice" / "kalvo7", drive = home / "backup-twice" / "d";
    const fs::path backup = drive / "tom.KVR";
    fs::remove_all(home / "backup-twice");
    fs::create_directories(drive);
    WriteRecords(root, "old", 3);
    ASSERT_GT(RunToEnd(root, drive), 0);
    const Tree previous = Contents(backup);
    WriteRecords(root, "new", 3);
    long calls = 0;
    ASSERT_GT(RunToEnd(root, drive, &calls), 0);
    const Tree next = Contents(backup);

    std::mt19937 random(73);
    caddock::fixtures::Outcomes outcomes;
    int left = 0;
    for (long first = 1; first <= calls; first += 3) {
        Restore(backup, previous);
        RunWithFault(root, drive, "kill-after:" + std::to_string(first));
        const long second = std::uniform_int_distribution<long>(1, calls)(random);
        RunWithFault(root, drive, "kill-after:" + std::to_string(second));
        TidyAsTheNextBackup(root, drive);
        outcomes.count(Contents(backup), previous, next, std::to_string(first) + " then " + std::to_string(second));
        left += WorkEntries(drive);
    }
    std::printf("backup twice: %ld calls, %d old, %d new, %zu mixed, %d work files left\n", calls,
                outcomes.old_sets, outcomes.new_sets, outcomes.mixed.size(), left);
    EXPECT_EQ(outcomes.mixed, std::vector<std::string>{});
    EXPECT_EQ(left, 0);
}

// Each file-changing call of a backup and of a restore made to fail once, and
// the writer killed just before and just after it (a kill just before call n
// leaves the files as one just after call n - 1, so that is run for the first
// call only): the backup, or the learner's records, are then the old ones or the
// new ones once the next write has tidied, and no work file is left.
TEST(BackupKill, EachFileCallOfABackupOrRestoreFailedOrKilledLeavesOldOrNew) {
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "backup-faults" / "kalvo7", drive = home / "backup-faults" / "d";
    const fs::path backup = drive / "tom.KVR", learner = root / "tom.KVR";
    fs::remove_all(home / "backup-faults");
    fs::create_directories(drive);
    WriteRecords(root, "old", 3);
    ASSERT_GT(RunToEnd(root, drive), 0);
    const Tree previous = Contents(backup);
    const Tree old_records = Contents(learner);
    WriteRecords(root, "new", 3);
    long backup_calls = 0;
    ASSERT_GT(RunToEnd(root, drive, &backup_calls), 0);
    const Tree next = Contents(backup);
    const Tree new_records = Contents(learner);
    WriteRecords(root, "old", 3);
    long restore_calls = 0;
    ASSERT_GT(RunToEnd(root, backup, &restore_calls, true), 0);
    ASSERT_EQ(Contents(learner), new_records);

    // Work files left in the installation's own folder (its lock folder is none).
    auto left_in_installation = [&root] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            if (platform::is_work_file_name(name) && name != ".kalvo-locks") ++count;
        }
        return count;
    };
    for (const bool restore : {false, true}) {
        const long calls = restore ? restore_calls : backup_calls;
        caddock::fixtures::Outcomes outcomes;
        int left = 0;
        for (long call = 1; call <= calls; ++call) {
            for (const std::string fault : {"fail", "kill-before", "kill-after"}) {
                if (fault == "kill-before" && call > 1) continue;
                const std::string setting = fault + ":" + std::to_string(call);
                if (restore) {
                    WriteRecords(root, "old", 3);
                    Restore(backup, next);
                    RunWithFault(root, backup, setting, true);
                    for (const fs::path& folder : {learner, root, root / "bdclib"}) platform::tidy_folder(folder.string());
                    outcomes.count(Contents(learner), old_records, new_records, setting);
                    const std::string book = Read(root / "bdclib/zjmine");
                    if (book != "old index" && book != "new index") outcomes.mixed.push_back(setting + " (the book)");
                } else {
                    Restore(backup, previous);
                    RunWithFault(root, drive, setting);
                    TidyAsTheNextBackup(root, drive);
                    outcomes.count(Contents(backup), previous, next, setting);
                }
                left += WorkEntries(drive) + WorkEntries(learner) + left_in_installation();
            }
        }
        std::printf("%s: %ld calls, %d old, %d new, %zu mixed, %d work files left\n", restore ? "restore" : "backup",
                    calls, outcomes.old_sets, outcomes.new_sets, outcomes.mixed.size(), left);
        EXPECT_EQ(outcomes.mixed, std::vector<std::string>{}) << (restore ? "restore" : "backup");
        EXPECT_EQ(left, 0) << (restore ? "restore" : "backup");
    }
}

}  // namespace
