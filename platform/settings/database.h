// The process's connection to the settings database, shared by the settings and
// registry calls. The database lies at $XDG_CONFIG_HOME/kalvo7/settings.db
// ($HOME/.config when XDG_CONFIG_HOME is unset); it is opened on first use, in
// WAL mode with a busy timeout so that several programs read and write at once,
// and opened again when that path changes or after a fork.
//
// Tables (names compare with the collation "gbknocase", see gbk_names.h):
//   settings (application, section, key, value)  the programs' values
//   registry (root, path, name, value)           registry values outside the programs' key
// A value is text, or an integer where a registry routine wrote a number.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform::settings_detail {

// Where the database lies for the current environment.
std::string database_path();

// Runs `work` with the open connection under the store's lock; false when the
// database cannot be opened (work is not run) or when work returns false.
bool with_database(const std::function<bool(sqlite3*)>& work);

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, long long number);
    // sqlite3_step's result.
    int step();
    std::string column_text(int index);
    long long column_int(int index);
    int column_type(int index);

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace platform::settings_detail
