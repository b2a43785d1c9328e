/*
 * Compares a database with an expected table layout, creates a layout atomically, and sorts
 * failures into damaged files and everything else. Mismatches throw StoreFileDamaged directly,
 * while SQLite's own errors leave as SqliteFailure for rethrowClassified to sort.
 */
#include "engine/persist/sqlite_layout.h"

#include <string>

namespace engine {

void checkColumns(SqliteDb& db, const char* table, std::span<const ColumnLayout> columns) {
    SqliteStatement found =
        db.prepare("SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid");
    found.bind(1, std::string_view(table));
    std::size_t count = 0;
    while (found.step()) {
        // The count test comes first, so a surplus column throws before columns[count] is read out
        // of range.
        if (count >= columns.size() || found.columnText(0) != columns[count].name ||
            found.columnText(1) != columns[count].type ||
            found.columnInt(2) != columns[count].primaryKey) {
            throw StoreFileDamaged(std::string("unexpected layout of table ") + table);
        }
        ++count;
    }
    // An absent table yields no rows and ends here with count 0, as does a table whose last
    // columns are lacking.
    if (count != columns.size()) throw StoreFileDamaged(std::string("missing table ") + table);
}

void createLayout(SqliteDb& db, const char* sql) {
    db.exec("BEGIN IMMEDIATE");
    try {
        db.exec(sql);
        db.exec("COMMIT");
    } catch (...) {
        db.rollbackIfOpen();
        throw;
    }
}

void checkIntegrity(SqliteDb& db) {
    SqliteStatement check = db.prepare("PRAGMA quick_check");
    if (!check.step()) throw StoreFileDamaged("integrity check gave no answer");
    const std::string answer = check.columnText(0);
    if (answer != "ok") throw StoreFileDamaged("integrity check failed: " + answer);
}

void rethrowClassified(const SqliteFailure& failure) {
    if (failure.fileDamaged()) throw StoreFileDamaged(failure.what());
    throw failure;
}

}  // namespace engine
