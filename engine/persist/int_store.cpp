/*
 * Keeps all values in a map and mirrors each change into an SQLite table. Lookups touch only the
 * map; set and deleteAll change the map first and the table second, so a failed write loses
 * durability but not the running game's state.
 */
#include "engine/persist/int_store.h"

#include <algorithm>
#include <chrono>

#include "engine/persist/database_opening.h"
#include "engine/persist/int_table.h"

namespace engine {
namespace {

constexpr DatabaseWords kWords{"persisted store", "values", "an empty store"};

}  // namespace

IntStore::IntStore(std::filesystem::path file, ConsoleLog& log)
    : file_(std::move(file)), log_(log) {
    open();
}

// Defined here, where IntTable is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
IntStore::~IntStore() = default;

void IntStore::open() {
    // The returned outcome can be ignored because table_ records it: it is non-null only when both
    // opening and loading succeeded.
    openDatabaseFile(
        file_, kWords, log_,
        [this] {
            table_ = std::make_unique<IntTable>(file_);
            loadValues();
        },
        [this] {
            // The store then lives in memory only (or starts over on a fresh file).
            table_.reset();
            // loadValues may have stored some rows before it threw, and those must not mix with a
            // fresh store.
            values_.clear();
        });
}

void IntStore::loadValues() {
    values_.clear();
    table_->readAll([this](std::string key, int value) { values_[std::move(key)] = value; });
}

int IntStore::get(std::string_view key) const {
    // KeyHash and equal_to<> are transparent, so this lookup needs no temporary std::string.
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool IntStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void IntStore::set(std::string_view key, int value) {
    if (const auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    if (!table_) {
        keptInMemoryOnly("save \"" + std::string(key) + "\"", "the store file is not open");
        return;
    }
    try {
        // A failed put is not retried by itself; the next set of the same key tries the file
        // again.
        table_->put(key, value);
    } catch (const std::exception& failure) {
        keptInMemoryOnly("save \"" + std::string(key) + "\"", failure.what());
    }
}

std::vector<std::pair<std::string, int>> IntStore::entries() const {
    std::vector<std::pair<std::string, int>> out(values_.begin(), values_.end());
    // The map has no useful order. Its keys are unique, so comparing pairs is decided by the key
    // alone.
    std::sort(out.begin(), out.end());
    return out;
}

void IntStore::deleteAll() {
    values_.clear();
    if (!table_) {
        keptInMemoryOnly("delete all keys", "the store file is not open");
        return;
    }
    try {
        // If this fails, the map is empty for this run but the old rows are still in the file and
        // load again at the next start.
        table_->clear();
    } catch (const std::exception& failure) {
        keptInMemoryOnly("delete all keys", failure.what());
    }
}

void IntStore::keptInMemoryOnly(const std::string& what, const std::string& reason) {
    log_.error("persisted store could not " + what + " (" + reason +
               "); the change is kept in memory only");
}

}  // namespace engine
