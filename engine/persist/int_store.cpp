#include "engine/persist/int_store.h"

#include <algorithm>
#include <chrono>

#include "engine/persist/int_table.h"
#include "engine/persist/store_file.h"

namespace engine {
namespace {

std::int64_t unixSecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

IntStore::IntStore(std::filesystem::path file, ConsoleLog& log)
    : file_(std::move(file)), log_(log) {
    open();
}

IntStore::~IntStore() = default;

void IntStore::open() {
    try {
        table_ = std::make_unique<IntTable>(file_);
        loadValues();
    } catch (const StoreFileDamaged& damaged) {
        openAfterMovingAside(damaged.what());
    } catch (const std::exception& failure) {
        table_.reset();
        values_.clear();
        log_.error("persisted store " + file_.string() + " could not be opened (" + failure.what() +
                   "); values are kept in memory only");
    }
}

void IntStore::loadValues() {
    values_.clear();
    table_->readAll([this](std::string key, int value) { values_[std::move(key)] = value; });
}

void IntStore::openAfterMovingAside(const std::string& reason) {
    // The connection must be closed before its file is renamed and a new one made.
    table_.reset();
    values_.clear();
    std::error_code error;
    const auto aside = moveAside(file_, unixSecondsNow(), error);
    if (!aside) {
        log_.error("persisted store " + file_.string() + " is damaged (" + reason +
                   ") and could not be moved aside (" + error.message() +
                   "); values are kept in memory only");
        return;
    }
    log_.warning("persisted store " + file_.string() + " is damaged (" + reason +
                 "); moved aside to " + aside->string() + ", starting with an empty store");
    try {
        table_ = std::make_unique<IntTable>(file_);
    } catch (const std::exception& failure) {
        table_.reset();
        log_.error("persisted store " + file_.string() + " could not be created (" +
                   failure.what() + "); values are kept in memory only");
    }
}

int IntStore::get(std::string_view key) const {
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
        table_->put(key, value);
    } catch (const std::exception& failure) {
        keptInMemoryOnly("save \"" + std::string(key) + "\"", failure.what());
    }
}

std::vector<std::pair<std::string, int>> IntStore::entries() const {
    std::vector<std::pair<std::string, int>> out(values_.begin(), values_.end());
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
