/*
 * Runs timed dependency checks and records named events in the outbox. A check waits in a pending
 * list until the frame clock passed to advance reaches its due time, then its completion runs on a
 * short-lived worker that the caller joins. The logEvent overloads all end in the one taking a
 * parameter list, which applies the collection and sharing switches before it writes. Outbox
 * failures while recording or handling the sharing choice are logged and do not reach the caller.
 */
#include "sdk/analytics/analytics.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>
#include <thread>

#include "engine/core/log.h"

namespace sdk::analytics {

namespace {
constexpr const char* kSharingKey = "sharing";

// The player's stored choice; sharing is allowed until they refuse it.
bool storedSharing(const Outbox& outbox, engine::ConsoleLog& log) {
    // This runs in the constructor's initialiser list, where an escaping exception would abort the
    // construction. A failed read therefore gives the same answer as no stored choice.
    try {
        return outbox.setting(kSharingKey, 1) != 0;
    } catch (const std::exception& e) {
        log.error(std::string("analytics: the sharing choice could not be read: ") + e.what());
        return true;
    }
}
}  // namespace

std::int64_t Analytics::systemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Members are initialised in the order the class declares them: settings_ must come before
// collection_, and outbox_ before sharing_, because the later ones read the earlier.
Analytics::Analytics(engine::ConsoleLog& log, AnalyticsSettings settings,
                     const std::filesystem::path& outboxFile, TimeSource now)
    : log_(log),
      settings_(std::move(settings)),
      outbox_(outboxFile, log),
      timeSource_(std::move(now)),
      collection_(settings_.collectionEnabledAtStart),
      sharing_(storedSharing(outbox_, log)) {}

// Checks still waiting for their time never complete: the game is going away.
Analytics::~Analytics() = default;

void Analytics::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    ++checks_;
    // The due time is in seconds on the clock last given to advance: at 2.0 with 1500 ms
    // configured, the check is due at 3.5.
    pending_.push_back(
        PendingCheck{now_ + settings_.dependencyCheckMillis / 1000.0, std::move(done)});
}

void Analytics::advance(double unscaledNow) {
    // The clock never runs backwards here, even if a smaller time is passed in.
    now_ = std::max(now_, unscaledNow);
    // A completion may start another check; that one waits for its own time.
    std::vector<PendingCheck> due;
    // Waiting checks move to the front and due ones to the back, both in starting order. A check
    // due exactly now counts as due. The due ones leave pending_ before any completion runs, so a
    // completion can add to that list without disturbing the loop.
    auto waiting = std::stable_partition(pending_.begin(), pending_.end(),
                                         [&](const PendingCheck& c) { return c.due > now_; });
    std::move(waiting, pending_.end(), std::back_inserter(due));
    pending_.erase(waiting, pending_.end());
    for (PendingCheck& check : due) complete(check);
}

void Analytics::waitForChecks() {
    std::vector<PendingCheck> all;
    // Swapping empties the list first, so a check started by one of these completions stays
    // pending after the call.
    all.swap(pending_);
    for (PendingCheck& check : all) complete(check);
}

void Analytics::complete(PendingCheck& check) {
    const DependencyStatus result = settings_.dependencyResult;
    // Capturing check by reference works because the worker is joined before this function
    // returns. The exception is caught inside the worker, since one escaping a thread's function
    // would end the program.
    std::jthread worker([this, result, &check] {
        try {
            check.done(result);
        } catch (const std::exception& e) {
            log_.error(std::string("analytics dependency check completion failed: ") + e.what());
        }
    });
}  // joins

void Analytics::setSharingAllowed(bool allowed) {
    // The switch changes in memory before the save, so the choice holds for this run even when the
    // write fails.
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
    // Tested before the name, so a nameless event gives no warning while either switch is off.
    if (!collection_ || !sharing_) return;
    if (name.empty()) {
        log_.warning("analytics: an event without a name was dropped");
        return;
    }
    try {
        outbox_.append(timeSource_(), name, parameters);
    } catch (const std::exception& e) {
        log_.error(std::string("analytics: event ") + std::string(name) +
                   " was not recorded: " + e.what());
    }
}

}  // namespace sdk::analytics
