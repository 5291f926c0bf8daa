/*
 * Checks the registry calls by writing values and reading them back, first through plain key paths
 * and then through the helpers that keep one fixed value. The calls answer 0 on success and -1 on
 * failure, and results come back through reference parameters. Written values stay in the store
 * after a test ends, so the general tests work on separate keys, and a test that needs an absent
 * value deletes it first.
 */
#include "common/system/registry.h"

#include <gtest/gtest.h>

#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

using namespace brambix;
namespace reg = platform::settings;

namespace {

TEST(SystemKind, IsAnNtFamilySystem) { EXPECT_EQ(vcNtOr95(), 5); }

// The write uses mixed case and the first read another case for both key and name, so a pass shows
// that lookups ignore case. The key path is the same under the three roots.
TEST(Registry, NumbersAndTextsRoundTripUnderEveryRoot) {
    for (std::string_view root : {reg::kCurrentUser, reg::kLocalMachine, reg::kClassesRoot}) {
        EXPECT_EQ(vcWriteKeyValueInt(root, "Software\\Test\\A", "n", -7), 0);
        std::int32_t number = 0;
        EXPECT_EQ(vcGetKeyValueInt(root, "software\\test\\a", "N", number), 0) << root;
        EXPECT_EQ(number, -7);

        // Four bytes of 0x80 or more must come back unchanged, with no conversion of the text. The
        // size goes in as the room available and comes out as 4 + 1 = 5.
        EXPECT_EQ(vcWriteKeyValueString(root, "Software\\Test\\A", "s", "\xC4\xE3\xBA\xC3"), 0);  // "你好"
        std::string text;
        int size = 100;
        EXPECT_EQ(vcGetKeyValueString(root, "Software\\Test\\A", "s", text, size), 0);
        EXPECT_EQ(text, "\xC4\xE3\xBA\xC3");
        EXPECT_EQ(size, 5);  // the NUL counted
    }
}

// Writes through the registry call and reads through reg::get with program, section and name all
// in another case. Both routes must therefore reach the same stored value.
TEST(Registry, ProgramsKeyIsTheSettingsStore) {
    std::string path = std::string(reg::kSettingsKey) + "\\kalvo7\\User";
    ASSERT_EQ(vcWriteKeyValueString(reg::kCurrentUser, path, "name", "ann"), 0);
    EXPECT_EQ(reg::get("KALVO7", "user", "NAME", "230026"), "ann");
}

TEST(Registry, MissingOrMismatchedValuesFailWithoutTouchingTheOutputs) {
    // 42 is a marker: a failed read has to leave it in place, so a caller may preset a default.
    std::int32_t number = 42;
    EXPECT_EQ(vcGetKeyValueInt(reg::kCurrentUser, "Software\\None", "x", number), -1);
    EXPECT_EQ(number, 42);
    // The text "12" looks like a number, yet an integer read of it must fail instead of converting
    // it.
    ASSERT_EQ(vcWriteKeyValueString(reg::kCurrentUser, "Software\\Test\\B", "text", "12"), 0);
    EXPECT_EQ(vcGetKeyValueInt(reg::kCurrentUser, "Software\\Test\\B", "text", number), -1);
    std::string text = "old";
    int size = 10;
    EXPECT_EQ(vcGetKeyValueString(reg::kCurrentUser, "Software\\None", "x", text, size), -1);
    // Text behaves unlike the number above: a failed read empties the string, so "old" does not
    // survive.
    EXPECT_EQ(text, "");
}

TEST(Registry, ATextThatDoesNotFitIsRefusedAndTheRoomItNeedsIsTold) {
    ASSERT_EQ(vcWriteKeyValueString(reg::kCurrentUser, "Software\\Test\\C", "v", "abcdef"), 0);
    // Room counts the closing NUL, so "abcdef" needs 6 + 1 = 7. With room 7 it fits exactly; with
    // 6 the read fails, empties the text and still reports 7, which lets a caller retry with
    // enough room. Zero and negative room are refused in the same way.
    struct Case {
        int room;
        int result;
        const char* text;
        int size_after;
    } cases[] = {{7, 0, "abcdef", 7}, {100, 0, "abcdef", 7}, {6, -1, "", 7}, {1, -1, "", 7}, {0, -1, "", 7},
                 {-5, -1, "", 7}};
    for (const Case& c : cases) {
        std::string text = "x";
        int size = c.room;
        EXPECT_EQ(vcGetKeyValueString(reg::kCurrentUser, "Software\\Test\\C", "v", text, size), c.result) << c.room;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(size, c.size_after);
    }
}

TEST(Registry, DeleteSucceedsWhenTheValueIsGone) {
    ASSERT_EQ(vcWriteKeyValueInt(reg::kLocalMachine, "Software\\Test\\D", "v", 1), 0);
    EXPECT_EQ(vcDeleteKeyValue(reg::kLocalMachine, "Software\\Test\\D", "v"), 0);
    std::int32_t number = 0;
    EXPECT_EQ(vcGetKeyValueInt(reg::kLocalMachine, "Software\\Test\\D", "v", number), -1);
    // Deleting a value that is already gone still answers 0, so callers need not check for it
    // first.
    EXPECT_EQ(vcDeleteKeyValue(reg::kLocalMachine, "Software\\Test\\D", "v"), 0);
}

TEST(Registry, SentenceProgramFolderIsEmptyUntilWritten) {
    vcDeleteKeyValue(reg::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath");  // from an earlier run
    // The old content shows that the call overwrites its output with an empty string when no path
    // is stored.
    std::string folder = "stale";
    GetSentavoInstallPath(folder);
    EXPECT_EQ(folder, "");
    ASSERT_EQ(vcWriteKeyValueString(reg::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath", "D:\\sv\\"), 0);
    GetSentavoInstallPath(folder);
    EXPECT_EQ(folder, "D:\\sv\\");
    // The path is 10 + 400 + 1 = 411 bytes long and must come back whole.
    std::string deep = "/home/ann/" + std::string(400, 'x') + "/";  // longer than any fixed buffer once was
    ASSERT_EQ(vcWriteKeyValueString(reg::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath", deep), 0);
    GetSentavoInstallPath(folder);
    EXPECT_EQ(folder, deep);
}

// Removal hands the old sound to the caller, who needs it to restore the setting later. A second
// removal also succeeds but hands back an empty string, overwriting the saved path, so the first
// result must be kept elsewhere.
TEST(Registry, NavigateSoundIsHandedBackAndCleared) {
    ASSERT_EQ(vcSetNavigateSnd("C:\\Windows\\Media\\click.wav"), 0);
    std::string saved;
    EXPECT_EQ(vcRemoveNavigateSnd(saved), 0);
    EXPECT_EQ(saved, "C:\\Windows\\Media\\click.wav");
    EXPECT_EQ(vcRemoveNavigateSnd(saved), 0);
    EXPECT_EQ(saved, "");
}

TEST(Registry, ServicesListIsKeptInTheStore) {
    ASSERT_EQ(vcSetStartupRunService("svc", "C:\\x.exe"), 0);
    std::string text;
    int size = 50;
    EXPECT_EQ(vcGetKeyValueString(reg::kLocalMachine, registry_detail::kRunServicesKey, "svc", text, size), 0);
    EXPECT_EQ(text, "C:\\x.exe");
    EXPECT_EQ(vcRemoveStartupRunService("svc"), 0);
    // The earlier read set the size to 9, which would still hold the text, so this failure comes
    // from the removed entry and not from lack of room.
    EXPECT_EQ(vcGetKeyValueString(reg::kLocalMachine, registry_detail::kRunServicesKey, "svc", text, size), -1);
}

}  // namespace
