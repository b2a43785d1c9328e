#pragma once
// The analytics SDK: an asynchronous dependency check-and-fix whose completion runs on a worker
// thread, a collection switch, the player's sharing switch, and named events with no
// parameter, one named parameter or an ordered list. Events are recorded in the outbox while
// collection is enabled and the player allows sharing; the endpoint that would receive them is
// a setting.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/analytics/analytics_settings.h"
#include "sdk/analytics/outbox.h"
#include "sdk/analytics/parameter.h"

namespace engine {
class ConsoleLog;
}

namespace sdk::analytics {

class Analytics {
  public:
    // `outboxFile` is ":memory:" for an outbox that lives only as long as this object.
    Analytics(engine::ConsoleLog& log, AnalyticsSettings settings,
              const std::filesystem::path& outboxFile);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    const AnalyticsSettings& settings() const { return settings_; }

    // Dependency check ---------------------------------------------------------------------
    // `done` runs on a worker thread with the configured result.
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    int dependencyChecks() const { return checks_; }
    // Waits until every check started so far has completed (tests, shutdown).
    void waitForChecks();

    // Switches ------------------------------------------------------------------------------
    void setAnalyticsCollectionEnabled(bool enabled) { collection_ = enabled; }
    bool collectionEnabled() const { return collection_; }
    // The player's choice, kept in the outbox across runs.
    void setSharingAllowed(bool allowed);
    bool sharingAllowed() const { return sharing_; }

    // Events (main thread) -----------------------------------------------------------------
    void logEvent(std::string_view name);
    void logEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void logEvent(std::string_view name, std::string_view parameter, std::int32_t value);
    void logEvent(std::string_view name, std::string_view parameter, double value);
    void logEvent(std::string_view name, const std::vector<Parameter>& parameters);

    // Queries for the headless runner and the outbox listing.
    std::int64_t currentSequence() const { return outbox_.lastSequence(); }
    std::vector<RecordedEvent> eventsSince(std::int64_t sequence) const {
        return outbox_.since(sequence);
    }

  private:
    engine::ConsoleLog& log_;
    AnalyticsSettings settings_;
    Outbox outbox_;
    std::atomic<bool> collection_;
    std::atomic<bool> sharing_;
    int checks_ = 0;
    std::mutex workersMutex_;
    std::vector<std::jthread> workers_;
};

}  // namespace sdk::analytics
