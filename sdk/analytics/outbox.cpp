#include "sdk/analytics/outbox.h"

#include <system_error>

#include "engine/persist/database_opening.h"
#include "engine/persist/sqlite_db.h"
#include "engine/persist/sqlite_layout.h"

namespace sdk::analytics {

namespace {

using engine::ColumnLayout;
using engine::SqliteDb;
using engine::SqliteStatement;

constexpr engine::DatabaseWords kWords{"analytics outbox", "events", "an empty outbox"};
constexpr const char* kMemory = ":memory:";

constexpr const char* kCreateLayout =
    "CREATE TABLE events("
    "  sequence INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  time_ms INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  parameters TEXT NOT NULL);"
    "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

constexpr ColumnLayout kEventColumns[] = {{"sequence", "INTEGER", 1},
                                          {"time_ms", "INTEGER", 0},
                                          {"name", "TEXT", 0},
                                          {"parameters", "TEXT", 0}};
constexpr ColumnLayout kSettingColumns[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};

// Creates the layout in a new or empty file and checks it in any other, before anything is
// written: a file of some other program must come out of this unchanged.
void prepareLayout(SqliteDb& db) {
    db.exec("PRAGMA synchronous = FULL");
    // Another copy of the game holding the file briefly should delay a write, not fail it.
    db.exec("PRAGMA busy_timeout = 2000");
    // Even a file with no tables yet may be damaged (its pages not what its header says): a
    // layout written into it could be lost on the next open.
    engine::checkIntegrity(db);
    if (db.queryInt("SELECT count(*) FROM sqlite_schema") == 0) {
        engine::createLayout(db, kCreateLayout);
    } else {
        if (db.queryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT "
                        "IN ('events', 'settings', 'sqlite_sequence')") != 0) {
            throw engine::StoreFileDamaged("not an outbox of this game");
        }
        engine::checkColumns(db, "events", kEventColumns);
        engine::checkColumns(db, "settings", kSettingColumns);
    }
    db.exec("PRAGMA journal_mode = WAL");
}

std::unique_ptr<SqliteDb> openOutboxFile(const std::filesystem::path& file) {
    auto db = std::make_unique<SqliteDb>(file);
    try {
        prepareLayout(*db);
    } catch (const engine::SqliteFailure& failure) {
        engine::rethrowClassified(failure);
    }
    return db;
}

}  // namespace

Outbox::Outbox(const std::filesystem::path& file, engine::ConsoleLog& log) {
    if (file != kMemory) {
        std::error_code ignored;  // a folder that cannot be made fails the open, which says so
        std::filesystem::create_directories(file.parent_path(), ignored);
        const engine::DatabaseOpened opened = engine::openDatabaseFile(
            file, kWords, log, [&] { db_ = openOutboxFile(file); }, [&] { db_.reset(); });
        damaged_ = opened == engine::DatabaseOpened::AfterSettingDamagedAside;
        inMemoryOnly_ = opened == engine::DatabaseOpened::InMemoryOnly;
        if (!inMemoryOnly_) return;
    }
    db_ = openOutboxFile(kMemory);
}

Outbox::~Outbox() = default;

std::int64_t Outbox::append(std::int64_t timeMillis, std::string_view name,
                            const std::vector<Parameter>& parameters) {
    std::lock_guard lock(mutex_);
    SqliteStatement s =
        db_->prepare("INSERT INTO events(time_ms, name, parameters) VALUES(?1, ?2, ?3)");
    s.bind(1, timeMillis);
    s.bind(2, name);
    s.bind(3, encodeParameters(parameters));
    s.step();
    return db_->lastInsertedRow();
}

std::int64_t Outbox::lastSequence() const {
    std::lock_guard lock(mutex_);
    return db_->queryInt("SELECT COALESCE(MAX(sequence), 0) FROM events");
}

std::vector<RecordedEvent> Outbox::since(std::int64_t sequence) const {
    std::lock_guard lock(mutex_);
    SqliteStatement s = db_->prepare(
        "SELECT sequence, time_ms, name, parameters FROM events WHERE sequence > ?1 "
        "ORDER BY sequence");
    s.bind(1, sequence);
    std::vector<RecordedEvent> out;
    while (s.step()) {
        RecordedEvent e;
        e.sequence = s.columnInt(0);
        e.timeMillis = s.columnInt(1);
        e.name = s.columnText(2);
        e.parameters = decodeParameters(s.columnText(3));
        out.push_back(std::move(e));
    }
    return out;
}

int Outbox::setting(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    SqliteStatement s = db_->prepare("SELECT value FROM settings WHERE key = ?1");
    s.bind(1, key);
    return s.step() ? static_cast<int>(s.columnInt(0)) : fallback;
}

void Outbox::setSetting(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    SqliteStatement s = db_->prepare(
        "INSERT INTO settings(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    s.bind(1, key);
    s.bind(2, std::int64_t{value});
    s.step();
}

}  // namespace sdk::analytics
