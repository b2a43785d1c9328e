#pragma once
// The store's file: one SQLite table of integer values by key, marked with our application id
// and schema version so a foreign or damaged file is recognised before anything is written.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/persist/sqlite_db.h"
#include "engine/persist/sqlite_layout.h"

namespace engine {

class IntTable {
  public:
    // Opens the file, creating the layout in a new or empty database. Throws StoreFileDamaged
    // for a file that must not be used, SqliteFailure when the file cannot be opened at all.
    explicit IntTable(const std::filesystem::path& file);

    // Calls `row` for every stored value.
    void readAll(const std::function<void(std::string key, int value)>& row);
    // Each call is one transaction, committed and synced before it returns.
    void put(std::string_view key, int value);
    void clear();

  private:
    void checkStillInPlace();

    SqliteDb db_;
    SqliteStatement put_;
    SqliteStatement clear_;
};

}  // namespace engine
