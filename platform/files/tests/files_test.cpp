/*
 * Checks the platform file functions against real files, in a fresh folder that the fixture makes
 * before each test and deletes after it. A test typically lays out files with std::filesystem or
 * POSIX calls, makes a platform call, then compares its result, its error code, the bytes on disk
 * and often the folder's listing, so that a leftover temporary file fails the test too. Some tests
 * change state of the whole process, namely the current folder, the file-size limit and a signal's
 * handling, and must put it back because later tests run in the same process.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// gtest builds a new fixture object for each test, so root and the files under it never carry over
// from one test to the next.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::current_path() / "files-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
        // writable buffer; pattern then holds the folder's real path.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // The error_code overload does not throw, so a cleanup that fails does not fail the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string at(const std::string& relative) const { return root + "/" + relative; }
    void write(const std::string& relative, const std::string& contents) {
        // Parent folders are made on the way, so a test can write "real/data.lib" straight away.
        // The stream is a temporary that is flushed and closed at the end of its statement, so the
        // bytes are in the file on return.
        fs::create_directories(fs::path(at(relative)).parent_path());
        std::ofstream(at(relative), std::ios::binary) << contents;
    }
    // A missing file reads as "" just as an empty one does; a test that cares about the difference
    // has to check the listing as well.
    std::string read(const std::string& relative) const {
        std::ifstream in(at(relative), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Names in a folder, so a test sees any temporary file left behind.
    std::vector<std::string> entries(const std::string& relative = "") const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(relative.empty() ? root : at(relative))) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, so the names are sorted bytewise to compare with a
        // literal list: capitals come before small letters.
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t mode_of(const std::string& path) {
        struct stat st;
        // The mask drops the file-type bits and keeps the permission, set-id and sticky bits. A
        // path that cannot be examined gives 0, and a link gives the mode of its target.
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    // Absolute, without a trailing slash. The deleting functions refuse relative paths, so tests
    // hand them paths built by at().
    std::string root;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(FilesTest, ReplaceCreatesAndReplacesKeepingRights) {
    std::error_code error;
    ASSERT_TRUE(platform::replace_file_contents(at("a.txt"), "first", error)) << error.message();
    EXPECT_EQ(read("a.txt"), "first");
    // chmod is not subject to the umask, so the file has exactly 0640 for the next replacement to
    // keep.
    ASSERT_EQ(::chmod(at("a.txt").c_str(), 0640), 0);

    // A reader holding the old file keeps reading the old bytes: nothing is deleted
    // or truncated in place.
    int old_fd = ::open(at("a.txt").c_str(), O_RDONLY);
    ASSERT_GE(old_fd, 0);
    // The explicit length 7 keeps the NUL inside the contents; built from the literal alone, the
    // string would end after "se".
    ASSERT_TRUE(platform::replace_file_contents(at("a.txt"), std::string("se\0cond", 7), error));
    EXPECT_EQ(read("a.txt"), std::string("se\0cond", 7));
    EXPECT_EQ(mode_of(at("a.txt")), 0640u);
    char buffer[16] = {};
    // The open descriptor still refers to the old file, so it yields the 5 bytes of "first", not
    // the 7 new ones. The zeroed buffer ends them with a NUL for the string comparison.
    EXPECT_EQ(::read(old_fd, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "first");
    ::close(old_fd);

    ASSERT_TRUE(platform::replace_file_contents(at("a.txt"), "", error));
    EXPECT_EQ(read("a.txt"), "");
    // Replacing with nothing leaves an empty file rather than removing it. This listing proves it,
    // since read() also gives "" for a missing file.
    EXPECT_EQ(entries(), Names{"a.txt"});
}

TEST_F(FilesTest, ReplaceThroughALinkKeepsTheLink) {
    write("real/data.lib", "old");
    fs::create_symlink(at("real/data.lib"), at("data.lib"));
    std::error_code error;
    ASSERT_TRUE(platform::replace_file_contents(at("data.lib"), "new", error));
    // Renaming a new file onto the link's own name would turn the link into a regular file, so the
    // replacement has to land on the file the link leads to.
    EXPECT_TRUE(fs::is_symlink(at("data.lib")));
    EXPECT_EQ(read("real/data.lib"), "new");
    EXPECT_EQ(entries("real"), Names{"data.lib"});
}

TEST_F(FilesTest, ReplaceFailuresLeaveNoTrace) {
    std::error_code error;
    EXPECT_FALSE(platform::replace_file_contents(at("missing/a.txt"), "x", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);

    fs::create_directory(at("folder"));
    EXPECT_FALSE(platform::replace_file_contents(at("folder"), "x", error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_TRUE(fs::is_directory(at("folder")));

    EXPECT_FALSE(platform::replace_file_contents("", "x", error));
    EXPECT_EQ(error, std::errc::invalid_argument);
    // Neither the "missing" folder nor a temporary file may have appeared during the three
    // refusals.
    EXPECT_EQ(entries(), Names{"folder"});
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
    // A file-size limit makes the write fail half way, as a full disk would.
    write("book.lib", "old contents");
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write fails with EFBIG instead, which is the file_too_large expected
    // below.
    auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Just the soft limit goes down: an unprivileged process can raise it again up to the hard
    // limit, but could not raise a lowered hard limit.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::error_code error;
    // With a limit of 1024, the first 1024 of these 4096 bytes can be stored before a write is
    // refused, so a short write must not pass for success. The result is kept and checked after
    // the limit and handler are restored, so a failed check cannot leave them changed.
    bool ok = platform::replace_file_contents(at("book.lib"), std::string(4096, 'n'), error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(read("book.lib"), "old contents");
    EXPECT_EQ(entries(), Names{"book.lib"});
}

TEST_F(FilesTest, StreamingWriterCommitsOrLeavesTheTargetAlone) {
    write("t.tag", "old");
    {
        platform::AtomicFileWriter writer(at("t.tag"));
        ASSERT_TRUE(writer.is_open());
        EXPECT_TRUE(writer.write("new "));
        EXPECT_TRUE(writer.write("bytes"));
        EXPECT_EQ(read("t.tag"), "old");  // nothing visible before the commit
        EXPECT_EQ(entries().size(), 2u);  // the target and the temporary beside it
        EXPECT_TRUE(writer.commit());
        EXPECT_FALSE(writer.write("more"));  // closed after the commit
        EXPECT_FALSE(writer.commit());
    }
    EXPECT_EQ(read("t.tag"), "new bytes");
    {
        platform::AtomicFileWriter writer(at("t.tag"));
        // The block's end destroys the writer uncommitted, which must drop the temporary file and
        // leave "new bytes" in place.
        writer.write("abandoned");
    }  // no commit
    EXPECT_EQ(read("t.tag"), "new bytes");
    {
        platform::AtomicFileWriter writer(at("new.tag"));
        writer.write("x");
        writer.discard();
        EXPECT_FALSE(writer.commit());
    }
    // new.tag never comes into being, and the temporary files of the abandoned and the discarded
    // writer are both gone.
    EXPECT_EQ(entries(), Names{"t.tag"});

    platform::AtomicFileWriter nowhere(at("missing/x"));
    EXPECT_FALSE(nowhere.is_open());
    EXPECT_FALSE(nowhere.write("x"));
    EXPECT_FALSE(nowhere.commit());
    // The cause of the failed opening is still reported after the refused write and commit; those
    // calls do not replace it.
    EXPECT_EQ(nowhere.error(), std::errc::no_such_file_or_directory);
}

TEST_F(FilesTest, StreamingWriterCanSeekBackThroughItsStream) {
    write("w.wav", "old");
    {
        platform::AtomicFileWriter writer(at("w.wav"));
        std::FILE* stream = writer.stream();
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(writer.stream(), stream);
        // Writing through the writer and through its stream must share one position: "head" then "
        // body" gives "head body", and "HEAD" written at offset 0 covers the first 4 bytes to give
        // "HEAD body".
        EXPECT_TRUE(writer.write("head"));
        EXPECT_EQ(std::fputs(" body", stream), 1);
        ASSERT_EQ(std::fseek(stream, 0, SEEK_SET), 0);
        EXPECT_EQ(std::fputs("HEAD", stream), 1);  // patched after the body
        EXPECT_EQ(read("w.wav"), "old");
        // The test never flushes the stream, so the commit itself has to bring the buffered bytes
        // into the file.
        EXPECT_TRUE(writer.commit());
    }
    EXPECT_EQ(read("w.wav"), "HEAD body");
    {
        platform::AtomicFileWriter writer(at("w.wav"));
        // The stream belongs to the writer: the test does not close it, and what was put into it
        // is dropped with the uncommitted writer.
        std::fputs("abandoned", writer.stream());
    }
    EXPECT_EQ(read("w.wav"), "HEAD body");
    EXPECT_EQ(entries(), Names{"w.wav"});
    platform::AtomicFileWriter nowhere(at("missing/x"));
    EXPECT_EQ(nowhere.stream(), nullptr);
}

TEST_F(FilesTest, ReadWholeFile) {
    std::string contents;
    std::error_code error;
    write("a.bin", std::string(200000, 'q'));
    ASSERT_TRUE(platform::read_file_contents(at("a.bin"), contents, error));
    EXPECT_EQ(contents.size(), 200000u);
    EXPECT_FALSE(platform::read_file_contents(at("none"), contents, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    // contents held 200000 bytes before the failed read, so this shows that a failure clears the
    // output instead of leaving the earlier file's bytes.
    EXPECT_TRUE(contents.empty());
}

TEST_F(FilesTest, ChangeFolderIsChecked) {
    std::error_code error;
    // The current folder belongs to the whole process. The test returns to this one at its end,
    // because TearDown deletes the folder it moved into and the next SetUp builds its path from
    // the current folder.
    const std::string before = platform::current_folder(error);
    ASSERT_FALSE(before.empty());
    write("file", "x");
    EXPECT_FALSE(platform::change_folder(at("missing"), error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(platform::change_folder(at("file"), error));
    EXPECT_EQ(error, std::errc::not_a_directory);
    EXPECT_FALSE(platform::change_folder("", error));
    EXPECT_EQ(platform::current_folder(error), before);

    fs::create_directory(at("learner.KVR"));
    ASSERT_TRUE(platform::change_folder(at("learner.KVR"), error));
    EXPECT_EQ(platform::current_folder(error), at("learner.KVR"));
    ASSERT_TRUE(platform::change_folder(before, error));
}

TEST_F(FilesTest, DeleteRemovesOneRegularFileOnly) {
    write("a.txt", "x");
    write("keep/inner.txt", "x");
    write("target.txt", "x");
    fs::create_directory_symlink(at("keep"), at("folder-link"));
    fs::create_symlink(at("target.txt"), at("file-link"));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);

    // The cases run in order on the same files. error is compared for refusals alone, so the
    // successful cases leave it at zero.
    struct Case {
        std::string path;
        bool ok;
        std::errc error;
    } cases[] = {
        {"a.txt", false, std::errc::invalid_argument},  // relative
        {at("keep"), false, std::errc::is_a_directory},
        {at("keep/"), false, std::errc::is_a_directory},
        {at("folder-link"), false, std::errc::is_a_directory},
        {at("fifo"), false, std::errc::operation_not_permitted},
        {at("missing.txt"), false, std::errc::no_such_file_or_directory},
        {at("a.txt"), true, {}},
        {at("file-link"), true, {}},  // the link goes, its file stays
    };
    for (const Case& c : cases) {
        std::error_code error;
        EXPECT_EQ(platform::delete_regular_file(c.path, error), c.ok) << c.path;
        if (!c.ok) {
            EXPECT_EQ(error, c.error) << c.path;
        }
    }
    // The refused entries are still there, and target.txt outlives file-link, so the deletion
    // removed the link and did not follow it.
    EXPECT_EQ(entries(), (Names{"fifo", "folder-link", "keep", "target.txt"}));
    EXPECT_EQ(entries("keep"), Names{"inner.txt"});
}

TEST_F(FilesTest, CopyGoesThroughTheAtomicReplace) {
    std::error_code error;
    write("src.lib", std::string(100000, 's'));
    write("dst.lib", "old");
    // Opening a 0444 file for writing is refused to an ordinary user, while renaming a new file
    // over it needs write permission on the folder only.
    ASSERT_EQ(::chmod(at("dst.lib").c_str(), 0444), 0);  // a read-only copy is replaced too
    ASSERT_TRUE(platform::copy_file(at("src.lib"), at("dst.lib"), error)) << error.message();
    EXPECT_EQ(read("dst.lib"), std::string(100000, 's'));
    // An existing target keeps its own mode; the source's mode is not carried over to it.
    EXPECT_EQ(mode_of(at("dst.lib")), 0444u);
    ASSERT_TRUE(platform::copy_file(at("src.lib"), at("fresh.lib"), error));
    EXPECT_EQ(read("fresh.lib"), read("src.lib"));

    EXPECT_FALSE(platform::copy_file(at("none.lib"), at("dst.lib"), error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    fs::create_directory(at("dir"));
    EXPECT_FALSE(platform::copy_file(at("dir"), at("dst2.lib"), error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_FALSE(platform::copy_file(at("src.lib"), at("missing/x.lib"), error));
    // The failed copies left neither dst2.lib nor a temporary file behind.
    EXPECT_EQ(entries(), (Names{"dir", "dst.lib", "fresh.lib", "src.lib"}));
}

TEST_F(FilesTest, RenameRefusesAnExistingTarget) {
    std::error_code error;
    write("a.txt", "a");
    write("b.txt", "b");
    // A plain POSIX rename would silently replace b.txt, so the refusal and the unchanged bytes of
    // both files are checked.
    EXPECT_FALSE(platform::rename_no_replace(at("a.txt"), at("b.txt"), error));
    EXPECT_EQ(error, std::errc::file_exists);
    EXPECT_EQ(read("a.txt"), "a");
    EXPECT_EQ(read("b.txt"), "b");

    ASSERT_TRUE(platform::rename_no_replace(at("a.txt"), at("c.txt"), error));
    EXPECT_EQ(read("c.txt"), "a");
    EXPECT_FALSE(fs::exists(at("a.txt")));

    fs::create_directory(at("dir"));
    ASSERT_TRUE(platform::rename_no_replace(at("c.txt"), at("dir/c.txt"), error));  // a move
    ASSERT_TRUE(platform::rename_no_replace(at("dir"), at("dir2"), error));         // folders too
    EXPECT_EQ(read("dir2/c.txt"), "a");

    EXPECT_FALSE(platform::rename_no_replace(at("none"), at("x"), error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST_F(FilesTest, QueriesMatchWithoutRegardToCase) {
    write("kalvo7/BdcLib/CET4.lib", "x");
    write("kalvo7/\xE5\xBC\xA0\xE4\xB8\x89.KVR/note1.lib", "x");  // 张三.KVR
    const std::string learner = at("kalvo7/\xE5\xBC\xA0\xE4\xB8\x89.KVR");
    // The backslashes act as separators and ".." climbs from the learner folder to kalvo7, where
    // "bdclib" and "cet4.LIB" match BdcLib and CET4.lib on a file system that itself tells case
    // apart.
    EXPECT_TRUE(platform::file_exists("..\\bdclib\\cet4.LIB", learner));
    EXPECT_TRUE(platform::is_regular_file("..\\bdclib\\cet4.LIB", learner));
    EXPECT_FALSE(platform::is_folder("..\\bdclib\\cet4.LIB", learner));
    EXPECT_TRUE(platform::is_folder("..\\BDCLIB\\", learner));
    // These four GBK bytes must find the folder that is stored on disk under six UTF-8 bytes, with
    // the extension's case differing as well.
    EXPECT_TRUE(platform::is_folder("..\\\xD5\xC5\xC8\xFD.kvr", learner));  // the GBK name
    EXPECT_TRUE(platform::is_regular_file("NOTE1.LIB", learner));
    EXPECT_FALSE(platform::file_exists("note2.lib", learner));
    EXPECT_TRUE(platform::file_exists(root + "/KALVO7/bdclib"));  // a POSIX path, no base
    EXPECT_FALSE(platform::file_exists(""));
}

TEST_F(FilesTest, EmptyFoldersListsAndTimes) {
    std::error_code error;
    write("full/a.txt", "x");
    write("full/B.txt", "x");
    fs::create_directory(at("empty"));
    fs::create_directory_symlink(at("empty"), at("link"));
    std::vector<std::string> names;
    ASSERT_TRUE(platform::list_folder(at("full"), names, error));
    // The list is compared without sorting it here, so list_folder itself has to return bytewise
    // order: 'B' (66) before 'a' (97).
    EXPECT_EQ(names, (Names{"B.txt", "a.txt"}));
    EXPECT_FALSE(platform::list_folder(at("none"), names, error));
    EXPECT_TRUE(names.empty());

    EXPECT_FALSE(platform::delete_empty_folder("empty", error));
    EXPECT_EQ(error, std::errc::invalid_argument);
    EXPECT_FALSE(platform::delete_empty_folder(at("full"), error));  // never recursive
    EXPECT_EQ(error, std::errc::directory_not_empty);
    // The link leads to an empty folder, yet it is refused: the entry itself has to be a folder,
    // not a link to one.
    EXPECT_FALSE(platform::delete_empty_folder(at("link"), error));
    EXPECT_EQ(error, std::errc::not_a_directory);
    EXPECT_FALSE(platform::delete_empty_folder(at("full/a.txt"), error));
    EXPECT_TRUE(platform::delete_empty_folder(at("empty/"), error));
    EXPECT_FALSE(fs::exists(at("empty")));
    EXPECT_EQ(entries("full").size(), 2u);

    // The first entry is the access time, the second the modification time. They differ in their
    // nanoseconds, so mixing them up would show: 1000000000 s and 123456789 ns make
    // 1000000000123456789.
    const timespec old_times[2] = {{1000000000, 5}, {1000000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, at("full/a.txt").c_str(), old_times, 0), 0);
    std::int64_t a = 0, b = 0;
    ASSERT_TRUE(platform::modification_time(at("full/a.txt"), a, error));
    EXPECT_EQ(a, 1000000000123456789);
    ASSERT_TRUE(platform::copy_file_times(at("full/a.txt"), at("full/B.txt"), error));
    ASSERT_TRUE(platform::modification_time(at("full/B.txt"), b, error));
    EXPECT_EQ(a, b);
    EXPECT_FALSE(platform::copy_file_times(at("full/a.txt"), at("none"), error));
    EXPECT_FALSE(platform::modification_time(at("none"), a, error));
}

TEST_F(FilesTest, RenameBetweenFileSystemsMovesTheFile) {
    struct stat here, shm;
    // Two different device numbers are needed, because a rename within one file system would not
    // reach the case tested here.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(root.c_str(), &here) != 0 || shm.st_dev == here.st_dev ||
        ::access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    // This path lies outside root, so TearDown does not clear it and the test unlinks it at the
    // end. The process id keeps test runs going on at the same time apart.
    const std::string away = "/dev/shm/kalvo-files-test-" + std::to_string(::getpid());
    write("m.wav", "RIFF");
    ASSERT_EQ(::chmod(at("m.wav").c_str(), 0600), 0);
    std::error_code error;
    // The rename system call cannot cross file systems, so the file's bytes and its 0600 mode have
    // to be carried over and the source removed.
    ASSERT_TRUE(platform::rename_no_replace(at("m.wav"), away, error)) << error.message();
    EXPECT_FALSE(fs::exists(at("m.wav")));
    EXPECT_EQ(mode_of(away), 0600u);
    write("m.wav", "again");
    EXPECT_FALSE(platform::rename_no_replace(at("m.wav"), away, error));  // the target exists now
    EXPECT_EQ(error, std::errc::file_exists);
    std::string moved;
    ASSERT_TRUE(platform::read_file_contents(away, moved, error));
    // "RIFF" rather than "again" shows that the refusal to replace holds between file systems too.
    EXPECT_EQ(moved, "RIFF");
    ::unlink(away.c_str());
}
