// The notes database on temporary files: the word key, what leaving a note box
// writes, missing and damaged files, quotes in words, two processes writing at
// once and a backup taken while one of them writes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text/gbk.h"
#include "programs/common/usernote.h"

namespace fs = std::filesystem;
using usernote::NotesDatabase;
using usernote::SaveOutcome;

namespace {

fs::path Folder(const std::string& name) {
    const fs::path folder = fs::path(std::getenv("HOME")) / "usernote" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

int Count(const std::string& path) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM English", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

// Writes `count` notes "<prefix><i>" from a child process; its pid.
pid_t WriteInChild(const std::string& path, const std::string& prefix, int count) {
    const pid_t child = fork();
    if (child != 0) return child;
    NotesDatabase notes;
    int failed = notes.Open(path) ? 0 : 1;
    for (int i = 0; i < count && !failed; ++i)
        if (!notes.Put(prefix + std::to_string(i), "note " + prefix + std::to_string(i))) failed = 1;
    notes.Close();
    _exit(failed);
}

int ExitOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(UserNote, TheKeyIsTheTrimmedWordsFirstTwentyCharacters) {
    EXPECT_EQ(usernote::NormalisedWord("  abandon "), "abandon");
    EXPECT_EQ(usernote::NormalisedWord("abcdefghijklmnopqrstuvwxy"), "abcdefghijklmnopqrst");
    // A Chinese character counts one: twenty of them are forty bytes.
    const std::string chinese = Gbk("一二三四五六七八九十一二三四五六七八九十多出来的");
    EXPECT_EQ(usernote::NormalisedWord(chinese), chinese.substr(0, 40));
    EXPECT_EQ(usernote::NormalisedWord(Gbk("a一b")), Gbk("a一b"));
}

TEST(UserNote, NotesAreSharedByTheirKeyAndLeavingTheBoxWritesOnlyAChange) {
    const fs::path folder = Folder("notes");
    const std::string path = (folder / "usernote.mdb").string();
    std::string error;
    ASSERT_TRUE(usernote::CreateEmptyDatabase(path, error)) << error;
    NotesDatabase notes;
    ASSERT_TRUE(notes.Open(path));

    // Two 25-letter words with the same first 20 letters share one note, and two
    // Chinese phrases that differ after their 20th character too.
    EXPECT_EQ(usernote::SaveNote(notes, "abcdefghijklmnopqrstuvwxy", "first", ""), SaveOutcome::Stored);
    EXPECT_EQ(notes.LookUp("abcdefghijklmnopqrstZZZZZ").value_or(""), "first");
    const std::string phrase = Gbk("一二三四五六七八九十一二三四五六七八九十甲");
    const std::string other = Gbk("一二三四五六七八九十一二三四五六七八九十乙");
    EXPECT_EQ(usernote::SaveNote(notes, phrase, Gbk("笔记\r\n第二行"), ""), SaveOutcome::Stored);
    EXPECT_EQ(notes.LookUp(other).value_or(""), Gbk("笔记\r\n第二行"));

    // The prompt, and a text restored to the loaded note, write nothing.
    EXPECT_EQ(usernote::SaveNote(notes, "cat", usernote::kNoNotePrompt, ""), SaveOutcome::Nothing);
    // Keys that reached the box while it showed the prompt are no note either.
    EXPECT_EQ(usernote::SaveNote(notes, "cat", "x" + std::string(usernote::kNoNotePrompt), ""), SaveOutcome::Nothing);
    EXPECT_EQ(usernote::SaveNote(notes, "cat", std::string(usernote::kNoNotePrompt) + "\r\n1", ""), SaveOutcome::Nothing);
    EXPECT_EQ(usernote::SaveNote(notes, "cat", "  ", ""), SaveOutcome::Nothing);
    EXPECT_FALSE(notes.LookUp("cat"));
    EXPECT_EQ(usernote::SaveNote(notes, "abcdefghijklmnopqrstuvwxy", "first", "first"), SaveOutcome::Nothing);
    // Blanks around a note are kept; a blank note deletes it.
    EXPECT_EQ(usernote::SaveNote(notes, " cat ", "  a pet  ", ""), SaveOutcome::Stored);
    EXPECT_EQ(notes.LookUp("cat").value_or(""), "  a pet  ");
    EXPECT_EQ(usernote::SaveNote(notes, "cat", " \r\n ", "  a pet  "), SaveOutcome::Deleted);
    EXPECT_FALSE(notes.LookUp("cat"));

    // Quotes in a word are plain bytes of the key.
    for (const char* word : {"o'clock", "x'; DROP TABLE English; --", "\"quoted\""})
        EXPECT_EQ(usernote::SaveNote(notes, word, std::string("on ") + word, ""), SaveOutcome::Stored) << word;
    EXPECT_EQ(notes.LookUp("o'clock").value_or(""), "on o'clock");
    EXPECT_EQ(notes.LookUp("x'; DROP TABLE English; --").value_or(""), "on x'; DROP TABLE English; --");
    notes.Close();
    EXPECT_EQ(Count(path), 5);
    EXPECT_FALSE(fs::exists(path + "-wal") && fs::file_size(path + "-wal") > 0) << "closing checkpoints the log";
}

TEST(UserNote, AMissingOrDamagedFileTurnsNotesOff) {
    const fs::path folder = Folder("bad");
    NotesDatabase notes;
    EXPECT_FALSE(notes.Open((folder / "usernote.mdb").string()));
    EXPECT_FALSE(fs::exists(folder / "usernote.mdb")) << "never created by opening";
    std::ofstream(folder / "damaged.mdb") << "Standard Jet DB, not SQLite";
    EXPECT_FALSE(notes.Open((folder / "damaged.mdb").string()));
    EXPECT_EQ(usernote::SaveNote(notes, "cat", "a pet", ""), SaveOutcome::Nothing);
    // A SQLite file without the notes table is no notes database either.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "other.mdb").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE Other (x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(notes.Open((folder / "other.mdb").string()));
}

TEST(UserNote, TwoProcessesWritingAtOnceLoseNoNote) {
    const fs::path folder = Folder("two");
    const std::string path = (folder / "usernote.mdb").string();
    std::string error;
    ASSERT_TRUE(usernote::CreateEmptyDatabase(path, error)) << error;
    const pid_t first = WriteInChild(path, "a", 200);
    const pid_t second = WriteInChild(path, "b", 200);
    EXPECT_EQ(ExitOf(first), 0);
    EXPECT_EQ(ExitOf(second), 0);
    EXPECT_EQ(Count(path), 400);
}

TEST(UserNote, ABackupTakenWhileAnotherProgramWritesRestoresEveryNoteItHad) {
    const fs::path folder = Folder("backup");
    const std::string path = (folder / "usernote.mdb").string();
    const std::string copy = (folder / "backup.mdb").string();
    std::string error;
    ASSERT_TRUE(usernote::CreateEmptyDatabase(path, error)) << error;
    {
        NotesDatabase notes;
        ASSERT_TRUE(notes.Open(path));
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(notes.Put("early" + std::to_string(i), "kept"));
    }
    const pid_t writer = WriteInChild(path, "late", 200);
    ASSERT_TRUE(usernote::CopyDatabase(path, copy, error)) << error;
    EXPECT_EQ(ExitOf(writer), 0);
    const int backed_up = Count(copy);
    EXPECT_GE(backed_up, 50);
    EXPECT_LE(backed_up, 250);
    // Restoring it over the installed file gives those notes back, readable.
    ASSERT_TRUE(usernote::CopyDatabase(copy, path, error)) << error;
    EXPECT_EQ(Count(path), backed_up);
    NotesDatabase notes;
    ASSERT_TRUE(notes.Open(path));
    EXPECT_EQ(notes.LookUp("early49").value_or(""), "kept");
}
