#pragma once
// A thin owner of one SQLite connection and its prepared statements. Failures become
// SqliteFailure exceptions carrying SQLite's result code; callers in this module decide
// whether a failure means a damaged file, a failed write, or an unusable store.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteFailure : public std::runtime_error {
  public:
    SqliteFailure(int code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    // The extended result code (SQLITE_CORRUPT, SQLITE_IOERR_WRITE, ...).
    int code() const { return code_; }
    // True when SQLite says the file is not a database or its content is corrupt.
    bool fileDamaged() const;

  private:
    int code_;
};

class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in "?1".
    void bind(int index, std::string_view text);
    void bind(int index, std::int64_t value);
    // Advances to the next row; false when the statement has finished.
    bool step();
    // Makes the statement ready for another run and clears its parameters.
    void reset();

    bool columnIsInteger(int column) const;
    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb {
  public:
    // Opens (creating when missing) a database file for reading and writing.
    explicit SqliteDb(const std::filesystem::path& file);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Runs fixed SQL text written in this module (never text built from outside input).
    void exec(const char* sql);
    SqliteStatement prepare(std::string_view sql) { return SqliteStatement(db_, sql); }
    // Runs a fixed query that yields one integer, such as "PRAGMA user_version".
    std::int64_t queryInt(std::string_view sql);
    // The row id the last successful INSERT on this connection gave its row.
    std::int64_t lastInsertedRow() const;
    // True when the open file has been unlinked or renamed under us: writes would go nowhere.
    bool fileMoved();
    // Rolls back a transaction a failed statement may have left open.
    void rollbackIfOpen();

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine
