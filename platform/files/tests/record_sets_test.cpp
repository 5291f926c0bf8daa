// Record sets: several files replaced or moved as one, the journal an ended
// writer leaves completed by the next write into its folder, temporary files and
// work folders of ended processes removed, and the record-set lock.
#include "platform/files/record_sets.h"

#include <dlfcn.h>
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
// What the next renames do, one letter each: 'p' passes, 'f' fails with EIO;
// past the end every rename passes.
std::string g_renames;
}  // namespace

extern "C" __attribute__((visibility("default"))) int rename(const char* from, const char* to) {
    if (!g_renames.empty()) {
        const char next = g_renames.front();
        g_renames.erase(0, 1);
        if (next == 'f') {
            errno = EIO;
            return -1;
        }
    }
    using Rename = int (*)(const char*, const char*);
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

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

// A set across two folders (a book's index in one, its tags in another), its
// writer ended after the journal: the tidy of either folder completes it, and
// the other folder's tidy never removes a temporary file the journal needs.
TEST_F(RecordSetsTest, AJournalProtectsItsTemporariesInEveryFolder) {
    const std::string dead = std::to_string(EndedProcess());
    struct Case {
        const char* what;
        bool journal_written;
        std::string first_tidied;
        std::string index_after, tags_after;
    } cases[] = {
        {"tags' folder tidied first", true, "learner", "new index", "new tags"},
        {"journal's folder tidied first", true, "books", "new index", "new tags"},
        {"ended before its journal", false, "learner", "old index", "old tags"},
    };
    for (const Case& c : cases) {
        fs::remove_all(at("books"));
        fs::remove_all(at("learner"));
        write("books/zjmine", "old index");
        write("learner/zjmine.tag", "old tags");
        write("books/.kalvo-tmp-" + dead + "-0", "new index");
        write("learner/.kalvo-tmp-" + dead + "-1", "new tags");
        const std::string journal = at("books/.kalvo-journal-" + dead + "-2");
        write("learner/.kalvo-guard-" + dead + "-2", journal);
        if (c.journal_written)
            write("books/.kalvo-journal-" + dead + "-2",
                  Journal({{at("books/.kalvo-tmp-" + dead + "-0"), at("books/zjmine")},
                           {at("learner/.kalvo-tmp-" + dead + "-1"), at("learner/zjmine.tag")}}));
        platform::tidy_folder(at(c.first_tidied));
        platform::tidy_folder(at("learner"));
        platform::tidy_folder(at("books"));
        EXPECT_EQ(read("books/zjmine"), c.index_after) << c.what;
        EXPECT_EQ(read("learner/zjmine.tag"), c.tags_after) << c.what;
        for (const char* folder : {"books", "learner"}) {
            std::vector<std::string> left;
            std::error_code error;
            platform::list_folder(at(folder), left, error);
            EXPECT_EQ(left.size(), 1u) << c.what << ": " << folder << " keeps only its record";
        }
    }

    // A real write across the two folders leaves nothing behind.
    std::error_code error;
    const platform::FileReplacement files[] = {{at("books/zjmine"), "newer index"}, {at("learner/zjmine.tag"), "newer tags"}};
    ASSERT_TRUE(platform::replace_files_together(files, error)) << error.message();
    EXPECT_EQ(read("learner/zjmine.tag"), "newer tags");
    EXPECT_EQ(fs::directory_iterator(at("learner"))->path().filename(), "zjmine.tag");
}

// A journal found in a folder acts only on paths of that folder and of folders
// holding its guard: one planted to reach elsewhere changes nothing there.
TEST_F(RecordSetsTest, AJournalNeverReachesOutsideItsFolders) {
    write("outside/keep", "kept");
    write("outside/victim", "victim");
    write("records/.kalvo-tmp-1-0", "planted");
    write("records/.kalvo-journal-1-1",
          Journal({{at("records/.kalvo-tmp-1-0"), at("outside/keep")}, {"", at("outside/victim")}}));
    // A guard that names a journal of another name is no guard.
    write("records/.kalvo-guard-1-5", at("outside/.kalvo-journal-1-1"));
    write("outside/.kalvo-journal-1-1", Journal({{"", at("records/x")}}));
    write("records/x", "x");
    platform::tidy_folder(at("records"));
    EXPECT_EQ(read("outside/keep"), "kept");
    EXPECT_EQ(read("outside/victim"), "victim");
    EXPECT_EQ(read("records/x"), "x");
    EXPECT_FALSE(fs::exists(at("records/.kalvo-journal-1-1"))) << "a journal that is not ours goes undone";
}

// A rename refused once is tried again; refused again, the change stays in its
// journal (the work folder it moves from kept), and the next tidy completes it.
TEST_F(RecordSetsTest, ARefusedRenameIsCompletedFromTheJournal) {
    write("a", "old a");
    write("b", "old b");
    std::error_code error;
    const platform::FileReplacement files[] = {{at("a"), "new a"}, {at("b"), "new b"}};
    g_renames = "pf";  // the journal's own rename passes, the first under it fails once
    ASSERT_TRUE(platform::replace_files_together(files, error)) << error.message();
    EXPECT_EQ(read("a") + read("b"), "new anew b");

    const std::string work = platform::make_work_folder(root, error);
    write(fs::path(work).filename().string() + "/a", "moved a");
    write(fs::path(work).filename().string() + "/b", "moved b");
    const platform::FileMove moves[] = {{work + "/a", at("a")}, {work + "/b", at("b")}};
    g_renames = "pfpff";  // the first move fails once, the second twice
    EXPECT_FALSE(platform::move_files_together(moves, error));
    EXPECT_EQ(read("a"), "moved a");
    g_renames = "ff";  // still refused when the work folder is to go
    platform::remove_work_folder(work);
    EXPECT_TRUE(fs::exists(work + "/b")) << "the journal still needs it";
    EXPECT_EQ(read("b"), "new b");
    platform::tidy_folder(root);
    EXPECT_EQ(read("a") + read("b"), "moved amoved b");
    platform::remove_work_folder(work);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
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

// Writers of one installation meet at one lock whatever their runtime folder:
// the lock lies in the hidden lock folder above the set's folder.
TEST_F(RecordSetsTest, TheLockIsFoundFromTheSetAlone) {
    const std::string set = at("ann.KVR/note3");
    fs::create_directories(at("ann.KVR"));
    const std::string path = platform::record_set_lock_path(set);
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(at(".kalvo-locks")));
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string kept = runtime ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platform::record_set_lock_path(set), path);
    ::setenv("XDG_RUNTIME_DIR", at("elsewhere").c_str(), 1);
    EXPECT_EQ(platform::record_set_lock_path(set), path);
    if (runtime) ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
}

}  // namespace
