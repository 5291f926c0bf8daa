/*
 * Checks that shortcuts, menu items and login entries end up as desktop entry files in the right
 * folders and cannot leave them. The first tests cover the building blocks: folders, plain names,
 * Exec quoting and the file format. The later ones run the public calls and read the files back
 * with read_desktop_key. They create and delete real files below HOME, XDG_CONFIG_HOME and
 * XDG_DATA_HOME, so all three must be set and should point to scratch folders.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/system/desktop_entry.h"
#include "common/system/shortcuts.h"
#include "common/system/special_folders.h"
#include "common/system/startup_run.h"
#include "platform/notify/recorder.h"

namespace fs = std::filesystem;
using namespace brambix;
using namespace brambix::system_detail;

namespace {

fs::path config_home() { return std::getenv("XDG_CONFIG_HOME"); }
fs::path data_home() { return std::getenv("XDG_DATA_HOME"); }
fs::path home() { return std::getenv("HOME"); }

TEST(SpecialFolders, FollowTheXdgFolders) {
    // Without this file the desktop folder falls back to ~/Desktop, which is checked first.
    fs::remove(config_home() / "user-dirs.dirs");
    EXPECT_EQ(desktop_folder(), (home() / "Desktop").string());
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // desktop_folder reads it. The comment line ahead of the key must be skipped.
    std::ofstream(config_home() / "user-dirs.dirs") << "# made by a test\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
    EXPECT_EQ(desktop_folder(), (home() / "Schreibtisch").string());
    // Removed again because the shortcut test further down expects its link in ~/Desktop.
    fs::remove(config_home() / "user-dirs.dirs");
    EXPECT_EQ(applications_folder(), (data_home() / "applications").string());
    EXPECT_EQ(autostart_folder(), (config_home() / "autostart").string());
}

TEST(DesktopEntry, PlainNamesOnly) {
    // Both kinds of slash are refused, as link names come in Windows style. A line break would
    // split the entry file, which holds one key per line.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "..\\x", "/etc/passwd", "a\nb"})
        EXPECT_FALSE(plain_file_name(bad)) << bad;
    EXPECT_EQ(plain_file_name("kalvo"), "kalvo");
    // GBK goes in and UTF-8 comes out: 6 bytes become 9.
    EXPECT_EQ(plain_file_name("\xB1\xB3\xB5\xA5\xB4\xCA"), "\xE8\x83\x8C\xE5\x8D\x95\xE8\xAF\x8D");  // "背单词"
}

TEST(DesktopEntry, ExecQuotesEveryArgumentAndEscapesWhatTheRulesReserve) {
    // Quote, dollar sign, backquote and backslash get a backslash inside the quotes. The percent
    // sign is doubled because a single one starts a field code in Exec.
    EXPECT_EQ(exec_value({"/opt/k/kalvo", "a b", "say \"hi\"", "$HOME", "100%", "back\\slash", "`x`"}),
              "\"/opt/k/kalvo\" \"a b\" \"say \\\"hi\\\"\" \"\\$HOME\" \"100%%\" \"back\\\\slash\" \"\\`x\\`\"");
    EXPECT_FALSE(exec_value({"a\nb"}));
}

TEST(DesktopEntry, ValuesRoundTripThroughTheFile) {
    fs::path file = home() / "entry.desktop";
    // The leading blank, the tab and the backslashes would be lost or misread if written raw, so
    // the read has to undo what the write escaped.
    ASSERT_TRUE(write_desktop_entry(file, {{"Exec", "\"a\\\\b\""}, {"Name", " lead\ttab"}}, 0644));
    EXPECT_EQ(read_desktop_key(file, "Exec"), "\"a\\\\b\"");
    EXPECT_EQ(read_desktop_key(file, "Name"), " lead\ttab");
    // A missing key and a missing file both come back as no value.
    EXPECT_FALSE(read_desktop_key(file, "Path"));
    EXPECT_FALSE(read_desktop_key(home() / "missing.desktop", "Exec"));
}

TEST(StartupRun, EntriesAppearCompareWithoutCaseAndDisappear) {
    fs::path entry = config_home() / "autostart" / "TrvEnglishHalcyrn.desktop";
    // An entry left by an earlier run would turn the first two results into 1.
    fs::remove(entry);
    const char* command = "C:\\Kalvo7\\halcyrn.exe";
    EXPECT_EQ(vcIfStartupRun("TrvEnglishHalcyrn", command), 0);
    EXPECT_EQ(vcMakeSureStartupRun("TrvEnglishHalcyrn", command), 0);  // written now
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_EQ(read_desktop_key(entry, "Type"), "Application");
    // Only Exec is translated: the backslashes turn and ".exe" goes. The next check passes because
    // the comparison uses the command line as given.
    EXPECT_EQ(read_desktop_key(entry, "Exec"), "\"/Kalvo7/halcyrn\"");  // drive C is "/"
    EXPECT_EQ(vcIfStartupRun("TrvEnglishHalcyrn", "c:\\KALVO7\\halcyrn.EXE"), 1);
    EXPECT_EQ(vcIfStartupRun("TrvEnglishHalcyrn", "C:\\Other\\halcyrn.exe"), 0);
    EXPECT_EQ(vcMakeSureStartupRun("TrvEnglishHalcyrn", command), 1);

    EXPECT_EQ(vcRemoveStartupRun("TrvEnglishHalcyrn"), 0);
    EXPECT_FALSE(fs::exists(entry));
    // Removing an entry that is already gone still succeeds.
    EXPECT_EQ(vcRemoveStartupRun("TrvEnglishHalcyrn"), 0);
    EXPECT_EQ(vcIfStartupRun("TrvEnglishHalcyrn", command), 0);
}

TEST(StartupRun, CommandArgumentsStaySeparate) {
    // The quoted program path holds a blank and must stay one argument, so three arguments arrive
    // in Exec.
    ASSERT_EQ(vcSetStartupRun("orvenda", "\"C:\\My Apps\\orvenda.exe\" -x \"a b\""), 0);
    EXPECT_EQ(read_desktop_key(config_home() / "autostart" / "orvenda.desktop", "Exec"),
              "\"/My Apps/orvenda\" \"-x\" \"a b\"");
    EXPECT_EQ(vcRemoveStartupRun("orvenda"), 0);
}

TEST(StartupRun, NamesThatReachOutsideTheFolderAreRefused) {
    EXPECT_EQ(vcSetStartupRun("..\\evil", "C:\\x.exe"), -1);
    EXPECT_EQ(vcSetStartupRun("a/b", "C:\\x.exe"), -1);
    // The name is fine here, so it is the empty command line that is refused.
    EXPECT_EQ(vcSetStartupRun("ok", ""), -1);
    // The place "..\evil" would have reached: one level above the autostart folder.
    EXPECT_FALSE(fs::exists(config_home() / "evil.desktop"));
}

TEST(Shortcuts, DesktopShortcutIsAnExecutableEntryAndGoesAway) {
    fs::path link = home() / "Desktop" / "Kalvo7.desktop";
    ASSERT_EQ(vcAddShortCutToDeskTop("C:\\kalvo7\\kalvo.exe", "selector \"a b\"", "Kalvo7.lnk", "C:\\kalvo7", 'K'), 0);
    ASSERT_TRUE(fs::exists(link));
    EXPECT_EQ(read_desktop_key(link, "Name"), "Kalvo7");
    EXPECT_EQ(read_desktop_key(link, "Exec"), "\"/kalvo7/kalvo\" \"selector\" \"a b\"");
    EXPECT_EQ(read_desktop_key(link, "Path"), "/kalvo7");
    EXPECT_NE(fs::status(link).permissions() & fs::perms::owner_exec, fs::perms::none);

    // The ending is matched without regard to case, so ".LNK" finds the same file. A second delete
    // gives -1, because a missing shortcut is a failure here.
    EXPECT_EQ(vcDeleteDeskTopShortCut("Kalvo7.LNK"), 0);
    EXPECT_FALSE(fs::exists(link));
    EXPECT_EQ(vcDeleteDeskTopShortCut("Kalvo7.lnk"), -1);
}

TEST(Shortcuts, MenuItemsAreDeletedInsideTheirFoldersOnly) {
    fs::path menu = data_home() / "applications";
    fs::create_directories(menu / "Kalvo");
    std::ofstream(menu / "Kalvo" / "Help.desktop") << "[Desktop Entry]\n";
    std::ofstream(menu / "Kalvo7.desktop") << "[Desktop Entry]\n";
    // All three refused names below would lead to this one file if their ".." were followed, so
    // its survival shows that nothing reached outside the menu folder.
    fs::path outside = data_home() / "keep.desktop";
    std::ofstream(outside) << "keep";

    EXPECT_EQ(vcDeleteItemInProgramGroup("..", "keep.lnk"), -1);
    EXPECT_EQ(vcDeleteItemInProgramGroup("Kalvo", "..\\..\\keep.lnk"), -1);
    EXPECT_EQ(vcDeleteItemInStartMenu("../keep.lnk"), -1);
    EXPECT_TRUE(fs::exists(outside));

    EXPECT_EQ(vcDeleteItemInProgramGroup("Kalvo", "Help.lnk"), 0);
    EXPECT_FALSE(fs::exists(menu / "Kalvo" / "Help.desktop"));
    {
        // Catches the notice so the test can look at it; the block ends the recording. The text is
        // the item as the caller gave it, with ".lnk", and not the file name.
        platform::NoticeRecorder notices;
        EXPECT_EQ(vcDeleteItemInStartMenu("Kalvo7.lnk"), 0);
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, "Kalvo7.lnk");
        EXPECT_EQ(notices.notices[0].caption, "");
    }
    EXPECT_FALSE(fs::exists(menu / "Kalvo7.desktop"));
}

TEST(Shortcuts, UninstallerFilesAreDeletedFromTheFolder) {
    fs::path folder = home() / "setup";
    fs::create_directories(folder);
    std::ofstream(folder / "st5unst.exe") << "x";
    std::ofstream(folder / "ST5UNST.LOG") << "x";
    std::ofstream(folder / "other.exe") << "x";
    // The slash is added because the folder and the pattern are joined as they are. 1 means that
    // every match was deleted, the upper-case name included; the second call finds none and gives
    // -1.
    EXPECT_EQ(vcDeleteSt5unst(folder.string() + "/"), 1);
    EXPECT_FALSE(fs::exists(folder / "st5unst.exe"));
    EXPECT_FALSE(fs::exists(folder / "ST5UNST.LOG"));
    EXPECT_TRUE(fs::exists(folder / "other.exe"));
    EXPECT_EQ(vcDeleteSt5unst(folder.string() + "/"), -1);
}

}  // namespace
