// The launcher's utilities on files of a temporary folder and on the settings
// store of the test's private home.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/settings/registry.h"
#include "programs/halcyrn/launcher_utilities.h"
#include "programs/halcyrn/messages.h"

namespace fs = std::filesystem;
using namespace Oldfunctions;

namespace {

// Each test starts with an empty folder named after itself. The helpers write and read there in
// binary, so the line ends that the tests count stay exactly as given.
class Utilities : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::path(std::getenv("HOME")) / "utilities" / test;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(Utilities, LinesComeBackTrimmedWithTheirLengthAsRead) {
    CLineFile file(write("lines.txt", "38240\r\n \t \r\nword\t\r\n\r\nlast"), 1000);
    ASSERT_EQ(file.Open(0), 1);
    std::string text = "untouched";
    // The result counts the bytes taken from the file, line end included, while the text is
    // trimmed: five digits, a carriage return and a line feed make 7.
    EXPECT_EQ(file.ReadLine(text), 7);
    EXPECT_EQ(text, "38240");
    EXPECT_EQ(file.ReadLine(text), 5);  // blanks and tabs only
    EXPECT_EQ(text, "");
    EXPECT_EQ(file.ReadLine(text), 7);
    EXPECT_EQ(text, "word");
    EXPECT_EQ(file.ReadLine(text), 2);
    EXPECT_EQ(text, "");
    EXPECT_EQ(file.ReadLine(text), 4);  // no line end at the end of the file
    EXPECT_EQ(text, "last");
    text = "kept";
    // The end of the file gives -1 and leaves the caller's text alone. An empty line still counts
    // the 2 bytes of its line end, so the two cannot be confused.
    EXPECT_EQ(file.ReadLine(text), -1);
    EXPECT_EQ(text, "kept");
    file.Close();
}

TEST_F(Utilities, ALongerLineThanTheBufferComesInPieces) {
    // The line is 12 bytes with its end, so it takes two reads of 6. The second piece holds four
    // letters and the line end, which is trimmed, so its length is 6 but its text is ghij.
    CLineFile file(write("long.txt", "abcdefghij\r\n"), 8);  // at most 6 characters at once
    ASSERT_EQ(file.Open(0), 1);
    std::string text;
    EXPECT_EQ(file.ReadLine(text), 6);
    EXPECT_EQ(text, "abcdef");
    EXPECT_EQ(file.ReadLine(text), 6);
    EXPECT_EQ(text, "ghij");
    EXPECT_EQ(file.ReadLine(text), -1);
}

TEST_F(Utilities, OpenModesAndWrittenLines) {
    CLineFile missing((dir_ / "none" / "x.txt").string(), 100);
    EXPECT_EQ(missing.Open(0), -1);
    EXPECT_EQ(missing.Open(1), -1);  // no folder to create it in
    std::string text;
    EXPECT_EQ(missing.ReadLine(text), -1);
    EXPECT_LT(missing.WriteLine("x"), 0);

    CLineFile file((dir_ / "mark.txt").string(), 100);
    // Mode 0 needs an existing file, while mode 1 creates it.
    EXPECT_EQ(file.Open(0), -1);
    ASSERT_EQ(file.Open(1), 1);
    EXPECT_GE(file.WriteLine("38240"), 0);
    file.Close();
    // Mode 3 writes after what is there: the first line is still present below.
    ASSERT_EQ(file.Open(3), 1);
    EXPECT_GE(file.WriteLine("next"), 0);
    file.Close();
    EXPECT_EQ(read("mark.txt"), "38240\r\nnext\r\n");
    ASSERT_EQ(file.Open(1), 1);  // writing empties the file
    file.Close();
    EXPECT_EQ(read("mark.txt"), "");
    EXPECT_EQ(file.Open(7), -1);
}

TEST_F(Utilities, SelectionEntriesAreWholeFourByteNumbers) {
    // Ten bytes hold two whole numbers and two bytes left over, which are not counted; twelve hold
    // three.
    EXPECT_EQ(CountSelectionEntries(write("ten.sel", std::string(10, 'x'))), 2);
    EXPECT_EQ(CountSelectionEntries(write("twelve.sel", std::string(12, 'x'))), 3);
    EXPECT_EQ(CountSelectionEntries(write("empty.sel", "")), 0);
    EXPECT_EQ(CountSelectionEntries((dir_ / "missing.sel").string()), 0);
    fs::create_directory(dir_ / "folder.sel");
    EXPECT_EQ(CountSelectionEntries((dir_ / "folder.sel").string()), 0);
}

TEST_F(Utilities, TheIteratorWalksMatchingFilesOnly) {
    write("000382401030" "1b1-A006.tes", "");
    write("000382401030" "1B1-b006.TES", "");
    write("notes.txt", "");
    fs::create_directory(dir_ / "000382401030" "1b1-dir006.tes");  // a folder is no record
    // The twelve question marks take the digits in front, then 1b1 must follow in either case, and
    // the star takes the rest up to the ending.
    FindFileIterator records{(dir_ / "????????????1b1*.tes").string()};
    std::string name;
    std::vector<std::string> found;
    while (NextMatchingFile(records, name) > 0) found.push_back(name);
    // The order is part of the check: the names are expected in byte order, where the capital B
    // sorts before the small b, although the files were written the other way round.
    EXPECT_EQ(found, (std::vector<std::string>{"000382401030" "1B1-b006.TES", "000382401030" "1b1-A006.tes"}));
    EXPECT_EQ(NextMatchingFile(records, name), 0);  // stays ended

    FindFileIterator nothing{(dir_ / "????????????zz*.tes").string()};
    name = "kept";
    EXPECT_EQ(NextMatchingFile(nothing, name), 0);
    EXPECT_EQ(name, "kept");
    FindFileIterator no_folder{(dir_ / "missing" / "*.tes").string()};
    EXPECT_EQ(NextMatchingFile(no_folder, name), 0);
}

TEST(LeapYears, CenturiesCountOnlyEveryFourHundredYears) {
    // 1900 and 2100 divide by 100 but not by 400, so they are no leap years; 2000 and 2400 divide
    // by 400 and are.
    const std::pair<int, bool> years[] = {{1900, false}, {2000, true}, {2004, true}, {2100, false},
                                          {2023, false}, {2400, true}, {1996, true}};
    for (const auto& [year, leap] : years) EXPECT_EQ(IsLeapYear(year), leap) << year;
}

TEST(LauncherSettings, DefaultsStandForMissingEmptyAndNonNumbers) {
    const std::string name = "SettingUnderTest";
    platform::settings::registry_delete(platform::settings::kCurrentUser, HalcyrnTexts::kLauncherKey, name);
    EXPECT_EQ(ReadLauncherSetting(name, "1"), "1");
    EXPECT_TRUE(LauncherSettingIsOn(name));
    // Reading created nothing.
    EXPECT_FALSE(platform::settings::registry_read(platform::settings::kCurrentUser, HalcyrnTexts::kLauncherKey, name));

    // Of these values only the plain number 0 switches the setting off. An empty text and texts
    // that are not numbers count as on, and 0x is among them although it begins with a zero.
    const std::pair<std::string, bool> values[] = {{"", true}, {"0", false}, {"1", true}, {"-1", true},
                                                   {"7", true}, {"yes", true}, {"0x", true}};
    for (const auto& [value, on] : values) {
        WriteLauncherSetting(name, value);
        EXPECT_EQ(LauncherSettingIsOn(name), on) << '"' << value << '"';
    }
    WriteLauncherSetting(name, "0");
    EXPECT_EQ(ReadLauncherSetting(name, "1"), "0");
    // The value sits under the launcher's own key, not among the suite's settings.
    const auto stored = platform::settings::registry_read(platform::settings::kCurrentUser,
                                                          "SOFTWARE\\TARVINSOFT\\Tarvin\xD3\xA2\xD3\xEF", name);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->text, "0");
}

TEST(RegistryStrings, ReadsTakeAtMostTheGivenLengthAndLeaveTheTextOnFailure) {
    const std::string key = "Software\\Kalvo\\kalvo7\\User";
    platform::settings::registry_write_text(platform::settings::kCurrentUser, key, "LongValue", "abcdef");
    std::string text = "before";
    // The length goes in as a limit and comes back as the number of characters taken: 3 stays 3
    // for abcdef, while 100 becomes 6.
    int length = 3;
    EXPECT_EQ(ReadRegistryString(platform::settings::kCurrentUser, key, "LongValue", text, length), 0);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(length, 3);
    length = 100;
    EXPECT_EQ(ReadRegistryString(platform::settings::kCurrentUser, key, "LongValue", text, length), 0);
    EXPECT_EQ(text, "abcdef");
    EXPECT_EQ(length, 6);
    text = "before";
    EXPECT_EQ(ReadRegistryString(platform::settings::kCurrentUser, key, "NoSuchValue", text, length), -1);
    EXPECT_EQ(text, "before");
    // The suite's settings are the same values.
    EXPECT_EQ(ReadSuiteSetting("User", "LongValue", 4, "x"), "abcd");
    // The default is given for a missing value; the longer value above was cut to the limit of 4
    // instead.
    EXPECT_EQ(ReadSuiteSetting("User", "NoSuchValue", 4, "x"), "x");
}

TEST_F(Utilities, RunAndWaitSaysWhetherTheProgramRanAndEnded) {
    using namespace std::chrono_literals;
    const std::string quick = write("quick", "#!/bin/sh\nexit 3\n");
    const std::string slow = write("slow", "#!/bin/sh\nsleep 5\n");
    // A newly written file is not executable, so without this neither script could start.
    fs::permissions(quick, fs::perms::owner_all);
    fs::permissions(slow, fs::perms::owner_all);
    // Three results are told apart: 1 for a program that ended, even with exit code 3, 0 for one
    // that did not start, and -1 for one still running when the time ran out. The slow script
    // sleeps far longer than its 200 ms.
    EXPECT_EQ(RunAndWait(quick, {}, 5s), 1);  // the exit code is not read
    EXPECT_EQ(RunAndWait((dir_ / "missing").string(), {}, 5s), 0);
    EXPECT_EQ(RunAndWait(slow, {}, 200ms), -1);
}

}  // namespace

namespace {

TEST(RunEntries, AreWrittenAndRemovedAsAutostartFiles) {
    const fs::path entry = fs::path(std::getenv("XDG_CONFIG_HOME")) / "autostart" / "TrvEnglishHalcyrnTest.desktop";
    // The quotes are part of the command that is passed in and must reach the Exec line unchanged.
    SetRunEntry("TrvEnglishHalcyrnTest", "\"/opt/kalvo/bin/halcyrn\"");
    std::ifstream in(entry);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\nExec=\"/opt/kalvo/bin/halcyrn\"\n"), std::string::npos) << text.str();
    DeleteRunEntry("TrvEnglishHalcyrnTest");
    EXPECT_FALSE(fs::exists(entry));
    DeleteRunEntry("TrvEnglishHalcyrnTest");  // a missing entry is no error
    EXPECT_FALSE(fs::exists(entry));
}

}  // namespace
