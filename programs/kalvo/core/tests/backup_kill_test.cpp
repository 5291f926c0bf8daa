// A backup killed at random moments: once the backup folder has been tidied (as
// a restore does before it reads it) it is the previous backup or the new one,
// file for file, and the next backup's tidy-up leaves no work file or folder.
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

// The learner's records of one version: enough files for a backup to take a while.
void WriteRecords(const fs::path& root, const std::string& version) {
    const fs::path learner = root / "tom.KVR";
    fs::remove_all(learner);
    for (int i = 0; i < 40; ++i)
        Write(learner / ("note" + std::to_string(i % 20) + (i < 20 ? ".lib" : ".tag")),
              version + std::string(20000, static_cast<char>('a' + i % 26)));
    Write(root / "bdclib/zjmine", version + " index");
    Write(root / "bdclib/zjmine.lib", version + " library");
    Write(root / "usernote.mdb", version + " notes");
}

struct Writer {
    pid_t pid = -1;
    int out = -1;
};
Writer Start(const fs::path& root, const fs::path& chosen) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::execl(BACKUP_WRITER, BACKUP_WRITER, root.c_str(), "tom.KVR", chosen.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}
bool AwaitBegin(const Writer& w) {
    char c = 0;
    return ::read(w.out, &c, 1) == 1 && c == 'r';
}
long long Finish(const Writer& w) {
    std::string text;
    char buffer[64];
    ssize_t n;
    while ((n = ::read(w.out, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(w.out);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    if (text.starts_with("r")) text.erase(0, 1);
    return std::max(std::atoll(text.c_str()), 1LL);
}

TEST(BackupKill, AKilledBackupLeavesThePreviousOrTheNewBackup) {
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "backup-kill" / "kalvo7", drive = home / "backup-kill" / "d";
    const fs::path backup = drive / "tom.KVR";
    fs::remove_all(home / "backup-kill");
    fs::create_directories(drive);

    // The previous backup, then the new one of changed records.
    WriteRecords(root, "old");
    Writer first = Start(root, drive);
    ASSERT_TRUE(AwaitBegin(first));
    ASSERT_GT(Finish(first), 0);
    const Tree previous = Contents(backup);
    WriteRecords(root, "new");
    Writer second = Start(root, drive);
    ASSERT_TRUE(AwaitBegin(second));
    const long long took = Finish(second);
    ASSERT_GT(took, 0);
    const Tree next = Contents(backup);
    ASSERT_NE(previous, next);

    const char* value = std::getenv("KALVO_KILLS");
    const int kills = value && std::atoi(value) > 0 ? std::atoi(value) : 50;
    std::mt19937 random(1219);
    int found_old = 0, found_new = 0, mixed = 0, left = 0;
    for (int k = 0; k < kills; ++k) {
        Restore(backup, previous);
        Writer run = Start(root, drive);
        ASSERT_TRUE(AwaitBegin(run));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long long>(0, took + took / 5)(random)));
        ::kill(run.pid, SIGKILL);
        Finish(run);
        for (const fs::path& folder : {backup, backup / "bdclib", backup / "usernote"})
            platform::tidy_folder(folder.string());
        const Tree found = Contents(backup);
        if (found == previous) {
            ++found_old;
        } else if (found == next) {
            ++found_new;
        } else {
            ++mixed;
        }
        platform::tidy_folder(drive.string());  // what the next backup does first
        left += WorkEntries(drive);
    }
    std::printf("backup: %d kills, %d old, %d new, %d mixed, %d work files left\n", kills, found_old, found_new,
                mixed, left);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(left, 0);
}

}  // namespace
