// Folder searches, copies, deletes and renames.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "common/files/file_ops.h"
#include "common/files/folder_search.h"
#include "common/files/tests/scratch_folder.h"
#include "platform/folders/folders.h"

namespace b = brambix;
namespace fs = std::filesystem;

namespace {

// Collects the matches by calling FindFile on one record until the result is no longer positive.
// The names are sorted because a folder is read in no fixed order; the sort is by bytes, so "Sub"
// comes before "cet6.lib".
std::vector<std::string> search(const std::string& pattern) {
    b::FindFileObj record;
    record.pattern = pattern;
    record.started = 0;
    std::vector<std::string> names;
    std::string name;
    while (b::FindFile(record, name) > 0) names.push_back(name);
    EXPECT_EQ(record.handle, nullptr);  // closed as soon as it ran out
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;

// Lays out a small folder tree with names in mixed case. The tests mostly ask for them in another
// case and with backslashes, so they check the path resolution along with the operation itself.
class Folders : public ScratchFolder {
protected:
    void SetUp() override {
        // The base class must go first: it makes the scratch folder current, and the relative
        // paths below are created inside it.
        ScratchFolder::SetUp();
        write("BdcLib/CET4.LIB", "four");
        write("BdcLib/cet6.lib", "six");
        write("BdcLib/readme", "r");
        fs::create_directory("BdcLib/Sub");
        write("BdcLib/Sub/inner.lib", "inner");
    }
};

TEST_F(Folders, FindFileMatchesLikeAWindowsSearch) {
    EXPECT_EQ(search("bdclib\\*.lib"), (Names{"CET4.LIB", "cet6.lib"}));
    // As on Windows, "*.*" also matches names without a dot, such as "readme", while "*." on the
    // next line matches only names without an extension.
    EXPECT_EQ(search("BDCLIB\\*.*"), (Names{".", "..", "CET4.LIB", "Sub", "cet6.lib", "readme"}));
    EXPECT_EQ(search("bdclib\\*."), (Names{"Sub", "readme"}));
    EXPECT_EQ(search("bdclib\\cet?.LIB"), (Names{"CET4.LIB", "cet6.lib"}));
    EXPECT_EQ(search("bdclib\\cet4.lib"), (Names{"CET4.LIB"}));
    EXPECT_EQ(search("bdclib\\*.wav"), Names{});
    EXPECT_EQ(search("missing\\*.*"), Names{});
    // From inside the folder, a pattern without a folder part searches the current folder, and
    // ".." climbs out before "bdclib" is looked up again. TearDown restores the current folder.
    fs::current_path("BdcLib");
    EXPECT_EQ(search("*.lib"), (Names{"CET4.LIB", "cet6.lib"}));
    EXPECT_EQ(search("..\\bdclib\\sub\\*.lib"), (Names{"inner.lib"}));
}

TEST_F(Folders, FindFileFlagHandleAndData) {
    b::FindFileObj record;
    record.pattern = "bdclib\\cet4.*";
    std::string name;
    // A hit returns the length of the name, 8 for "CET4.LIB", and the name comes back as it is
    // spelled on disk.
    EXPECT_EQ(b::FindFile(record, name), 8);
    EXPECT_EQ(record.started, 1);
    EXPECT_EQ(record.data.name, "CET4.LIB");
    EXPECT_EQ(record.data.size, 4u);
    EXPECT_FALSE(record.data.is_folder);
    // The single match is used up, so the second call gives 0, the same result as a search without
    // a match.
    EXPECT_EQ(b::FindFile(record, name), 0);
    b::MyFindClose(record);  // after the end: harmless

    b::FindFileObj none;
    none.pattern = "bdclib\\*.wav";
    EXPECT_EQ(b::FindFile(none, name), 0);
    // A search that finds nothing leaves the flag at 0, unlike the one above, which set it to 1 at
    // its first hit.
    EXPECT_EQ(none.started, 0);

    b::FindFileObj partial;  // given up half-way: closed by MyFindClose or the record's end
    partial.pattern = "bdclib\\*.*";
    EXPECT_GT(b::FindFile(partial, name), 0);
    // The handle stays open while the search is under way, so a caller that stops early has to
    // give it back.
    EXPECT_NE(partial.handle, nullptr);
    b::MyFindClose(partial);
    EXPECT_EQ(partial.handle, nullptr);
}

TEST_F(Folders, FileExistsWithAndWithoutWildcards) {
    EXPECT_EQ(b::vcIfFileExist("bdclib\\cet4.lib", 0), 1);
    // A folder counts as existing too, not only a regular file.
    EXPECT_EQ(b::vcIfFileExist("bdclib\\sub", 0), 1);
    EXPECT_EQ(b::vcIfFileExist("bdclib\\cet*.lib", 0), 0);  // taken as it is
    EXPECT_EQ(b::vcIfFileExist("bdclib\\cet*.lib", 1), 1);
    EXPECT_EQ(b::vcIfFileExist("bdclib\\*.wav", 1), 0);
    EXPECT_EQ(b::vcIfFileExist("", 1), 0);
}

TEST_F(Folders, CopiesOverwriteAndClearReadOnly) {
    write("dest/CET4.LIB", "old");
    // It is the source that is made read-only here, and the check of its permissions below shows
    // that the copy gives the owner write access to the source itself.
    fs::permissions("BdcLib/CET4.LIB", fs::perms::owner_read);
    EXPECT_NE(b::vcCopyFile("bdclib\\cet4.lib", "dest\\cet4.lib"), 0);
    EXPECT_EQ(read("dest/CET4.LIB"), "four");
    EXPECT_TRUE((fs::status("BdcLib/CET4.LIB").permissions() & fs::perms::owner_write) != fs::perms::none);
    // vcCopyFile reports failure as 0 and success as any other value, unlike the group copies
    // below, where 1 is success, -1 means nothing to copy and 0 a failed copy.
    EXPECT_EQ(b::vcCopyFile("bdclib\\missing", "dest\\x"), 0);

    // The target is a prefix put straight before each matched name: "dest\\copy-" and "CET4.LIB"
    // give dest/copy-CET4.LIB. A target folder therefore needs its closing backslash.
    EXPECT_EQ(b::vcCopyGroupFile("dest\\copy-", "bdclib\\*.lib"), 1);
    EXPECT_EQ(read("dest/copy-CET4.LIB"), "four");
    EXPECT_EQ(read("dest/copy-cet6.lib"), "six");
    EXPECT_EQ(b::vcCopyGroupFile("dest\\", "bdclib\\*.wav"), -1);
    EXPECT_EQ(b::vcCopyGroupFile("missing\\", "bdclib\\*.lib"), 0);
    // A link among the matches may lead anywhere: it is left out.
    fs::create_symlink(fs::absolute("BdcLib/CET4.LIB"), "BdcLib/linked.lib");
    fs::create_directory("linked");
    // The result is still 1 although one match was passed over, so a skipped link does not count
    // as a failure.
    EXPECT_EQ(b::vcCopyGroupFile("linked\\", "bdclib\\*.lib"), 1);
    EXPECT_TRUE(fs::exists("linked/cet6.lib"));
    EXPECT_FALSE(fs::exists("linked/linked.lib"));
    fs::remove("BdcLib/linked.lib");

    fs::create_directory("all");
    EXPECT_EQ(b::vcCopyAllFile("all\\", "bdclib\\"), 1);
    EXPECT_EQ(read("all/readme"), "r");
    EXPECT_FALSE(fs::exists("all/Sub"));  // files only, no recursion
    EXPECT_EQ(b::vcCopyAllFile("all\\", "missing\\"), -1);
}

TEST_F(Folders, AppendCreatesOrExtends) {
    EXPECT_EQ(b::vcAppendFile("bdclib\\cet4.lib", "joined.txt"), 0);
    // The other spelling must find the file made by the first call; a case-sensitive open would
    // create a second file and leave "four" alone in the first.
    EXPECT_EQ(b::vcAppendFile("bdclib\\cet6.lib", "JOINED.TXT"), 0);
    EXPECT_EQ(read("joined.txt"), "foursix");
    EXPECT_EQ(b::vcAppendFile("missing", "joined.txt"), -1);
    // A target in a missing folder fails; the folder is not created on the way.
    EXPECT_EQ(b::vcAppendFile("bdclib\\cet4.lib", "missing\\joined.txt"), -1);
}

TEST_F(Folders, SingleDeletesTakeRegularFilesOnly) {
    // The owner's write permission is taken away first, to show that a read-only file is deleted
    // all the same.
    fs::permissions("BdcLib/readme", fs::perms::owner_read);
    EXPECT_EQ(b::vcDeleteFile("bdclib\\README"), 0);
    EXPECT_FALSE(fs::exists("BdcLib/readme"));
    EXPECT_EQ(b::vcDeleteFile("bdclib\\readme"), -1);
    // A folder is refused with -1 and its contents stay, even though its path resolves.
    EXPECT_EQ(b::vcDeleteFile("bdclib\\sub"), -1);
    EXPECT_TRUE(fs::exists("BdcLib/Sub/inner.lib"));
    EXPECT_EQ(b::vcUnlink("bdclib\\cet6.lib"), 0);
    EXPECT_EQ(b::vcUnlink("bdclib\\cet6.lib"), -1);
}

TEST_F(Folders, DeleteWinPathFileWorksInTheWindowsFolderOnly) {
    std::error_code error;
    std::string windows = platform::ensure_windows_folder(error);
    ASSERT_FALSE(windows.empty());
    write(fs::path(windows) / "kalvo4.ini", "x");
    EXPECT_EQ(b::vcDeleteWinPathFile("KALVO4.INI"), 0);
    EXPECT_FALSE(fs::exists(fs::path(windows) / "kalvo4.ini"));
    EXPECT_EQ(b::vcDeleteWinPathFile("kalvo4.ini"), -1);
    // The file really exists beside the windows folder, so the -1 below comes from refusing to
    // leave that folder and not from a missing file.
    write(fs::path(windows).parent_path() / "outside.txt", "x");
    EXPECT_EQ(b::vcDeleteWinPathFile("..\\outside.txt"), -1);
    EXPECT_EQ(b::vcDeleteWinPathFile(".."), -1);
    EXPECT_TRUE(fs::exists(fs::path(windows).parent_path() / "outside.txt"));
}

TEST_F(Folders, DeleteAllFileEmptiesAndRemovesAFlatFolder) {
    write("tmpfile/a.txt", "a");
    write("tmpfile/b.wav", "b");
    // One read-only file among the others must not keep the folder from being emptied and removed.
    fs::permissions("tmpfile/a.txt", fs::perms::owner_read);
    EXPECT_EQ(b::vcDeleteAllFile("TMPFILE\\"), 1);
    EXPECT_FALSE(fs::exists("tmpfile"));
}

TEST_F(Folders, DeleteAllFileNeverRecurses) {
    // Three results are told apart: 1 when the folder is gone, 0 when files were deleted but the
    // folder had to stay, and -1 when nothing was done.
    EXPECT_EQ(b::vcDeleteAllFile("bdclib\\"), 0);  // the sub-folder keeps the folder
    EXPECT_FALSE(fs::exists("BdcLib/CET4.LIB"));
    EXPECT_TRUE(fs::exists("BdcLib/Sub/inner.lib"));
}

TEST_F(Folders, DeleteAllFileRefusesWhatItMustNotTouch) {
    EXPECT_EQ(b::vcDeleteAllFile("missing\\"), -1);
    // These name nothing, the root in both spellings, a bare drive, or a climb so long that it
    // ends at the root, since ".." at the root stays there.
    for (const char* refused : {"", "\\", "/", "C:\\", "c:", "..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(b::vcDeleteAllFile(refused), -1);
        EXPECT_EQ(b::vcBatDeleteFile(std::string(refused) + "*.*"), -1);
    }
    // The link has a harmless name inside the scratch folder but leads to the root, so a check of
    // the path's text alone would let it through.
    fs::create_symlink("/", "to-root");
    EXPECT_EQ(b::vcDeleteAllFile("to-root\\"), -1);
    EXPECT_EQ(b::vcBatDeleteFile("to-root\\*.*"), -1);
    EXPECT_EQ(b::vcBatDeleteFile("*.*"), -1);  // no folder part
    EXPECT_TRUE(fs::exists("BdcLib/CET4.LIB"));
}

TEST_F(Folders, BatDeleteFileDeletesTheMatchesOnly) {
    write("tmpfile/tmpA.txt", "a");
    write("tmpfile/tmpB.lst", "b");
    write("tmpfile/keep.txt", "k");
    // The folder's name fits the pattern as well, yet it is left in place and the call still
    // reports 1.
    fs::create_directory("tmpfile/tmpDir");
    EXPECT_EQ(b::vcBatDeleteFile("tmpfile\\tmp*.*"), 1);
    EXPECT_FALSE(fs::exists("tmpfile/tmpA.txt"));
    EXPECT_FALSE(fs::exists("tmpfile/tmpB.lst"));
    EXPECT_TRUE(fs::exists("tmpfile/keep.txt"));
    EXPECT_TRUE(fs::exists("tmpfile/tmpDir"));
    EXPECT_EQ(b::vcBatDeleteFile("tmpfile\\tmpA.*"), -1);  // nothing matches
}

TEST_F(Folders, RenameRefusesAnExistingTarget) {
    // POSIX rename would silently replace the target, so the refusal has to come before it; both
    // files must keep their contents.
    EXPECT_EQ(b::vcRename("bdclib\\cet6.lib", "bdclib\\cet4.lib"), -1);
    EXPECT_EQ(read("BdcLib/CET4.LIB"), "four");
    EXPECT_EQ(read("BdcLib/cet6.lib"), "six");
    // The target may lie in another folder, which makes the rename a move.
    EXPECT_EQ(b::vcRename("bdclib\\cet6.lib", "bdclib\\sub\\moved.lib"), 0);
    EXPECT_EQ(read("BdcLib/Sub/moved.lib"), "six");
    EXPECT_FALSE(fs::exists("BdcLib/cet6.lib"));
    EXPECT_EQ(b::vcRename("bdclib\\cet6.lib", "x.lib"), -1);
}

TEST_F(Folders, FileTimes) {
    struct stat st {};
    // utimensat takes the access time first and the modification time second, hence 1000000 for
    // st_atim and 2000000 for st_mtim below.
    const timespec times[2] = {{1000000, 0}, {2000000, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, "BdcLib/CET4.LIB", times, 0), 0);
    // cet6.lib still has the time at which SetUp wrote it, so the two differ until the next call
    // copies the times.
    EXPECT_EQ(b::vcIsSameTimeFiles("bdclib\\cet4.lib", "bdclib\\cet6.lib"), 0);
    EXPECT_EQ(b::vcSetSameFileTime("bdclib\\cet4.lib", "bdclib\\cet6.lib"), 0);
    ASSERT_EQ(stat("BdcLib/cet6.lib", &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 2000000);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000);
    EXPECT_EQ(b::vcIsSameTimeFiles("bdclib\\cet4.lib", "bdclib\\cet6.lib"), 1);
    EXPECT_EQ(b::vcIsSameTimeFiles("missing1", "missing2"), 1);  // both count as time 0
    EXPECT_EQ(b::vcIsSameTimeFiles("missing1", "bdclib\\cet4.lib"), 0);
    EXPECT_EQ(b::vcSetSameFileTime("bdclib\\cet4.lib", "missing"), -1);
    EXPECT_EQ(b::vcSetSameFileTime("missing", "bdclib\\cet4.lib"), -1);
}

}  // namespace
