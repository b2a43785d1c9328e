#include "engine/persist/int_table.h"

#include <limits>

namespace engine {
namespace {

// "BBRK": marks the file as this game's store.
constexpr std::int64_t kApplicationId = 0x4242524B;
constexpr std::int64_t kSchemaVersion = 1;

// STRICT keeps values integers even if another program writes to the file.
constexpr const char* kCreateLayout =
    "CREATE TABLE int_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)"
    ") STRICT, WITHOUT ROWID;"
    "PRAGMA application_id = 1111642699;"
    "PRAGMA user_version = 1;";

static_assert(kApplicationId == 1111642699, "kCreateLayout spells the application id");

// Opening must not change the file before it is known to be ours, so durability settings that
// touch the file (the journal mode) come after the checks.
SqliteDb& configured(SqliteDb& db) {
    db.exec("PRAGMA synchronous = FULL");
    // Another copy of the game holding the file briefly should delay a write, not fail it.
    db.exec("PRAGMA busy_timeout = 2000");
    return db;
}

constexpr ColumnLayout kColumns[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};

// Makes the file a store: creates the layout in an empty database, checks an existing one.
SqliteDb& prepareLayout(SqliteDb& db) {
    try {
        configured(db);
        const std::int64_t applicationId = db.queryInt("PRAGMA application_id");
        const std::int64_t version = db.queryInt("PRAGMA user_version");
        const std::int64_t objects = db.queryInt("SELECT count(*) FROM sqlite_schema");
        // Even a file with no tables yet may be damaged (its pages not what its header says).
        checkIntegrity(db);
        if (applicationId == 0 && version == 0 && objects == 0) {
            // Brand new, or created by a run that stopped before its first commit.
            createLayout(db, kCreateLayout);
        } else {
            if (applicationId != kApplicationId) throw StoreFileDamaged("not a store of this game");
            if (version != kSchemaVersion) {
                throw StoreFileDamaged("unknown layout version " + std::to_string(version));
            }
            checkColumns(db, "int_values", kColumns);
        }
        // A truncated journal, synced, makes each commit durable without a directory sync.
        db.exec("PRAGMA journal_mode = TRUNCATE");
    } catch (const SqliteFailure& failure) {
        rethrowClassified(failure);
    }
    return db;
}

}  // namespace

IntTable::IntTable(const std::filesystem::path& file)
    : db_(file),
      put_(prepareLayout(db_).prepare("INSERT INTO int_values (key, value) VALUES (?1, ?2)"
                                      " ON CONFLICT (key) DO UPDATE SET value = excluded.value")),
      clear_(db_.prepare("DELETE FROM int_values")) {}

void IntTable::readAll(const std::function<void(std::string key, int value)>& row) {
    try {
        SqliteStatement rows = db_.prepare("SELECT key, value FROM int_values");
        while (rows.step()) {
            const std::int64_t value = rows.columnInt(1);
            if (!rows.columnIsInteger(1) || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                throw StoreFileDamaged("value of \"" + rows.columnText(0) + "\" is not an integer");
            }
            row(rows.columnText(0), static_cast<int>(value));
        }
    } catch (const SqliteFailure& failure) {
        rethrowClassified(failure);
    }
}

void IntTable::checkStillInPlace() {
    if (db_.fileMoved()) throw SqliteFailure(0, "the store file was removed or renamed");
}

void IntTable::put(std::string_view key, int value) {
    checkStillInPlace();
    put_.bind(1, key);
    put_.bind(2, static_cast<std::int64_t>(value));
    try {
        put_.step();
    } catch (...) {
        put_.reset();
        db_.rollbackIfOpen();
        throw;
    }
    put_.reset();
}

void IntTable::clear() {
    checkStillInPlace();
    try {
        clear_.step();
    } catch (...) {
        db_.rollbackIfOpen();
        throw;
    }
    clear_.reset();
}

}  // namespace engine
