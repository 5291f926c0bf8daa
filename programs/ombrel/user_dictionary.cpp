/*
 * Answers word look-ups from an SQLite file through one prepared statement that lives as long as
 * the connection. Opening prepares it, each look-up resets it, binds the word and steps once, and
 * closing frees both handles. The free functions at the end work on one shared object and pass a
 * failed open on through a flag, which then turns look-ups away before they reach the object.
 */
#include "programs/ombrel/user_dictionary.h"

#include <sqlite3.h>

#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/ombrel/dic_main.h"

namespace DataAccess {

namespace {

// Another program writing the file holds the look-up no longer than this.
constexpr int kBusyMilliseconds = 200;

// An exact match before one that differs only in letter case.
constexpr const char* kLookUp =
    "SELECT mean FROM english WHERE word = ?1 COLLATE NOCASE AND mean IS NOT NULL AND mean <> '' "
    "ORDER BY word = ?1 DESC LIMIT 1";

// Built at the first call; its destructor closes the database at program exit if nobody did so
// earlier.
UserDictionary& ProgramDictionary() {
    static UserDictionary dictionary;
    return dictionary;
}

}  // namespace

UserDictionary::~UserDictionary() { Close(); }

bool UserDictionary::Open(const std::string& path) {
    Close();
    if (path.empty() || sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and it must still be closed.
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // Preparing reads the schema: a damaged or locked file, or one without the
    // table or its columns, fails here.
    if (sqlite3_prepare_v2(db_, kLookUp, -1, &lookup_, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    return true;
}

void UserDictionary::Close() {
    // The statement goes first: sqlite3_close refuses with SQLITE_BUSY while one is open. Both
    // calls accept null, so closing twice, or before any open, does nothing.
    sqlite3_finalize(lookup_);
    lookup_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<std::string> UserDictionary::Meaning(std::string_view word) {
    if (!lookup_ || word.empty()) return std::nullopt;
    const std::string utf8 = platform::gbk_to_utf8(word);
    // SQLite refuses to bind to a statement that was stepped and not reset.
    sqlite3_reset(lookup_);
    sqlite3_bind_text(lookup_, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    std::optional<std::string> meaning;
    if (sqlite3_step(lookup_) == SQLITE_ROW) {
        // The text is fetched before its size, so the size counts the UTF-8 bytes. The pointer
        // lasts until the reset below, hence the conversion comes first.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lookup_, 0));
        const int size = sqlite3_column_bytes(lookup_, 0);
        if (text && size > 0) meaning = platform::utf8_to_gbk(std::string_view(text, static_cast<std::size_t>(size)));
    }
    // Ends the read, so that no shared lock stays on the file between look-ups and other programs
    // can write to it.
    sqlite3_reset(lookup_);
    sqlite3_clear_bindings(lookup_);
    return meaning;
}

void OpenUserDictionary() {
    const std::string path = platform::resolve_path(kUserDictionaryFile, DICMAIN::ProgramFolder);
    if (!ProgramDictionary().Open(path)) DICMAIN::UserDictUnusable = -1;
}

void CloseUserDictionary() { ProgramDictionary().Close(); }

std::optional<std::string> GetUserMeaning(std::string_view word) {
    if (DICMAIN::UserDictUnusable) return std::nullopt;
    return ProgramDictionary().Meaning(word);
}

}  // namespace DataAccess
