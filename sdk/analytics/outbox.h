#pragma once
// The local outbox: every recorded event (sequence, time, name, parameters) in an SQLite file,
// committed before logEvent returns, so nothing is lost when the game is killed. It also keeps
// the player's sharing switch. Every statement is prepared with bound values.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/parameter.h"

namespace engine {
class ConsoleLog;
class SqliteDb;
}  // namespace engine

namespace sdk::analytics {

struct RecordedEvent {
    std::int64_t sequence = 0;
    std::int64_t timeMillis = 0;  // since the Unix epoch
    std::string name;
    std::vector<Parameter> parameters;
};

class Outbox {
  public:
    // Opens or creates the file (":memory:" for a throwaway outbox). A damaged file, or one
    // that is not an outbox of this game, is moved aside under a name of its own and a new one
    // started; when no file can be used (an unwritable folder, a full disk) the events are kept
    // in memory. Each of these is logged once; the constructor never throws.
    Outbox(const std::filesystem::path& file, engine::ConsoleLog& log);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // A damaged file was moved aside when the outbox opened.
    bool damaged() const { return damaged_; }
    // No file could be used: the events last as long as this object.
    bool inMemoryOnly() const { return inMemoryOnly_; }

    // Returns the new event's sequence number. The writes throw engine::SqliteFailure (a
    // std::runtime_error) when the file refuses them.
    std::int64_t append(std::int64_t timeMillis, std::string_view name,
                        const std::vector<Parameter>& parameters);
    // The highest sequence number recorded so far (0 when empty).
    std::int64_t lastSequence() const;
    std::vector<RecordedEvent> since(std::int64_t sequence) const;

    // A setting kept with the outbox; `fallback` when never written.
    int setting(std::string_view key, int fallback) const;
    void setSetting(std::string_view key, int value);

  private:
    mutable std::mutex mutex_;
    std::unique_ptr<engine::SqliteDb> db_;
    bool damaged_ = false;
    bool inMemoryOnly_ = false;
};

}  // namespace sdk::analytics
