// usernote: the learners' notes on words, shared by every book and learner of
// the installation, in the SQLite database "usernote.mdb" of the installation
// folder: table "English" with "word" (unique index "EnglishIdx") and "note",
// both GBK bytes as the suite's files hold text. The database is opened
// read-write and never created here (a missing or damaged file turns notes
// off), in WAL mode with a busy timeout, so that several programs can use it at
// once; every write is one statement keyed by the normalised word.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "programs/common/api.h"

class QWidget;
struct sqlite3;

namespace usernote {

inline constexpr std::string_view kDatabaseFile = "usernote.mdb";
inline constexpr int kWordCharacters = 20;
// The box's prompt for a word without a note (three leading blanks).
// "   当前单词无批注。请点击此处添加批注。"
inline constexpr std::string_view kNoNotePrompt =
    "   \xB5\xB1\xC7\xB0\xB5\xA5\xB4\xCA\xCE\xDE\xC5\xFA\xD7\xA2\xA1\xA3\xC7\xEB\xB5\xE3\xBB\xF7\xB4\xCB\xB4\xA6\xCC\xED"
    "\xBC\xD3\xC5\xFA\xD7\xA2\xA1\xA3";
// "批注数据库无法打开，批注功能无法使用。"
inline constexpr std::string_view kNotesOffText =
    "\xC5\xFA\xD7\xA2\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA\xA3\xAC\xC5\xFA\xD7\xA2\xB9\xA6\xC4\xDC\xCE"
    "\xDE\xB7\xA8\xCA\xB9\xD3\xC3\xA1\xA3";
// "批注保存失败，这条批注没有存入批注数据库。"
inline constexpr std::string_view kSaveFailedText =
    "\xC5\xFA\xD7\xA2\xB1\xA3\xB4\xE6\xCA\xA7\xB0\xDC\xA3\xAC\xD5\xE2\xCC\xF5\xC5\xFA\xD7\xA2\xC3\xBB\xD3\xD0\xB4\xE6\xC8"
    "\xEB\xC5\xFA\xD7\xA2\xCA\xFD\xBE\xDD\xBF\xE2\xA1\xA3";

// The key of a word: blanks trimmed at both ends, then its first 20 characters
// (a GBK double-byte character counts as one).
KALVO_MODULES_API std::string NormalisedWord(std::string_view word);

class KALVO_MODULES_API NotesDatabase {
public:
    NotesDatabase() = default;
    ~NotesDatabase();
    NotesDatabase(const NotesDatabase&) = delete;
    NotesDatabase& operator=(const NotesDatabase&) = delete;

    // False (and closed) when the file is missing, damaged or not a notes database.
    bool Open(const std::string& path);
    bool IsOpen() const { return db_ != nullptr; }
    // Writes the log back into the file and closes it.
    void Close();

    // The word's note; nothing when it has none (or on a failed read).
    std::optional<std::string> LookUp(std::string_view word) const;
    // Stores or replaces the note; false on a failed write.
    bool Put(std::string_view word, std::string_view note);
    bool Remove(std::string_view word);

    // A consistent copy of the open database into `path` (SQLite's online
    // backup: notes written meanwhile by other programs are in it or after it,
    // never half). False on failure; `path` is then left as it was.
    bool BackupTo(const std::string& path) const;

private:
    sqlite3* db_ = nullptr;
};

// An empty notes database at `path` (the installation's first one); false on failure.
KALVO_MODULES_API bool CreateEmptyDatabase(const std::string& path, std::string& error);
// Copies one notes database file onto another through the online backup, the
// target replaced through a temporary file beside it. False on failure.
KALVO_MODULES_API bool CopyDatabase(const std::string& from, const std::string& to, std::string& error);

// What a window's note box does when its word is left.
enum class SaveOutcome { Nothing, Stored, Deleted, Failed };
// `box_text` is the box's text, `loaded` the note shown for the word ("" for none).
KALVO_MODULES_API SaveOutcome SaveNote(NotesDatabase& notes, std::string_view word, std::string_view box_text,
                                       std::string_view loaded);

// The notes the programs of this run share (the review and browsing windows).
KALVO_MODULES_API NotesDatabase& SharedNotes();
KALVO_MODULES_API extern std::string CurNoteText;  // the current word's note as shown

// Fills the window's box "teNote" (a QPlainTextEdit) for the word: disabled with
// the notes-off text when the shared notes are not open.
KALVO_MODULES_API void ShowWordNote(QWidget* window, std::string_view word);
// The text of the window's "teNote" in GBK with CR LF line breaks, as notes are stored.
KALVO_MODULES_API std::string NoteBoxText(QWidget* window);

}  // namespace usernote
