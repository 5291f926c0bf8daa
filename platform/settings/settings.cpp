/*
 * Runs each settings call as one SQL statement on the settings table, inside a callback that
 * with_database gives a connection. Application, section and key together pick the row, and they
 * are bound as parameters, so nothing in a name or value is read as SQL. The writing calls return
 * with_database's result; the reading calls ignore it and return a local that the callback fills
 * in.
 */
#include "platform/settings/settings.h"

#include "platform/settings/database.h"

namespace platform::settings {

using settings_detail::Statement;
using settings_detail::with_database;

std::string get(std::string_view application, std::string_view section, std::string_view key,
                std::string_view fallback) {
    // Starts as the fallback and changes only when a row is read, so a callback that never runs
    // still leaves the right answer.
    std::string value(fallback);
    with_database([&](sqlite3* db) {
        Statement select(db, "SELECT value FROM settings WHERE application = ?1 AND section = ?2 AND \"key\" = ?3");
        select.bind(1, application).bind(2, section).bind(3, key);
        if (select.step() == SQLITE_ROW) value = select.column_text(0);
        return true;
    });
    return value;
}

bool save(std::string_view application, std::string_view section, std::string_view key, std::string_view value) {
    return with_database([&](sqlite3* db) {
        // A conflict updates the value alone: the row keeps its rowid, on which the order of
        // list() rests, and the first spelling of its names.
        Statement upsert(db,
                         "INSERT INTO settings (application, section, \"key\", value) VALUES (?1, ?2, ?3, ?4)"
                         " ON CONFLICT (application, section, \"key\") DO UPDATE SET value = excluded.value");
        upsert.bind(1, application).bind(2, section).bind(3, key).bind(4, value);
        return upsert.step() == SQLITE_DONE;
    });
}

bool remove(std::string_view application, std::string_view section, std::string_view key) {
    return with_database([&](sqlite3* db) {
        Statement del(db, "DELETE FROM settings WHERE application = ?1 AND section = ?2 AND \"key\" = ?3");
        del.bind(1, application).bind(2, section).bind(3, key);
        // A delete that matches no row also ends in SQLITE_DONE, so only the change count, read
        // after the step, tells the two apart.
        return del.step() == SQLITE_DONE && sqlite3_changes(db) > 0;
    });
}

bool remove_section(std::string_view application, std::string_view section) {
    return with_database([&](sqlite3* db) {
        Statement del(db, "DELETE FROM settings WHERE application = ?1 AND section = ?2");
        del.bind(1, application).bind(2, section);
        return del.step() == SQLITE_DONE && sqlite3_changes(db) > 0;
    });
}

std::vector<std::pair<std::string, std::string>> list(std::string_view application, std::string_view section) {
    std::vector<std::pair<std::string, std::string>> values;
    with_database([&](sqlite3* db) {
        Statement select(db, "SELECT \"key\", value FROM settings WHERE application = ?1 AND section = ?2 ORDER BY rowid");
        select.bind(1, application).bind(2, section);
        while (select.step() == SQLITE_ROW) values.emplace_back(select.column_text(0), select.column_text(1));
        return true;
    });
    return values;
}

}  // namespace platform::settings
