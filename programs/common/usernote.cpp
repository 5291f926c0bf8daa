/*
 * Stores learners' word notes in an SQLite table and carries them between that table and a
 * window's note box. Open has to succeed before lookups, writes or backups do anything. From then
 * on ShowWordNote fills the box and records the loaded note in CurNoteText, NoteBoxText reads the
 * box back in the same byte form, and SaveNote compares the two to choose between storing,
 * deleting and doing nothing. Creating and copying database files go through a temporary file that
 * is renamed into place at the end, so a failed attempt leaves the old target alone.
 */
#include "programs/common/usernote.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include <QPlainTextEdit>
#include <QWidget>

#include "platform/text/gbk.h"

namespace usernote {

// Holds the stored GBK bytes with their CR LF breaks, never the prompt or the notes-off text.
// Empty means no note was loaded, which is what SaveNote expects as `loaded`.
std::string CurNoteText;

namespace {

constexpr int kBusyMilliseconds = 5000;

// Strips blanks and tabs only; line breaks stay, so SaveNote tests for them separately. The result
// points into the caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// One statement with text parameters bound in order; the first column of the
// first row into `out` when given. SQLITE_DONE or SQLITE_ROW on success.
int Run(sqlite3* db, const char* sql, std::initializer_list<std::string_view> parameters, std::string* out = nullptr) {
    sqlite3_stmt* statement = nullptr;
    // Table and column names are resolved here, so a database without them fails before a step is
    // made. The statement is then still null and needs no finalizing.
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return SQLITE_ERROR;
    int i = 1;
    // Parameters count from 1. Keys and notes are bound as blobs because SQLite never treats a
    // blob as equal to a text value; reading and writing must therefore bind the same way.
    for (std::string_view p : parameters)
        sqlite3_bind_blob(statement, i++, p.data(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW && out) {
        // SQLite returns a null pointer for a zero-length blob, hence the empty string. The bytes
        // belong to the statement and must be copied before it is finalized.
        const void* bytes = sqlite3_column_blob(statement, 0);
        *out = bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)))
                     : std::string();
    }
    sqlite3_finalize(statement);
    return step;
}

bool Backup(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) return false;
    int step;
    // Pages in batches; a busy or locked source is retried until the copy is whole.
    do {
        // SQLITE_OK means 64 more pages were copied and others remain; SQLITE_DONE ends the loop,
        // as does a real error.
        step = sqlite3_backup_step(backup, 64);
        if (step == SQLITE_BUSY || step == SQLITE_LOCKED) sqlite3_sleep(10);
    } while (step == SQLITE_OK || step == SQLITE_BUSY || step == SQLITE_LOCKED);
    // Finishing comes first in the test because it has to release the backup handle even after a
    // failed step.
    return sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
}

// The process number keeps two programs from writing the same temporary file, and staying in the
// target's folder lets the rename replace the target in one step. With process 4321, "notes.mdb"
// gives "notes.mdb.tmp4321".
std::string TemporaryBeside(const std::string& path) {
    return path + ".tmp" + std::to_string(::getpid());
}

// Copies the database `from` (open) into a new file at `to`, through a file beside it.
bool BackupInto(sqlite3* from, const std::string& to, std::string& error) {
    const std::string temporary = TemporaryBeside(to);
    std::error_code ignored;
    // A leftover with the same name would otherwise be opened and used as the target.
    std::filesystem::remove(temporary, ignored);
    sqlite3* target = nullptr;
    bool done = sqlite3_open_v2(temporary.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
                Backup(from, target);
    // SQLite records backup errors on the destination connection, so the message is read from
    // there, and before the close frees it.
    if (!done && target) error = sqlite3_errmsg(target);
    // The copy is a plain file of its own: no log beside it.
    if (done) done = sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(target);
    std::error_code moved;
    if (done) std::filesystem::rename(temporary, to, moved);
    if (!done || moved) {
        if (moved) error = moved.message();
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

// Trims first and cuts afterwards, so leading blanks don't use up the 20 characters. Lookups and
// writes both pass through here; changing the rule would make notes stored under the old keys
// unreachable.
std::string NormalisedWord(std::string_view word) {
    word = Trim(word);
    std::size_t end = 0;
    for (int characters = 0; characters < kWordCharacters && end < word.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(word[end]);
        // A lead byte takes its follower along, so a cut never splits a character: 25 letters keep
        // 20 bytes, 25 Chinese characters keep 40. A lead byte at the very end counts as one,
        // which keeps `end` within the word.
        end += (lead >= 0x81 && lead <= 0xFE && end + 1 < word.size()) ? 2 : 1;
    }
    return std::string(word.substr(0, end));
}

NotesDatabase::~NotesDatabase() { Close(); }

bool NotesDatabase::Open(const std::string& path) {
    Close();
    // Read-write, never created: a missing file means notes are off.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it has to be closed too.
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    std::string mode;
    // SQLite reads the file lazily, so damage shows only at the first statement. The count yields
    // a row even for an empty table, while the index query yields one only if the index exists;
    // Put's ON CONFLICT depends on that index.
    const bool usable =
        Run(db_, "SELECT count(*) FROM English WHERE word = ?", {std::string_view("")}) == SQLITE_ROW &&
        Run(db_, "PRAGMA journal_mode=WAL", {}, &mode) == SQLITE_ROW &&
        Run(db_, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'EnglishIdx'", {}) == SQLITE_ROW;
    if (!usable) {
        Close();
        return false;
    }
    return true;
}

void NotesDatabase::Close() {
    if (!db_) return;
    // Moves the log into the main file and empties it. The result is ignored: if another program
    // blocks this, its notes and ours remain readable through the log.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<std::string> NotesDatabase::LookUp(std::string_view word) const {
    if (!db_) return std::nullopt;
    std::string note;
    // The temporary key lives until the end of this full expression, so the view passed to Run
    // stays valid.
    if (Run(db_, "SELECT note FROM English WHERE word = ?", {NormalisedWord(word)}, &note) != SQLITE_ROW)
        return std::nullopt;
    return note;
}

bool NotesDatabase::Put(std::string_view word, std::string_view note) {
    // Insert and replace are a single statement, so no other program can slip in between a check
    // and a write.
    return db_ && Run(db_,
                      "INSERT INTO English (word, note) VALUES (?1, ?2) "
                      "ON CONFLICT(word) DO UPDATE SET note = excluded.note",
                      {NormalisedWord(word), note}) == SQLITE_DONE;
}

bool NotesDatabase::Remove(std::string_view word) {
    // Deleting a word that has no note also ends in SQLITE_DONE and counts as success.
    return db_ && Run(db_, "DELETE FROM English WHERE word = ?", {NormalisedWord(word)}) == SQLITE_DONE;
}

bool NotesDatabase::BackupTo(const std::string& path) const {
    std::string error;
    return db_ && BackupInto(db_, path, error);
}

bool CreateEmptyDatabase(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const std::string temporary = TemporaryBeside(path);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    bool done = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db,
                             "CREATE TABLE English (word BLOB NOT NULL, note BLOB NOT NULL);"
                             "CREATE UNIQUE INDEX EnglishIdx ON English (word);",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
    // The handle is null only when SQLite could not allocate it, so there is no connection to ask
    // for a message.
    if (!done) error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    std::error_code moved;
    if (done) std::filesystem::rename(temporary, path, moved);
    if (!done || moved) {
        if (moved) error = moved.message();
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool CopyDatabase(const std::string& from, const std::string& to, std::string& error) {
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = source ? sqlite3_errmsg(source) : "out of memory";
        sqlite3_close(source);
        return false;
    }
    sqlite3_busy_timeout(source, kBusyMilliseconds);
    const bool done = BackupInto(source, to, error);
    sqlite3_close(source);
    return done;
}

SaveOutcome SaveNote(NotesDatabase& notes, std::string_view word, std::string_view box_text, std::string_view loaded) {
    if (!notes.IsOpen()) return SaveOutcome::Nothing;
    // The prompt, alone or with keys typed into it, is never a note.
    if (box_text.find(Trim(kNoNotePrompt)) != std::string_view::npos) return SaveOutcome::Nothing;
    // A byte comparison, so both texts need CR LF breaks; NoteBoxText puts them back for this.
    if (box_text == loaded) return SaveOutcome::Nothing;  // restored to what it was
    if (Trim(box_text).empty() || Trim(box_text).find_first_not_of("\r\n") == std::string_view::npos) {
        // Emptying a box that had no note leaves the database untouched; emptying one that had a
        // note deletes it.
        if (loaded.empty()) return SaveOutcome::Nothing;
        return notes.Remove(word) ? SaveOutcome::Deleted : SaveOutcome::Failed;
    }
    return notes.Put(word, box_text) ? SaveOutcome::Stored : SaveOutcome::Failed;
}

NotesDatabase& SharedNotes() {
    // Built on the first call and still closed until someone calls Open; its destructor closes it
    // at program exit.
    static NotesDatabase notes;
    return notes;
}

void ShowWordNote(QWidget* window, std::string_view word) {
    auto* box = window ? window->findChild<QPlainTextEdit*>(QStringLiteral("teNote")) : nullptr;
    if (!box) return;
    box->clear();
    if (!SharedNotes().IsOpen()) {
        box->setEnabled(false);
        box->setPlainText(QString::fromStdString(platform::gbk_to_utf8(kNotesOffText)));
        CurNoteText.clear();
        return;
    }
    box->setEnabled(true);
    CurNoteText = SharedNotes().LookUp(word).value_or(std::string());
    // The prompt goes into the box only. CurNoteText stays empty, so an untouched prompt can't
    // pass for a loaded note.
    QString shown = QString::fromStdString(platform::gbk_to_utf8(CurNoteText.empty() ? kNoNotePrompt : CurNoteText));
    box->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

std::string NoteBoxText(QWidget* window) {
    auto* box = window ? window->findChild<QPlainTextEdit*>(QStringLiteral("teNote")) : nullptr;
    if (!box) return {};
    QString text = box->toPlainText();
    // Reverses the line break change of ShowWordNote: "a\nb" in the box becomes "a\r\nb", equal to
    // the stored form.
    return platform::utf8_to_gbk(text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString());
}

}  // namespace usernote
