#pragma once
// The analytics SDK: an asynchronous dependency check-and-fix whose completion runs on a worker
// thread, a collection switch, the player's sharing switch, and named events with no
// parameter, one named parameter or an ordered list. Events are recorded in the outbox while
// collection is enabled and the player allows sharing; the endpoint that would receive them is
// a setting.
//
// The check takes its configured time on the engine's unscaled clock, and its completion runs
// at the start of the first frame after that, on a worker the frame waits for: what the
// completion does lands in the same place of the same frame in every run, whatever the machine
// is busy with, so seeded runs and replays write the same console log.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    // Unix milliseconds for the events' times.
    using TimeSource = std::function<std::int64_t()>;
    static std::int64_t systemMillis();

    // `outboxFile` is ":memory:" for an outbox that lives only as long as this object.
    Analytics(engine::ConsoleLog& log, AnalyticsSettings settings,
              const std::filesystem::path& outboxFile, TimeSource now = systemMillis);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    const AnalyticsSettings& settings() const { return settings_; }

    // Dependency check ---------------------------------------------------------------------
    // `done` runs on a worker thread with the configured result, once the check's time is up.
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    int dependencyChecks() const { return checks_; }
    // Main thread, once per frame: completes the checks whose time is up, in the order they
    // were started, each on a worker that this call waits for.
    void advance(double unscaledNow);
    // Completes every check started so far at once, without waiting for its time (tests).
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
    struct PendingCheck {
        double due;
        std::function<void(DependencyStatus)> done;
    };
    void complete(PendingCheck& check);

    engine::ConsoleLog& log_;
    AnalyticsSettings settings_;
    Outbox outbox_;
    TimeSource timeSource_;
    std::atomic<bool> collection_;
    std::atomic<bool> sharing_;
    int checks_ = 0;
    double now_ = 0.0;
    std::vector<PendingCheck> pending_;
};

}  // namespace sdk::analytics
