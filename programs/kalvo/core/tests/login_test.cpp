// Login without the window: the learners listed, the names refused, a new
// learner's folder with twenty empty notebooks, an existing learner entered
// without new notebooks, and the learner written to every place.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "programs/kalvo/core/learner_login.h"
#include "programs/kalvo/core/messages.h"
#include "programs/kalvo/core/tests/fixture.h"

namespace {
// The file is read in binary, so the comparison sees the bytes exactly as written. A file that
// cannot be opened gives an empty string rather than an error, so a missing notebook fails against
// "$" like a wrong one.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(Login, ListsLearnerFoldersWithoutTheirEnding) {
    fs::path root = MakeInstallation("list");
    // The ending is recognised in either case and only the last one is taken off, so "j.r.KVR" is
    // listed as "j.r", although the same name typed by hand is refused.
    for (const char* folder : {"tom.KVR", "ann.kvr", "j.r.KVR"}) fs::create_directories(root / folder);
    fs::create_directories(root / "bdclib.x");
    // A folder without the ending and a plain file with it each meet only half of the condition,
    // so neither may be listed.
    std::ofstream(root / "file.KVR") << "x";
    std::vector<std::string> learners = LearnerLogin::ListLearners(root.string());
    // Sorting makes the comparison independent of the order in which the folders were found.
    std::sort(learners.begin(), learners.end());
    EXPECT_EQ(learners, (std::vector<std::string>{"ann", "j.r", "tom"}));
}

TEST(Login, TypedNamesRefused) {
    fs::path root = MakeInstallation("refused");
    std::set<std::string> before = Snapshot(root);
    struct Case { std::string name; std::string_view message; };
    // Three blanks count as no name at all, while "tom " is refused for its trailing blank,
    // because only leading blanks are dropped. A tab is a forbidden character, not a blank. Each
    // case pins the message as well as the refusal, so the order of the checks matters.
    for (const Case& c : {Case{"", KalvoMessages::kNameMissing}, Case{"   ", KalvoMessages::kNameMissing},
                          Case{"tom ", KalvoMessages::kNameHasBlank}, Case{"a b", KalvoMessages::kNameHasBlank},
                          Case{"230026", KalvoMessages::kNameReserved}, Case{"j.r", KalvoMessages::kNameForbidden},
                          Case{"../x", KalvoMessages::kNameForbidden}, Case{"a/b", KalvoMessages::kNameForbidden},
                          Case{"a\\b", KalvoMessages::kNameForbidden}, Case{"a\tb", KalvoMessages::kNameForbidden},
                          Case{".hidden", KalvoMessages::kNameForbidden}, Case{"..", KalvoMessages::kNameForbidden},
                          Case{"c:x", KalvoMessages::kNameForbidden}, Case{"a\x7F", KalvoMessages::kNameForbidden},
                          Case{"a*", KalvoMessages::kNameForbidden}, Case{"a?b", KalvoMessages::kNameForbidden},
                          Case{"\"x\"", KalvoMessages::kNameForbidden}, Case{"<x>", KalvoMessages::kNameForbidden},
                          Case{"a|b", KalvoMessages::kNameForbidden},
                          Case{"\xBC", KalvoMessages::kNameNotGbk},       // a lead byte alone: not GBK
                          Case{"\xBC\x30", KalvoMessages::kNameNotGbk},  // no GBK pair
                          Case{std::string(65, 'a'), KalvoMessages::kNameTooLong}}) {
        LearnerLogin::LoginResult result = LearnerLogin::LogIn(c.name, false);
        EXPECT_FALSE(result.logged_in) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
    }
    // A refusal must come before anything is created or stored: the installation looks as it did
    // before the loop, and the current learner is still the reserved name.
    EXPECT_EQ(Snapshot(root), before);
    EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "230026");
}

// Names as the screen hands them over (UTF-8): what GBK cannot write is refused
// instead of folding into "??", so two such learners never share a folder.
TEST(Login, TypedScreenNames) {
    fs::path root = MakeInstallation("typed");
    struct Case { std::string typed; std::string_view message; };
    // LogInTyped takes UTF-8, LogIn takes GBK bytes. The length limit counts GBK bytes: 33
    // characters are 99 bytes as typed but 66 after conversion, and 66 is over the limit of 64.
    for (const Case& c : {Case{"\xED\x95\x9C\xEA\xB5\xAD", KalvoMessages::kNameNotGbk},  // 한국
                          Case{"\xE0\xB9\x84\xE0\xB8\x97", KalvoMessages::kNameNotGbk},  // ไท
                          Case{"\xF0\x9F\x98\x80", KalvoMessages::kNameNotGbk},            // an emoji
                          Case{"*", KalvoMessages::kNameForbidden}, Case{"a?b", KalvoMessages::kNameForbidden},
                          Case{std::string(65, 'x'), KalvoMessages::kNameTooLong},
                          // 33 Chinese characters: 66 GBK bytes
                          Case{[] { std::string s; for (int i = 0; i < 33; ++i) s += "\xE5\xBC\xA0"; return s; }(),
                               KalvoMessages::kNameTooLong}}) {
        LearnerLogin::LoginResult result = LearnerLogin::LogInTyped(c.typed);
        EXPECT_FALSE(result.logged_in) << c.typed;
        EXPECT_EQ(result.message, c.message) << c.typed;
    }
    // The refused Korean and Thai names have two characters each, so folding them would have
    // produced exactly this folder.
    EXPECT_FALSE(fs::exists(root / "??.KVR"));
    EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "230026");

    // 张三 and 李四 become two learners in two folders; 64 bytes are still a name.
    for (const char* typed : {"\xE5\xBC\xA0\xE4\xB8\x89", "\xE6\x9D\x8E\xE5\x9B\x9B"}) {
        LearnerLogin::LoginResult result = LearnerLogin::LogInTyped(typed);
        ASSERT_TRUE(result.logged_in) << result.message;
        EXPECT_TRUE(result.created);
        // The folder carries the UTF-8 name, while the stored learner name checked after the loop
        // is GBK. The second login replaces the first, so 李四 is the current learner.
        EXPECT_EQ(fs::current_path(), root / (std::string(typed) + ".KVR"));
    }
    EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "\xC0\xEE\xCB\xC4");  // 李四 in GBK
    EXPECT_TRUE(LearnerLogin::LogInTyped(std::string(64, 'x')).logged_in);
}

TEST(Login, NewLearnerGetsFolderNotebooksAndIsCurrentEverywhere) {
    fs::path root = MakeInstallation("new");
    LearnerLogin::LoginResult result = LearnerLogin::LogIn("  \xBC\xD7", false);  // 甲, leading blanks dropped
    ASSERT_TRUE(result.logged_in) << result.message;
    EXPECT_TRUE(result.created);
    fs::path folder = root / "\xE7\x94\xB2.KVR";  // UTF-8 on disk
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::current_path(), folder);
    // The notebooks count from 0, so twenty of them end at note19 and note20 must not exist. A new
    // notebook holds the single character "$".
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Contents(folder / ("note" + std::to_string(i) + ".lib")), "$") << i;
    EXPECT_FALSE(fs::exists(folder / "note20.lib"));
    for (const char* application : {"kalvo7", "kalvo2000", "kalvo2003"})
        EXPECT_EQ(ProgramSettings::Get(application, "User", "name", ""), "\xBC\xD7") << application;
    EXPECT_EQ(LearnerIni::ReadValue("user", "name", ""), "\xBC\xD7");
    EXPECT_EQ(KalvoGlobals::UserFolder, "\xBC\xD7.KVR");
    // The settings are opened afresh by the GBK folder name, so the values come from the learner's
    // own store and not from something the login kept in memory.
    LearnerSettings learner("\xBC\xD7.KVR");
    EXPECT_EQ(learner.Get("usingcard", ""), "no");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(learner.Get(LearnerSettings::NotebookInUseKey(i), ""), "no") << i;
}

TEST(Login, AChineseNameWhoseSecondByteIsABackslashIsOneFolder) {
    fs::path root = MakeInstallation("trail-byte");
    // The second byte, 0x5C, is a backslash in ASCII. A byte-by-byte check would refuse this name
    // like "a\b", or split the path into two folders, so the name has to be examined by whole GBK
    // characters.
    LearnerLogin::LoginResult result = LearnerLogin::LogIn("\xD5\x5C", false);  // 誠
    ASSERT_TRUE(result.logged_in) << result.message;
    EXPECT_TRUE(fs::is_directory(root / "\xE8\xAA\xA0.KVR"));
    EXPECT_EQ(fs::current_path(), root / "\xE8\xAA\xA0.KVR");
    EXPECT_TRUE(fs::exists(root / "\xE8\xAA\xA0.KVR/note19.lib"));
}

TEST(Login, ExistingLearnerTypedOrListedCreatesNothing) {
    fs::path root = MakeInstallation("existing");
    // The folder is made without notebooks. That note0.lib is still missing after the login shows
    // that notebooks come only with a newly created folder.
    fs::create_directories(root / "tom.KVR");
    LearnerLogin::LoginResult typed = LearnerLogin::LogIn("tom", false);
    ASSERT_TRUE(typed.logged_in);
    EXPECT_FALSE(typed.created);
    EXPECT_FALSE(fs::exists(root / "tom.KVR/note0.lib"));
    fs::current_path(root / "tom.KVR");  // a change of learner starts inside the previous learner's folder
    // The name must be resolved from the installation folder. Taken from the current folder, it
    // would point to tom.KVR inside tom.KVR.
    LearnerLogin::LoginResult listed = LearnerLogin::LogIn("tom", true);
    ASSERT_TRUE(listed.logged_in);
    EXPECT_EQ(fs::current_path(), root / "tom.KVR");
    EXPECT_EQ(LearnerLogin::LogIn("", true).message, KalvoMessages::kListedNameEmpty);
    // A listed name is never created: "gone" is refused here, while the same name typed would make
    // a new learner.
    EXPECT_EQ(LearnerLogin::LogIn("gone", true).message, KalvoMessages::kNoLearnerFolder);
}

TEST(Login, AFileInPlaceOfTheFolderIsRefused) {
    fs::path root = MakeInstallation("file-in-place");
    std::ofstream(root / "tom.KVR") << "x";
    LearnerLogin::LoginResult result = LearnerLogin::LogIn("tom", false);
    EXPECT_FALSE(result.logged_in);
    EXPECT_EQ(result.message, KalvoMessages::kNoLearnerFolder);
    // The learner is stored only once the folder could be entered, so this failure leaves the
    // previous name in place.
    EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "230026");
}

TEST(Login, RegisteredLearnerFolderForTheSplash) {
    fs::path root = MakeInstallation("registered");
    EXPECT_EQ(LearnerLogin::RegisteredLearnerFolder(), "");
    ProgramSettings::Save("kalvo7", "User", "name", "tom ");
    EXPECT_EQ(LearnerLogin::RegisteredLearnerFolder(), "");  // folder missing: the login window opens
    EXPECT_EQ(KalvoGlobals::LearnerName, "tom ");
    fs::create_directories(root / "TOM.KVR");
    // The trailing blank of the stored name is dropped for the folder but kept in LearnerName. The
    // folder is found whatever the case of its letters, and the answer does not take over the
    // spelling on disk.
    EXPECT_EQ(LearnerLogin::RegisteredLearnerFolder(), "tom.kvr");
}
