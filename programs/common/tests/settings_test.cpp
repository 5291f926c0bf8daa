// The settings of the programs: shared values, a learner's section and its
// defaults, "kalvo4.ini", and programs writing at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "programs/common/settings.h"
#include "platform/folders/folders.h"
#include "platform/settings/settings.h"

namespace {

// Checks the settings at three levels: a learner's section with built-in defaults, values shared
// by the programs, and the text of "kalvo4.ini". Values are saved through one class and often read
// back through another, or with names in another case, to show that both reach the same entry. The
// store and the current learner folder outlive a single test, so tests clear what they depend on
// beforehand or reset it afterwards. The race tests fork two writers and let the parent look for
// their values once both have ended.
struct DefaultCase {
    const char* key;
    const char* expected;  // GBK
};

TEST(LearnerSettingsTest, AFreshLearnerGetsTheReadersDefaults) {
    const DefaultCase cases[] = {
        {"FontName", "0"},
        {"FontSize", "14"},
        {"fontbold", "1"},  // keys match without regard to case
        {"FontItalic", "0"},
        {"ShowBackGround", "0"},
        {"ShowGrade", "0"},
        {"DefaultDetailIdx", "2"},
        {"DefaultBook", ""},
        {"CurrentNoteBook", "0"},
        {"DefaultDigestNotebook", "0"},
        {"book0", "\xB5\xDA 1 \xB1\xCA\xBC\xC7\xB1\xBE"},               // 第 1 笔记本
        {"book6", "\xC1\xD9\xCA\xB1\xB1\xCA\xBC\xC7\xB1\xBE"},          // 临时笔记本
        {"book7", "\xB4\xED\xCE\xF3\xB1\xCA\xBC\xC7\xB1\xBE"},          // 错误笔记本
        {"book19", "\xB5\xDA 20 \xB1\xCA\xBC\xC7\xB1\xBE"},             // 第 20 笔记本
        {"note11inuse", "no"},
        {"book20", ""},  // only twenty notebooks have names
        {"book07", ""},
        {"something", ""},
    };
    // Nothing is saved under this name here, so each Get falls through to the built-in defaults.
    // Keys outside that set, such as "book20" or "book07", give an empty text.
    LearnerSettings fresh("fresh.KVR");
    for (const DefaultCase& c : cases) EXPECT_EQ(fresh.Get(c.key), c.expected) << c.key;
    // The caller's default replaces the built-in "14".
    EXPECT_EQ(fresh.Get("FontSize", "9"), "9") << "an explicit default wins";
}

TEST(LearnerSettingsTest, TheSectionIsTheSameWhateverTheCaseOfItsName) {
    // Clears what an earlier run stored, or the count of one below could fail.
    platform::settings::remove_section("kalvo7", "tom.KVR");
    ASSERT_TRUE(LearnerSettings("tom.kvr").Save("FontSize", "18"));
    EXPECT_EQ(LearnerSettings("tom.KVR").Get("FontSize"), "18");
    cmKalvoCommon::SetUserFolder("TOM.Kvr");
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("fontsize", "14"), "18");
    // Overwrites the 18 saved as "tom.kvr", though the folder is now spelled "TOM.Kvr".
    ASSERT_TRUE(cmKalvoCommon::SaveUserSetting("FontSize", "20"));
    EXPECT_EQ(platform::settings::get("kalvo7", "tom.kvr", "FontSize", ""), "20");
    // A second section or key differing only in case would make the list longer than one.
    EXPECT_EQ(platform::settings::list("KALVO7", "Tom.KVR").size(), 1u) << "one section, one value";
    // The learner folder is shared by the whole process, so it is cleared for the tests that
    // follow.
    cmKalvoCommon::SetUserFolder("");
}

TEST(LearnerSettingsTest, WithoutALearnerFolderNothingIsStored) {
    cmKalvoCommon::SetUserFolder("");
    EXPECT_FALSE(cmKalvoCommon::SaveUserSetting("FontSize", "30"));
    // The refused 30 must not show up; the caller's default comes back.
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("FontSize", "14"), "14");
    EXPECT_TRUE(platform::settings::list("kalvo7", "").empty());
}

TEST(ProgramSettingsTest, TheCurrentLearnerBeforeAndAfterLogin) {
    // The test home outlives a run: start as before any login.
    platform::settings::remove("kalvo7", "User", "name");
    platform::settings::remove("ferranquist", "User", "InstallPath");
    // With no name stored, this fixed name is returned.
    EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "230026");
    ASSERT_TRUE(ProgramSettings::SaveCurrentLearnerName("\xBC\xD7"));  // 甲
    EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "\xBC\xD7");
    // Saving the name also writes it under two older program names. The odd case of "user" and
    // "NAME" shows that lookups there ignore case too.
    for (const char* older : {"kalvo2000", "kalvo2003"})
        EXPECT_EQ(ProgramSettings::Get(older, "user", "NAME", ""), "\xBC\xD7") << older;
    ASSERT_TRUE(ProgramSettings::Save("ferranquist", "User", "InstallPath", "/opt/card/"));
    EXPECT_EQ(ProgramSettings::CardProgramInstallPath(), "/opt/card/");
}

// The main program's folder: a stored folder only while it exists, else the
// installation folder of this account, else none.
TEST(ProgramSettingsTest, TheMainProgramsFolderIsBelievedOnlyWhereItExists) {
    namespace fs = std::filesystem;
    const fs::path own = platform::installation_folder();
    const fs::path stored = fs::path(std::getenv("HOME")) / "elsewhere" / "kalvo7";
    std::error_code ignored;
    // With an error_code, remove_all reports a failure through it instead of throwing.
    fs::remove_all(stored, ignored);
    fs::remove_all(own, ignored);
    // The flags set the scene: whether a path is stored, whether that folder exists, and whether
    // the account's own folder does.
    struct Case {
        const char* what;
        bool stored_value, stored_there, own_there;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing anywhere", false, false, false, ""},
        {"a fresh home beside an installation", false, false, true, own.string()},
        {"a stored folder that is gone", true, false, true, own.string()},
        {"a stored folder that is gone, and nothing else", true, false, false, ""},
        {"a stored folder that exists", true, true, true, stored.string()},
    };
    for (const Case& c : cases) {
        // Both folders are removed first, so no case depends on what the one before it left.
        fs::remove_all(stored, ignored);
        fs::remove_all(own, ignored);
        if (c.stored_there) fs::create_directories(stored);
        if (c.own_there) fs::create_directories(own);
        if (c.stored_value) ASSERT_TRUE(ProgramSettings::Save("kalvo7", "User", "InstallPath", stored.string()));
        else platform::settings::remove("kalvo7", "User", "InstallPath");
        // In the last case both folders exist, and the stored one must win.
        EXPECT_EQ(ProgramSettings::KalvoInstallPath(), c.expected) << c.what;
    }
    platform::settings::remove("kalvo7", "User", "InstallPath");
    fs::remove_all(stored, ignored);
}

// Each writer stores its own keys in the learner's section; the number of failed saves.
int save_learner_values(int writer, int count) {
    // Runs in a forked child, so the parent's learner folder stays as it was.
    cmKalvoCommon::SetUserFolder("race.KVR");
    int failures = 0;
    for (int i = 0; i < count; ++i)
        if (!cmKalvoCommon::SaveUserSetting("w" + std::to_string(writer) + "k" + std::to_string(i), std::to_string(i)))
            ++failures;
    return failures;
}

// The same race for the ini file. Writer 1's eighth key is "w1k7", and the value is "yes"
// throughout.
int write_ini_values(int writer, int count) {
    int failures = 0;
    for (int i = 0; i < count; ++i)
        if (!LearnerIni::WriteValue("race.KVR", "w" + std::to_string(writer) + "k" + std::to_string(i), "yes"))
            ++failures;
    return failures;
}

// Returns void so that ASSERT can be used. `writer` gives its number of failures, and 0 means
// success.
void run_two_writers(int (*writer)(int, int), int count) {
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        // _exit ends the child without running the exit handlers and buffer flushes inherited from
        // the test program. The count is reduced to 0 or 1 because an exit status keeps just eight
        // bits, and 256 failures would read as 0.
        if (children[w] == 0) _exit(writer(w, count) == 0 ? 0 : 1);
    }
    for (pid_t child : children) {
        int status = 0;
        // Waits for both children, so the caller reads the values after the writing has ended.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer saw a failed save";
    }
}

TEST(ProgramSettingsTest, TwoProgramsWritingAtOnceLoseNothing) {
    platform::settings::remove_section("kalvo7", "race.KVR");
    LearnerSettings("setup.KVR").Save("x", "y");  // the parent has used the store before the children start
    // Two writers with 200 keys each give 400 values. Keys never clash, so a missing one means
    // that one writer's save undid the other's.
    run_two_writers(save_learner_values, 200);
    LearnerSettings race("race.kvr");
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(race.Get("w" + std::to_string(w) + "k" + std::to_string(i), "lost"), std::to_string(i));

    // Starts the second race without a file, so the writers also compete to create it.
    std::filesystem::remove(LearnerIni::Path());
    run_two_writers(write_ini_values, 40);
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(LearnerIni::ReadValue("race.KVR", "w" + std::to_string(w) + "k" + std::to_string(i), "lost"),
                      "yes");
}

// Ini text before a change, the value to set, and the exact text expected after it.
struct IniCase {
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST(LearnerIniTest, ValuesAreSetWhereTheProfileRoutinesPutThem) {
    // A replaced key takes the new spelling while its section header keeps the old one. A new key
    // goes after the section's last entry, before the blank line. An unknown section is added at
    // the end, bare line feeds become CR LF, and blanks around the key and value are dropped.
    const IniCase cases[] = {
        {"", "user", "name", "tom", "[user]\r\nname=tom\r\n"},
        {"[user]\r\nname=ann\r\n", "USER", "Name", "tom", "[user]\r\nName=tom\r\n"},
        {"[user]\r\nname=ann\r\n\r\n[tom.KVR]\r\nnote0inuse=no\r\n", "user", "x", "1",
         "[user]\r\nname=ann\r\nx=1\r\n\r\n[tom.KVR]\r\nnote0inuse=no\r\n"},
        {"[user]\nname=ann\n", "tom.kvr", "note1inuse", "yes", "[user]\r\nname=ann\r\n[tom.kvr]\r\nnote1inuse=yes\r\n"},
        {"[a]\r\nkey = old \r\n", "a", "key", "new", "[a]\r\nkey=new\r\n"},
    };
    for (const IniCase& c : cases) {
        std::string after = LearnerIni::SetIniValue(c.before, c.section, c.key, c.value);
        EXPECT_EQ(after, c.after) << c.before;
        // Reads back with the caller's spelling, so "USER" must find the section "[user]".
        EXPECT_EQ(LearnerIni::GetIniValue(after, c.section, c.key, "missing"), c.value) << c.before;
    }
    EXPECT_EQ(LearnerIni::GetIniValue("[a]\r\nk=1\r\n", "b", "k", "missing"), "missing");
}

TEST(LearnerIniTest, TheFileLiesInTheWindowsFolderAndRefusesBrokenLines) {
    std::filesystem::remove(LearnerIni::Path());
    EXPECT_EQ(LearnerIni::Path(), platform::windows_folder() + "/kalvo4.ini");
    ASSERT_TRUE(LearnerIni::WriteLearnerName("tom"));
    ASSERT_TRUE(LearnerIni::WriteNotebookInUse("tom.KVR", 2, true));
    // The second write to the same flag must replace the first, which is why the file below holds
    // one "note2inuse" line.
    ASSERT_TRUE(LearnerIni::WriteNotebookInUse("tom.KVR", 2, false));
    // Binary mode keeps the CR LF pairs visible to the comparison.
    std::ifstream file(LearnerIni::Path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(text, "[user]\r\nname=tom\r\n[tom.KVR]\r\nnote2inuse=no\r\n");

    // Written as it stands, this value would start a new section; the next call's "]" would end
    // the header early.
    EXPECT_FALSE(LearnerIni::WriteValue("user", "name", "a\r\n[user]"));
    EXPECT_FALSE(LearnerIni::WriteValue("us]er", "name", "a"));
    // The refused writes must leave the earlier name in place.
    EXPECT_EQ(LearnerIni::ReadValue("user", "name", ""), "tom");
}

TEST(HelpTopicTest, TopicsLieInTheHelpFileBesideTheLearnerFolders) {
    // The path starts one folder up, and "::" parts the help file from the page inside it.
    EXPECT_EQ(cmKalvoCommon::HelpTopicPath("MainForm.htm"), "..\\kalvo7.chm::htmlsrc/MainForm.htm");
    EXPECT_FALSE(cmKalvoCommon::ShowHelpTopic("no-such-topic.htm")) << "a missing page opens nothing";
}

}  // namespace
