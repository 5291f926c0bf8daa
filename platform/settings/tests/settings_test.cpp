/*
 * Exercises the settings calls on a store that the fixture empties before each test. Most tests
 * save a few values and read them back with a fallback that could not be mistaken for a saved
 * value. The last three look at the store itself: its journal mode, how it follows XDG_CONFIG_HOME
 * from call to call, and what callers get when its folder cannot be created.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/settings/tests/store_fixture.h"

namespace ps = platform::settings;

namespace {

using Settings = FreshStore;

TEST_F(Settings, MissingValueGivesTheReadersDefault) {
    EXPECT_EQ(ps::get("kalvo7", "User", "name", "230026"), "230026");
    // The section exists from here on, so the next read misses only the key, and the one after it
    // misses only the section.
    ps::save("kalvo7", "User", "other", "x");
    EXPECT_EQ(ps::get("kalvo7", "User", "name", "230026"), "230026");
    EXPECT_EQ(ps::get("kalvo7", "Nobody", "other", "d"), "d");
}

TEST_F(Settings, SaveThenGetAndReplace) {
    ASSERT_TRUE(ps::save("kalvo7", "User", "name", "Tom"));
    EXPECT_EQ(ps::get("kalvo7", "User", "name", "230026"), "Tom");
    ASSERT_TRUE(ps::save("kalvo7", "User", "name", "Ann"));
    EXPECT_EQ(ps::get("kalvo7", "User", "name", "230026"), "Ann");
    // Replacing must update the row; a second row for the same key would make this 2.
    EXPECT_EQ(ps::list("kalvo7", "User").size(), 1u);
}

// An empty text has to come back as a found row, because a reader's default stands only for a
// missing one.
TEST_F(Settings, AnEmptyValueIsAValueNotTheDefault) {
    ASSERT_TRUE(ps::save("kalvo7", "Tom.KVR", "DefaultBook", ""));
    EXPECT_EQ(ps::get("kalvo7", "Tom.KVR", "DefaultBook", "none"), "");
}

TEST_F(Settings, NamesMatchWithoutRegardToCase) {
    ps::save("kalvo7", "User", "name", "Tom");
    EXPECT_EQ(ps::get("KALVO7", "user", "NAME", ""), "Tom");
    ps::save("Kalvo7", "USER", "Name", "Ann");  // the same value, not a second one
    EXPECT_EQ(ps::get("kalvo7", "User", "name", ""), "Ann");
    ASSERT_EQ(ps::list("kalvo7", "user").size(), 1u);
    EXPECT_EQ(ps::list("kalvo7", "user")[0].first, "name");  // the first spelling stays
}

TEST_F(Settings, DoubleByteCharactersCompareExactly) {
    // "\xB0\x41" and "\xB0\x61" are two different GBK characters whose trail
    // bytes happen to be 'A' and 'a'.
    ps::save("kalvo7", "\xB0\x41.KVR", "k", "first");
    ps::save("kalvo7", "\xB0\x61.KVR", "k", "second");
    // Only the ASCII letters of ".KVR" and "k" may fold. If the trail byte 0x41 were folded to
    // 0x61 as well, both saves would hit one row and this would read "second".
    EXPECT_EQ(ps::get("kalvo7", "\xB0\x41.kvr", "K", ""), "first");
    EXPECT_EQ(ps::get("kalvo7", "\xB0\x61.kvr", "K", ""), "second");
    // "\xD5\xC5\xC8\xFD" is UTF-8 "张三".
    ps::save("kalvo7", "\xD5\xC5\xC8\xFD.KVR", "FontSize", "14");
    EXPECT_EQ(ps::get("kalvo7", "\xD5\xC5\xC8\xFD.kvr", "fontsize", ""), "14");
}

TEST_F(Settings, ValuesAreStoredAsGivenWhateverTheyHold) {
    // The quotes, the semicolon and the comment dashes would break a statement built by joining
    // strings; as bound parameters they are plain data.
    const std::string hostile = "x'); DROP TABLE settings; --\"";
    ASSERT_TRUE(ps::save(hostile, hostile, hostile, hostile));
    EXPECT_EQ(ps::get(hostile, hostile, hostile, ""), hostile);
    // The explicit length 3 keeps the zero byte inside the string; without it the literal would
    // end after "a".
    const std::string with_nul("a\0b", 3);
    ASSERT_TRUE(ps::save("app", "s", "k", with_nul));
    EXPECT_EQ(ps::get("app", "s", "k", ""), with_nul);
}

TEST_F(Settings, ListKeepsTheOrderOfFirstSave) {
    ps::save("orvenda7", "BdcSettings", "b", "2");
    ps::save("orvenda7", "BdcSettings", "a", "1");
    // Saving "b" again changes its value but not its place, so it still comes before "a".
    ps::save("orvenda7", "BdcSettings", "b", "3");
    ps::save("orvenda7", "Other", "c", "4");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ps::list("orvenda7", "BdcSettings"), (Pairs{{"b", "3"}, {"a", "1"}}));
    EXPECT_TRUE(ps::list("orvenda7", "Missing").empty());
}

TEST_F(Settings, RemoveOneValueOrASection) {
    ps::save("app", "s", "a", "1");
    ps::save("app", "s", "b", "2");
    ps::save("app", "t", "a", "3");
    EXPECT_TRUE(ps::remove("APP", "S", "A"));
    // The value was removed under another spelling, so this spelling finds nothing either.
    EXPECT_FALSE(ps::remove("app", "s", "a"));
    EXPECT_EQ(ps::get("app", "s", "a", "gone"), "gone");
    EXPECT_TRUE(ps::remove_section("app", "s"));
    EXPECT_FALSE(ps::remove_section("app", "s"));
    // Section "t" has a key of the same name, which must outlive the removal of "s".
    EXPECT_EQ(ps::get("app", "t", "a", ""), "3");
}

TEST_F(Settings, TheStoreIsOneWalDatabaseInTheConfigFolder) {
    ps::save("app", "s", "k", "v");
    ASSERT_TRUE(std::filesystem::exists(database()));
    sqlite3* db = nullptr;
    // A second, read-only connection asks the file itself, since WAL mode is recorded in the
    // database and outlasts the connection that set it.
    ASSERT_EQ(sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(Settings, AnotherConfigFolderIsAnotherStore) {
    ps::save("app", "s", "k", "here");
    auto other = folder_ / "elsewhere";
    // The variable changes in the middle of the process, so the store must be chosen anew for a
    // call and not fixed at first use.
    setenv("XDG_CONFIG_HOME", other.c_str(), 1);
    EXPECT_EQ(ps::get("app", "s", "k", "default"), "default");
    // Going back must find the first value again: switching stores loses nothing.
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    EXPECT_EQ(ps::get("app", "s", "k", "default"), "here");
}

TEST_F(Settings, AStoreThatCannotBeMadeGivesDefaultsAndRefusesSaves) {
    auto file = folder_ / "plain-file";
    FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    setenv("XDG_CONFIG_HOME", file.c_str(), 1);  // a file where a folder should be
    EXPECT_FALSE(ps::save("app", "s", "k", "v"));
    // Reads report no error; the caller sees the same result as for a missing value.
    EXPECT_EQ(ps::get("app", "s", "k", "default"), "default");
    EXPECT_TRUE(ps::list("app", "s").empty());
}

}  // namespace
