#include "sdk/analytics/outbox.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <system_error>

namespace sdk::analytics {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS events("
    "  sequence INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  time_ms INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  parameters TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

Outbox::Outbox(const std::filesystem::path& file) {
    if (open(file)) return;
    close();
    // Keep the damaged file for inspection and start a new outbox.
    std::error_code ec;
    std::filesystem::rename(file, file.string() + ".damaged", ec);
    std::filesystem::remove(file.string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
    damaged_ = true;
    if (!open(file)) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        throw std::runtime_error("cannot open analytics outbox " + file.string() + ": " + why);
    }
}

Outbox::~Outbox() {
    close();
}

bool Outbox::open(const std::filesystem::path& file) {
    if (file != ":memory:") {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) return false;
    sqlite3_busy_timeout(db_, 2000);
    // The schema is fixed text with no outside input.
    return sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Outbox::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

sqlite3_stmt* Outbox::prepare(const char* sql) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("analytics outbox: ") + sqlite3_errmsg(db_));
    }
    return s;
}

std::int64_t Outbox::append(std::int64_t timeMillis, std::string_view name,
                            const std::vector<Parameter>& parameters) {
    std::lock_guard lock(mutex_);
    Statement s(prepare("INSERT INTO events(time_ms, name, parameters) VALUES(?1, ?2, ?3)"));
    sqlite3_bind_int64(s.get(), 1, timeMillis);
    bindText(s.get(), 2, name);
    bindText(s.get(), 3, encodeParameters(parameters));
    if (sqlite3_step(s.get()) != SQLITE_DONE) {
        throw std::runtime_error(std::string("analytics outbox: ") + sqlite3_errmsg(db_));
    }
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t Outbox::lastSequence() const {
    std::lock_guard lock(mutex_);
    Statement s(prepare("SELECT COALESCE(MAX(sequence), 0) FROM events"));
    return sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : 0;
}

std::vector<RecordedEvent> Outbox::since(std::int64_t sequence) const {
    std::lock_guard lock(mutex_);
    Statement s(
        prepare("SELECT sequence, time_ms, name, parameters FROM events WHERE sequence > ?1 "
                "ORDER BY sequence"));
    sqlite3_bind_int64(s.get(), 1, sequence);
    std::vector<RecordedEvent> out;
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        RecordedEvent e;
        e.sequence = sqlite3_column_int64(s.get(), 0);
        e.timeMillis = sqlite3_column_int64(s.get(), 1);
        e.name = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2));
        e.parameters =
            decodeParameters(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 3)));
        out.push_back(std::move(e));
    }
    return out;
}

int Outbox::setting(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    Statement s(prepare("SELECT value FROM settings WHERE key = ?1"));
    bindText(s.get(), 1, key);
    return sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : fallback;
}

void Outbox::setSetting(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    Statement s(
        prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
    bindText(s.get(), 1, key);
    sqlite3_bind_int(s.get(), 2, value);
    if (sqlite3_step(s.get()) != SQLITE_DONE) {
        throw std::runtime_error(std::string("analytics outbox: ") + sqlite3_errmsg(db_));
    }
}

}  // namespace sdk::analytics
