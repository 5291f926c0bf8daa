// The user dictionary on small SQLite fixtures: found words in either letter
// case, an exact match first, empty meanings, files that cannot be used, and
// words that hold SQL.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text/gbk.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/user_dictionary.h"

namespace {

namespace fs = std::filesystem;

// Empties the folder before each use, so a database left by an earlier run cannot make CREATE
// TABLE fail. HOME has to be set, because a path cannot be built from a null pointer.
fs::path Folder(const std::string& name) {
    const fs::path folder = fs::path(std::getenv("HOME")) / "userdict" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The ASSERT leaves just this helper when the SQL fails. The calling test is marked as failed but
// runs on.
void Exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

// "userdict.mdb" in `folder` with the rows given as SQL values.
fs::path MakeDictionary(const fs::path& folder, const char* rows) {
    const fs::path path = folder / "userdict.mdb";
    sqlite3* db = nullptr;
    // EXPECT, because gtest's ASSERT macros return without a value and so do not compile in a
    // function that returns a path.
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE english (word TEXT, mean TEXT)");
    Exec(db, "CREATE INDEX EnglishIdx ON english (word)");
    // An empty `rows` leaves the table in place without entries.
    if (*rows) Exec(db, (std::string("INSERT INTO english VALUES ") + rows).c_str());
    // The connection is closed before the path is handed out, so the dictionary under test meets a
    // file that nobody else holds.
    sqlite3_close(db);
    return path;
}

// Counts over a connection of its own, so the answer comes from the file and not from anything the
// dictionary object may hold.
int RowCount(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM english", -1, &count, nullptr);
    sqlite3_step(count);
    const int rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

TEST(UserDictionary, MeaningsByWord) {
    const fs::path path = MakeDictionary(Folder("words"),
                                         "('apple', 'my apple'), ('Polish', 'of Poland'), ('polish', 'to shine'),"
                                         "('pear', ''), ('plum', NULL), ('odd', 'zzzzz'), ('kiwi', '猕猴桃')");
    DataAccess::UserDictionary dictionary;
    ASSERT_TRUE(dictionary.Open(path.string()));
    struct Case {
        const char* word;
        std::optional<std::string> meaning;
    };
    const Case cases[] = {
        {"apple", "my apple"},
        {"APPLE", "my apple"},     // letter case does not matter
        {"Polish", "of Poland"},   // but an exact match comes first
        {"polish", "to shine"},
        {"pear", std::nullopt},    // an empty meaning is none
        {"plum", std::nullopt},
        {"odd", "zzzzz"},          // a real meaning, whatever it reads
        {"grape", std::nullopt},
        {"", std::nullopt},
        {"kiwi", platform::utf8_to_gbk("猕猴桃")},  // GBK in the program
    };
    // The comparison is between optionals, so an empty string given back for "pear" would fail
    // where nullopt is expected.
    for (const Case& c : cases) EXPECT_EQ(dictionary.Meaning(c.word), c.meaning) << c.word;
}

TEST(UserDictionary, AWordHoldingSqlFindsNothingAndChangesNothing) {
    // The doubled quote is SQL's way to write one quote, so the stored word is "it's". Finding it
    // later shows that a quote in a word is matched as data and not merely rejected.
    const fs::path path = MakeDictionary(Folder("sql"), "('apple', 'my apple'), ('it''s', 'it is')");
    {
        DataAccess::UserDictionary dictionary;
        ASSERT_TRUE(dictionary.Open(path.string()));
        // The first four words would widen or end a query put together from text. The last two
        // hold the LIKE wildcards: "a_ple" would find "apple" if the look-up compared by pattern.
        for (const char* word : {"x' OR '1'='1", "apple'; DELETE FROM english; --", "\"apple\"", "' OR 1=1 --",
                                 "apple%", "a_ple"})
            EXPECT_EQ(dictionary.Meaning(word), std::nullopt) << word;
        EXPECT_EQ(dictionary.Meaning("it's"), "it is");
    }
    // Counted after the block has destroyed the dictionary. Both rows must still be there, so the
    // DELETE inside the second word was not run.
    EXPECT_EQ(RowCount(path), 2);
}

TEST(UserDictionary, UnusableFilesFailToOpen) {
    const fs::path folder = Folder("bad");
    // One object goes through all three failures, so a failed Open must leave it fit for another
    // try and for a look-up that answers none.
    DataAccess::UserDictionary dictionary;
    EXPECT_FALSE(dictionary.Open((folder / "userdict.mdb").string()));  // missing
    // sqlite3_open creates a missing file by default, so a plain open would leave an empty
    // database behind here.
    EXPECT_FALSE(fs::exists(folder / "userdict.mdb"));                 // and not created
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Open reads it.
    std::ofstream(folder / "userdict.mdb") << "Standard Jet DB, not SQLite at all, padded out to a page or so.";
    EXPECT_FALSE(dictionary.Open((folder / "userdict.mdb").string()));  // damaged
    fs::remove(folder / "userdict.mdb");
    sqlite3* db = nullptr;
    sqlite3_open((folder / "userdict.mdb").c_str(), &db);
    // A sound SQLite file with the right columns but another table name. Opening the file is
    // therefore not enough; Open has to notice that "english" is missing.
    Exec(db, "CREATE TABLE words (word TEXT, mean TEXT)");
    sqlite3_close(db);
    EXPECT_FALSE(dictionary.Open((folder / "userdict.mdb").string()));  // no table "english"
    EXPECT_EQ(dictionary.Meaning("apple"), std::nullopt);
}

TEST(UserDictionary, ALockedFileIsUnusable) {
    const fs::path path = MakeDictionary(Folder("locked"), "('apple', 'my apple')");
    sqlite3* writer = nullptr;
    sqlite3_open(path.c_str(), &writer);
    // An exclusive transaction keeps other connections from reading, so Open has to find the lock
    // itself instead of leaving it to the first look-up. After the COMMIT the same object opens
    // the same file.
    Exec(writer, "BEGIN EXCLUSIVE");
    DataAccess::UserDictionary dictionary;
    EXPECT_FALSE(dictionary.Open(path.string()));
    Exec(writer, "COMMIT");
    sqlite3_close(writer);
    EXPECT_TRUE(dictionary.Open(path.string()));
}

TEST(UserDictionary, TheProgramsDictionaryIsNotHeldExclusively) {
    const fs::path folder = Folder("program");
    const fs::path path = MakeDictionary(folder, "('apple', 'my apple')");
    DICMAIN::ProgramFolder = folder.string();
    // Set to 0 first, so the later -1 can come just from the failed opening.
    DICMAIN::UserDictUnusable = 0;
    DataAccess::OpenUserDictionary();
    EXPECT_EQ(DICMAIN::UserDictUnusable, 0);
    EXPECT_EQ(DataAccess::GetUserMeaning("apple"), "my apple");
    // Another program may write the file meanwhile.
    sqlite3* writer = nullptr;
    sqlite3_open(path.c_str(), &writer);
    // This insert succeeds while the program has its dictionary open, so no lock is kept between
    // look-ups. The new row is then found without opening again.
    Exec(writer, "INSERT INTO english VALUES ('pear', 'my pear')");
    sqlite3_close(writer);
    EXPECT_EQ(DataAccess::GetUserMeaning("pear"), "my pear");

    // Without the file the flag is set and every look-up answers none.
    fs::remove(path);
    // The old connection could go on reading the removed file, so it is closed before the second
    // opening looks for the path.
    DataAccess::CloseUserDictionary();
    DataAccess::OpenUserDictionary();
    EXPECT_EQ(DICMAIN::UserDictUnusable, -1);
    EXPECT_EQ(DataAccess::GetUserMeaning("apple"), std::nullopt);
    // The folder and the flag are globals of the program; they are put back for the tests that
    // follow in this process.
    DICMAIN::ResetProgramValues();
}

}  // namespace
