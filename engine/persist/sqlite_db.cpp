/*
 * Turns SQLite's C result codes into SqliteFailure exceptions and ties the lifetime of connections
 * and statements to C++ objects. A statement is prepared on a connection, has its parameters
 * bound, is stepped row by row and is read through the column calls while it stands on a row;
 * reset readies it for another run. Error text belongs to the connection, so it is copied into the
 * exception before another call can replace it.
 */
#include "engine/persist/sqlite_db.h"

#include <sqlite3.h>

namespace engine {
namespace {

[[noreturn]] void fail(sqlite3* db, int code) {
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteFailure(code, message);
}

void check(sqlite3* db, int code) {
    if (code != SQLITE_OK) fail(db, code);
}

}  // namespace

bool SqliteFailure::fileDamaged() const {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    // When this throws, the destructor does not run; nothing leaks, because a failed prepare
    // leaves stmt_ null.
    check(db_, sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before step()
    // runs.
    check(db_, sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8));
}

void SqliteStatement::bind(int index, std::int64_t value) {
    check(db_, sqlite3_bind_int64(stmt_, index, value));
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // Reset after a failure so the next run of this statement starts clean.
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(stmt_);
    throw SqliteFailure(code, message);
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the bound values; clearing them turns parameters not bound again
    // into NULL instead of leftovers.
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::columnIsInteger(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

std::int64_t SqliteStatement::columnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // Asked after the text call, which may convert the value: the size then counts the converted
    // UTF-8 bytes.
    const int size = sqlite3_column_bytes(stmt_, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

SqliteDb::SqliteDb(const std::filesystem::path& file) {
    const int code =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message. It must be closed
        // here, since the destructor does not run after a throwing constructor.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close_v2(db_);
        throw SqliteFailure(code, message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDb::~SqliteDb() {
    sqlite3_close_v2(db_);
}

void SqliteDb::exec(const char* sql) {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) fail(db_, sqlite3_extended_errcode(db_));
}

std::int64_t SqliteDb::queryInt(std::string_view sql) {
    SqliteStatement statement(db_, sql);
    // A query without rows gives 0, the same as a stored 0 or NULL.
    return statement.step() ? statement.columnInt(0) : 0;
}

std::int64_t SqliteDb::lastInsertedRow() const {
    return sqlite3_last_insert_rowid(db_);
}

bool SqliteDb::fileMoved() {
    int moved = 0;
    // An unknown answer counts as not moved: the write then fails or succeeds on its own.
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}

void SqliteDb::rollbackIfOpen() {
    // Autocommit is off only inside a transaction. SQLite ends the transaction itself after some
    // errors, and a ROLLBACK would then fail.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
