// Record sets: several files replaced or moved as one, the journal an ended
// writer leaves completed by the next write into its folder, temporary files and
// work folders of ended processes removed, and the record-set lock.
#include "platform/files/record_sets.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace {

class RecordSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::current_path() / "sets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string at(const std::string& name) const { return root + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(fs::path(at(name)).parent_path());
        std::ofstream(at(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(at(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        std::error_code error;
        platform::list_folder(root, found, error);
        return found;
    }
    std::string root;
};

// The id of a process that has ended.
pid_t EndedProcess() {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A journal as a writer leaves it once its temporary files are whole.
std::string Journal(const std::vector<std::pair<std::string, std::string>>& renames) {
    std::string bytes = "kalvo-journal 1\n";
    for (const auto& [temporary, target] : renames) bytes += temporary + '\0' + target + '\0';
    return bytes + "end\n";
}

TEST_F(RecordSetsTest, SeveralFilesReplacedAndRemovedTogether) {
    write("lib", "old library");
    write("idx", "old index");
    write("tag", "old tags");
    std::error_code error;
    const platform::FileReplacement files[] = {
        {at("lib"), "new library"}, {at("idx"), "new index"}, {at("tag"), {}, true}, {at("gone"), {}, true}};
    ASSERT_TRUE(platform::replace_files_together(files, error)) << error.message();
    EXPECT_EQ(read("lib"), "new library");
    EXPECT_EQ(read("idx"), "new index");
    EXPECT_EQ(names(), (std::vector<std::string>{"idx", "lib"})) << "no journal or temporary file stays";

    // A write that cannot be made (a folder stands at a target) changes nothing.
    fs::create_directories(at("folder"));
    const platform::FileReplacement failing[] = {{at("lib"), "newer"}, {at("folder"), "x"}};
    EXPECT_FALSE(platform::replace_files_together(failing, error));
    EXPECT_EQ(read("lib"), "new library");
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "idx", "lib"}));
}

TEST_F(RecordSetsTest, TheNextWriteCompletesAnEndedWritersJournalAndClearsItsRemains) {
    const std::string dead = std::to_string(EndedProcess());
    const std::string live = std::to_string(::getpid());
    write("lib", "old library");
    write("idx", "old index");
    write("tag", "old tags");
    // Ended mid-renames: the library is already new, the index's temporary file waits.
    write("lib", "new library");
    write(".kalvo-tmp-" + dead + "-1", "new index");
    write(".kalvo-journal-" + dead + "-2",
          Journal({{at(".kalvo-tmp-" + dead + "-0"), at("lib")}, {at(".kalvo-tmp-" + dead + "-1"), at("idx")},
                   {"", at("tag")}}));
    write(".kalvo-tmp-" + dead + "-7", "a write that never committed");
    write(".kalvo-tmp-" + live + "-9", "this process's own, still writing");
    write(".kalvo-tmp-" + dead + "-d3/a", "work folder file");
    write(".kalvo-tmp-" + dead + "-d3/sub/b", "work folder file");

    std::error_code error;
    ASSERT_TRUE(platform::replace_file_contents(at("other"), "x", error));
    EXPECT_EQ(read("lib"), "new library");
    EXPECT_EQ(read("idx"), "new index");
    EXPECT_EQ(names(), (std::vector<std::string>{".kalvo-tmp-" + live + "-9", "idx", "lib", "other"}));
}

TEST_F(RecordSetsTest, ATidyWaitsForAWriterStillRenaming) {
    write("target", "old");
    write(".kalvo-tmp-1-0", "new");  // the writer's temporary file
    write(".kalvo-journal-1-1", Journal({{at(".kalvo-tmp-1-0"), at("target")}}));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t writer = ::fork();
    if (writer == 0) {
        int fd = ::open(at(".kalvo-journal-1-1").c_str(), O_RDWR);
        ::flock(fd, LOCK_EX);
        ::write(ready[1], "r", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::rename(at(".kalvo-tmp-1-0").c_str(), at("target").c_str());
        ::unlink(at(".kalvo-journal-1-1").c_str());
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const auto start = std::chrono::steady_clock::now();
    platform::tidy_folder(root);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(read("target"), "new");
    EXPECT_EQ(names(), std::vector<std::string>{"target"});
    ::waitpid(writer, nullptr, 0);
}

TEST_F(RecordSetsTest, FilesMovedIntoPlaceTogether) {
    write("work/a", "A");
    write("work/sub/b", "B");
    write("place/a", "old A");
    fs::create_directories(at("place/sub"));
    std::error_code error;
    const platform::FileMove moves[] = {{at("work/a"), at("place/a")}, {at("work/sub/b"), at("place/sub/b")}};
    ASSERT_TRUE(platform::move_files_together(moves, error)) << error.message();
    EXPECT_EQ(read("place/a"), "A");
    EXPECT_EQ(read("place/sub/b"), "B");
    EXPECT_FALSE(fs::exists(at("work/a")));

    const std::string folder = platform::make_work_folder(root, error);
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(platform::is_work_file_name(fs::path(folder).filename().string()));
    platform::tidy_folder(root);
    EXPECT_TRUE(fs::is_directory(folder)) << "this process still runs";
    write(fs::path(folder).filename().string() + "/x", "x");
    platform::remove_work_folder(folder);
    EXPECT_FALSE(fs::exists(folder));
}

// Whether another process could take the set's lock just now.
bool FreeForAnotherProcess(const std::string& set) {
    const std::string path = platform::record_set_lock_path(set);
    pid_t child = ::fork();
    if (child == 0) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(RecordSetsTest, OneHolderOfASetAtATime) {
    const std::string set = at("note3");
    EXPECT_EQ(platform::record_set_lock_path(set), platform::record_set_lock_path(at("NOTE3")));
    EXPECT_NE(platform::record_set_lock_path(set), platform::record_set_lock_path(at("note4")));
    EXPECT_EQ(platform::record_set_lock_path(set), platform::record_set_lock_path(root + "/./note3"));
    EXPECT_TRUE(FreeForAnotherProcess(set));
    {
        platform::RecordSetLock lock(set);
        ASSERT_TRUE(lock.held());
        {
            platform::RecordSetLock again(set);  // the same process does not wait on itself
            EXPECT_TRUE(again.held());
        }
        EXPECT_FALSE(FreeForAnotherProcess(set)) << "the inner hold's end keeps the outer one";
        EXPECT_TRUE(FreeForAnotherProcess(at("note4")));
    }
    EXPECT_TRUE(FreeForAnotherProcess(set));
}

}  // namespace
