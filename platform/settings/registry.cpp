/*
 * Reads, writes and deletes registry values as rows of the settings database. Each call first
 * turns root, path and name into a Row, which picks the table: current-user paths with an
 * application and a section below the settings key go to the settings table, the others to the
 * registry table. The call then builds its SQL from that table's fixed strings, binds the names as
 * parameters and runs it inside with_database.
 */
#include "platform/settings/registry.h"

#include <functional>
#include <vector>

#include "platform/settings/database.h"
#include "platform/settings/gbk_names.h"

namespace platform::settings {

using settings_detail::compare_names;
using settings_detail::split_key_path;
using settings_detail::Statement;
using settings_detail::with_database;

namespace {

std::string join(const std::vector<std::string_view>& parts, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (i > from) joined += '\\';
        joined += parts[i];
    }
    return joined;
}

// The two tables, each with its three name columns in the order of Row.
struct Table {
    const char* name;
    // Serves both as the insert list and as the conflict target, so it must name exactly the
    // columns of the table's primary key.
    const char* columns;
    const char* where;
};
constexpr Table kSettingsTable{"settings", "application, section, \"key\"",
                               " WHERE application = ?1 AND section = ?2 AND \"key\" = ?3"};
constexpr Table kRegistryTable{"registry", "root, path, name", " WHERE root = ?1 AND path = ?2 AND name = ?3"};

// The table and the three names that hold one registry value.
struct Row {
    const Table* table;
    std::string first, second, name;

    // Parameters 1 to 3 are the names in all statements here; 4 is left for the value.
    void bind_names(Statement& s) const { s.bind(1, first).bind(2, second).bind(3, name); }
};

Row row_of(std::string_view root, std::string_view path, std::string_view name) {
    if (auto address = settings_address(root, path))
        return {&kSettingsTable, std::move(address->application), std::move(address->section), std::string(name)};
    // Stray, doubled or trailing backslashes name the same key.
    return {&kRegistryTable, std::string(root), join(split_key_path(path), 0), std::string(name)};
}

// bind_value must bind parameter 4. An existing row only has its value replaced: writing "APP"
// after "App" updates the same row, and the stored name stays "App".
bool write_value(std::string_view root, std::string_view path, std::string_view name,
                 const std::function<void(Statement&)>& bind_value) {
    Row row = row_of(root, path, name);
    std::string columns = row.table->columns;
    std::string sql = std::string("INSERT INTO ") + row.table->name + " (" + columns + ", value) VALUES (?1, ?2, ?3, ?4)" +
                      " ON CONFLICT (" + columns + ") DO UPDATE SET value = excluded.value";
    return with_database([&](sqlite3* db) {
        Statement upsert(db, sql.c_str());
        row.bind_names(upsert);
        bind_value(upsert);
        return upsert.step() == SQLITE_DONE;
    });
}

}  // namespace

std::optional<SettingsAddress> settings_address(std::string_view root, std::string_view path) {
    if (compare_names(root, kCurrentUser) != 0) return std::nullopt;
    std::vector<std::string_view> fixed = split_key_path(kSettingsKey);
    std::vector<std::string_view> parts = split_key_path(path);
    // An application and at least one section part must follow the settings key. Below it,
    // App\Main\Recent gives application App and section Main\Recent, while App alone gives nullopt
    // and so lands in the registry table.
    if (parts.size() < fixed.size() + 2) return std::nullopt;
    for (std::size_t i = 0; i < fixed.size(); ++i)
        if (compare_names(parts[i], fixed[i]) != 0) return std::nullopt;
    return SettingsAddress{std::string(parts[fixed.size()]), join(parts, fixed.size() + 1)};
}

std::optional<RegistryValue> registry_read(std::string_view root, std::string_view path, std::string_view name) {
    Row row = row_of(root, path, name);
    std::optional<RegistryValue> value;
    std::string sql = std::string("SELECT value FROM ") + row.table->name + row.table->where;
    with_database([&](sqlite3* db) {
        Statement select(db, sql.c_str());
        row.bind_names(select);
        // Without a row the result stays empty, so the caller sees nullopt just as when the
        // database cannot be opened.
        if (select.step() != SQLITE_ROW) return true;
        RegistryValue found;
        // The type is asked before column_text, whose conversion would leave it undefined. An
        // integer 7 gives number 7 and also text "7".
        if (select.column_type(0) == SQLITE_INTEGER) {
            found.kind = RegistryValue::Kind::Number;
            found.number = static_cast<std::int32_t>(select.column_int(0));
        }
        found.text = select.column_text(0);
        value = std::move(found);
        return true;
    });
    return value;
}

bool registry_write_text(std::string_view root, std::string_view path, std::string_view name, std::string_view text) {
    return write_value(root, path, name, [&](Statement& s) { s.bind(4, text); });
}

bool registry_write_number(std::string_view root, std::string_view path, std::string_view name, std::int32_t number) {
    return write_value(root, path, name, [&](Statement& s) { s.bind(4, static_cast<long long>(number)); });
}

bool registry_delete(std::string_view root, std::string_view path, std::string_view name) {
    Row row = row_of(root, path, name);
    std::string sql = std::string("DELETE FROM ") + row.table->name + row.table->where;
    return with_database([&](sqlite3* db) {
        Statement del(db, sql.c_str());
        row.bind_names(del);
        // A DELETE that matches nothing also ends in SQLITE_DONE, so the change count tells
        // whether a row went. The lock held around work keeps other threads' writes through
        // with_database from altering that count in between.
        return del.step() == SQLITE_DONE && sqlite3_changes(db) > 0;
    });
}

}  // namespace platform::settings
