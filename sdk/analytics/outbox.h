#pragma once
// The local outbox: every recorded event (sequence, time, name, parameters) in an SQLite file,
// committed before logEvent returns, so nothing is lost when the game is killed. It also keeps
// the player's sharing switch. Every statement is prepared with bound values.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/parameter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sdk::analytics {

struct RecordedEvent {
    std::int64_t sequence = 0;
    std::int64_t timeMillis = 0;  // since the Unix epoch
    std::string name;
    std::vector<Parameter> parameters;
};

class Outbox {
  public:
    // Opens or creates the file (":memory:" for a throwaway outbox). A file that is not a
    // readable outbox is renamed aside with the suffix ".damaged" and a new one started;
    // `damaged()` then says so. Throws std::runtime_error when no outbox can be opened at all.
    explicit Outbox(const std::filesystem::path& file);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    bool damaged() const { return damaged_; }

    // Returns the new event's sequence number.
    std::int64_t append(std::int64_t timeMillis, std::string_view name,
                        const std::vector<Parameter>& parameters);
    // The highest sequence number recorded so far (0 when empty).
    std::int64_t lastSequence() const;
    std::vector<RecordedEvent> since(std::int64_t sequence) const;

    // A setting kept with the outbox; `fallback` when never written.
    int setting(std::string_view key, int fallback) const;
    void setSetting(std::string_view key, int value);

  private:
    bool open(const std::filesystem::path& file);
    void close();
    sqlite3_stmt* prepare(const char* sql) const;

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    bool damaged_ = false;
};

}  // namespace sdk::analytics
