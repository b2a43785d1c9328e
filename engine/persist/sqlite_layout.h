#pragma once
// Checks that a database file holds the layout this game wrote, before anything is written to
// it: a file that fails them is damaged or foreign and is set aside, never changed.
#include <cstdint>
#include <span>
#include <stdexcept>

#include "engine/persist/sqlite_db.h"

namespace engine {

// The file is not a database of ours, or its content does not hold together.
class StoreFileDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ColumnLayout {
    const char* name;
    const char* type;
    std::int64_t primaryKey;  // position in the primary key, 0 when not part of it
};

// Throws StoreFileDamaged unless `table` exists with exactly these columns, in this order.
void checkColumns(SqliteDb& db, const char* table, std::span<const ColumnLayout> columns);

// Writes a new file's layout in one transaction: all of it, or nothing if a statement fails.
void createLayout(SqliteDb& db, const char* sql);

// Throws StoreFileDamaged unless SQLite's quick check finds the file whole.
void checkIntegrity(SqliteDb& db);

// Rethrows a failure SQLite blames on the file's content as StoreFileDamaged; any other failure
// (no permission, full disk, locked) is rethrown as it is, since it says nothing about the file.
[[noreturn]] void rethrowClassified(const SqliteFailure& failure);

}  // namespace engine
