#include "sdk/analytics/analytics.h"

#include <chrono>
#include <exception>

#include "engine/core/log.h"

namespace sdk::analytics {

namespace {
constexpr const char* kSharingKey = "sharing";

std::int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The player's stored choice; sharing is allowed until they refuse it.
bool storedSharing(const Outbox& outbox, engine::ConsoleLog& log) {
    try {
        return outbox.setting(kSharingKey, 1) != 0;
    } catch (const std::exception& e) {
        log.error(std::string("analytics: the sharing choice could not be read: ") + e.what());
        return true;
    }
}
}  // namespace

Analytics::Analytics(engine::ConsoleLog& log, AnalyticsSettings settings,
                     const std::filesystem::path& outboxFile)
    : log_(log),
      settings_(std::move(settings)),
      outbox_(outboxFile, log),
      collection_(settings_.collectionEnabledAtStart),
      sharing_(storedSharing(outbox_, log)) {}

Analytics::~Analytics() {
    waitForChecks();
}

void Analytics::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    ++checks_;
    const DependencyStatus result = settings_.dependencyResult;
    const int millis = settings_.dependencyCheckMillis;
    std::lock_guard lock(workersMutex_);
    workers_.emplace_back([this, result, millis, done = std::move(done)] {
        if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
        try {
            done(result);
        } catch (const std::exception& e) {
            log_.error(std::string("analytics dependency check completion failed: ") + e.what());
        }
    });
}

void Analytics::waitForChecks() {
    std::vector<std::jthread> finishing;
    {
        std::lock_guard lock(workersMutex_);
        finishing.swap(workers_);
    }
    finishing.clear();  // joins
}

void Analytics::setSharingAllowed(bool allowed) {
    sharing_ = allowed;
    try {
        outbox_.setSetting(kSharingKey, allowed ? 1 : 0);
    } catch (const std::exception& e) {
        log_.error(std::string("analytics: the sharing choice could not be saved (") + e.what() +
                   "); it is kept in memory only");
    }
}

void Analytics::logEvent(std::string_view name) {
    logEvent(name, std::vector<Parameter>{});
}

void Analytics::logEvent(std::string_view name, std::string_view parameter,
                         std::string_view value) {
    logEvent(name, {Parameter{std::string(parameter), std::string(value)}});
}

void Analytics::logEvent(std::string_view name, std::string_view parameter, std::int32_t value) {
    logEvent(name, {Parameter{std::string(parameter), std::int64_t{value}}});
}

void Analytics::logEvent(std::string_view name, std::string_view parameter, double value) {
    logEvent(name, {Parameter{std::string(parameter), value}});
}

void Analytics::logEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!collection_ || !sharing_) return;
    if (name.empty()) {
        log_.warning("analytics: an event without a name was dropped");
        return;
    }
    try {
        outbox_.append(nowMillis(), name, parameters);
    } catch (const std::exception& e) {
        log_.error(std::string("analytics: event ") + std::string(name) +
                   " was not recorded: " + e.what());
    }
}

}  // namespace sdk::analytics
