// The lists over temporary folders, with injected drive roots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/paths/paths.h"
#include "programs/common/folders/folder_lists.h"
#include "test-support/qt/application.h"

namespace fs = std::filesystem;

namespace {

using qt_test::Application;

// The parent folders come first, because an ofstream does not create them and would silently write
// nothing.
void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

TEST(FileList, ShowsTheMatchingFilesInAnyCaseAndNothingElse) {
    Application();
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // "notes.doc" has the wrong ending and "txt" lacks the dot, so neither may be listed. The last
    // name starts with a character outside ASCII.
    for (const char* name : {"b.txt", "A.TXT", "c.Txt", "notes.doc", "txt", "\xE8\xAF\x8D.txt"}) Touch(root / name);
    // A folder whose name fits the pattern shows that the type is checked as well as the name.
    fs::create_directories(root / "folder.txt");
    FileList list(nullptr, "*.txt");
    ASSERT_TRUE(list.SetPath(root.string()));
    // Case is ignored in sorting, so A comes before b, and the name that starts with a byte above
    // ASCII comes last.
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"A.TXT", "b.txt", "c.Txt", "\xE8\xAF\x8D.txt"}));
    EXPECT_EQ(list.SelectedName(), "");

    EXPECT_FALSE(list.SelectName("a.txt")) << "names compare exactly";
    EXPECT_TRUE(list.SelectName("c.Txt"));
    EXPECT_EQ(list.SelectedRow(), 2);
    list.SelectRow(9);
    EXPECT_EQ(list.SelectedName(), "\xE8\xAF\x8D.txt") << "a row past the end selects the last";

    fs::remove(root / "A.TXT");
    list.Refresh();
    EXPECT_EQ(list.Names().size(), 3u);
    EXPECT_EQ(list.SelectedName(), "");

    EXPECT_FALSE(list.SetPath((root / "missing").string()));
    EXPECT_EQ(list.count(), 0);
}

TEST(DriveList, OpensItsFolderListAtTheDriveAndKeepsItWhenTheDriveCannotBeRead) {
    Application();
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    fs::create_directories(root / "c" / "words");
    fs::create_directories(root / "d" / "snd");
    // The roots become c, d and e in this order. "gone" is not created, so e is listed but cannot
    // be opened.
    platform::set_drive_roots({(root / "c").string(), (root / "d").string(), (root / "gone").string()});

    DriveList drives;
    FolderList folders;
    int unreadable = 0;
    drives.Pair(&folders, [&] { ++unreadable; });
    ASSERT_EQ(drives.count(), 3);
    EXPECT_EQ(drives.Drive(), "");

    // Counts the folders really shown. The two successful openings, c and d, make the 2 expected
    // below; the failed one adds nothing.
    int shown = 0;
    QObject::connect(&folders, &FolderList::pathChanged, [&] { ++shown; });
    ASSERT_TRUE(drives.SetDrive('C'));
    EXPECT_EQ(drives.Drive(), "c:");
    EXPECT_EQ(folders.Path(), (root / "c").string());
    EXPECT_TRUE(folders.SelectFolder((root / "c" / "words").string()));
    EXPECT_EQ(folders.ChosenFolder(), (root / "c" / "words").string()) << "a highlighted entry is the chosen one";
    EXPECT_EQ(folders.Path(), (root / "c").string()) << "until it is opened";

    drives.setCurrentIndex(1);
    EXPECT_EQ(folders.Path(), (root / "d").string());
    // Opening e fails, so the callback runs once and the list returns to index 1, which is d.
    drives.setCurrentIndex(2);
    EXPECT_EQ(unreadable, 1);
    EXPECT_EQ(drives.Drive(), "d:");
    EXPECT_EQ(folders.Path(), (root / "d").string());
    EXPECT_EQ(shown, 2);

    EXPECT_FALSE(drives.SetDrive('z'));
    // Changes the drive without moving the folder list or calling the callback, so the count of
    // unreadable drives stays at 1.
    drives.ShowDriveOf((root / "c" / "words").string());
    EXPECT_EQ(drives.Drive(), "c:");
    EXPECT_EQ(unreadable, 1);
    // Puts the default roots back so that tests running later in this process do not see the
    // temporary ones.
    platform::use_default_drive_roots();
}

}  // namespace
