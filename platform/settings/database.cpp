/*
 * Opens one SQLite connection for the process, keeps it behind a mutex and lends it to callers,
 * with a wrapper for prepared statements. with_database first settles whether the held connection
 * still fits this process and path, opens a new one if not, then runs the caller's work with the
 * mutex held throughout. Statements must end inside that work, because sqlite3_close refuses a
 * connection that still has unfinalised ones.
 */
#include "platform/settings/database.h"

#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/folders/folders.h"
#include "platform/settings/gbk_names.h"

namespace platform::settings_detail {
namespace {

constexpr int kBusyTimeoutMs = 30000;
constexpr const char* kFileName = "settings.db";

// The value column has no declared type, so SQLite keeps what it is given: "12" written as text is
// not turned into the number 12. The keys use the collation, so names that differ only in ASCII
// case share one row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " application TEXT NOT NULL COLLATE gbknocase,"
    " section TEXT NOT NULL COLLATE gbknocase,"
    " \"key\" TEXT NOT NULL COLLATE gbknocase,"
    " value NOT NULL,"
    " PRIMARY KEY (application, section, \"key\"));"
    "CREATE TABLE IF NOT EXISTS registry ("
    " root TEXT NOT NULL COLLATE gbknocase,"
    " path TEXT NOT NULL COLLATE gbknocase,"
    " name TEXT NOT NULL COLLATE gbknocase,"
    " value NOT NULL,"
    " PRIMARY KEY (root, path, name));";

int collate_gbk_nocase(void*, int a_len, const void* a, int b_len, const void* b) {
    return compare_names({static_cast<const char*>(a), static_cast<std::size_t>(a_len)},
                         {static_cast<const char*>(b), static_cast<std::size_t>(b_len)});
}

// Runs one statement without results, waiting while another connection holds the
// lock it needs (switching to WAL takes the busy handler only in some cases).
bool exec_patiently(sqlite3* db, const char* sql) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        // Only lock conflicts are tried again; another error ends the call at once.
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

sqlite3* open_database(const std::string& path) {
    std::error_code error;
    // SQLITE_OPEN_CREATE makes the file but not its folder.
    if (platform::ensure_settings_folder(error).empty()) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open may still hand back a handle, which has to be closed.
        sqlite3_close(db);
        return nullptr;
    }
    // The order matters: the timeout covers the statements after it, and the schema cannot be
    // created before its collation is registered.
    bool ready = sqlite3_busy_timeout(db, kBusyTimeoutMs) == SQLITE_OK &&
                 sqlite3_create_collation(db, "gbknocase", SQLITE_UTF8, nullptr, collate_gbk_nocase) == SQLITE_OK &&
                 exec_patiently(db, "PRAGMA journal_mode=WAL;") && exec_patiently(db, "PRAGMA synchronous=NORMAL;") &&
                 exec_patiently(db, kSchema);
    if (!ready) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

struct Connection {
    std::mutex lock;
    sqlite3* db = nullptr;
    std::string path;
    pid_t owner = 0;
};

Connection& connection() {
    static Connection* shared = new Connection;  // lives to the end of the process
    return *shared;
}

}  // namespace

std::string database_path() {
    std::string folder = platform::settings_folder();
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

// The mutex is not recursive, so work must not call with_database itself.
bool with_database(const std::function<bool(sqlite3*)>& work) {
    Connection& c = connection();
    std::lock_guard guard(c.lock);
    std::string path = database_path();
    if (path.empty()) return false;
    if (c.db && c.owner != getpid()) c.db = nullptr;  // a fork's copy belongs to the parent: leave it
    if (c.db && c.path != path) {
        sqlite3_close(c.db);
        c.db = nullptr;
    }
    if (!c.db) {
        c.db = open_database(path);
        if (!c.db) return false;
        c.path = path;
        c.owner = getpid();
    }
    return work(c.db);
}

Statement::Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would store as NULL.
    const char* bytes = text.empty() ? "" : text.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so text may be gone before step.
    if (stmt_) sqlite3_bind_text(stmt_, index, bytes, static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int index, long long number) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, number);
    return *this;
}

// After a failed prepare the binds do nothing and step gives SQLITE_MISUSE, so a caller that
// compares with SQLITE_DONE or SQLITE_ROW needs no separate ok() test.
int Statement::step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

// The text is fetched before its length because the call may convert the value, an integer 7
// becoming "7". NULL gives an empty string.
std::string Statement::column_text(int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))) : std::string();
}

long long Statement::column_int(int index) { return sqlite3_column_int64(stmt_, index); }

int Statement::column_type(int index) { return sqlite3_column_type(stmt_, index); }

}  // namespace platform::settings_detail
