/*
 * Reports game events to the analytics SDK and mirrors its own log lines into a buffer. Starting
 * claims the instance slot or destroys a duplicate's object, then launches the dependency check,
 * whose completion turns data collection on if the SDK is available. Mission reports go through a
 * name lookup that drops unknown ids, while the other operations log a line and send a fixed
 * event. The log buffer and the check's status sit in a shared state that the completion keeps
 * alive.
 */
#include "game/services/analytics/fire_base_handle.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/common/instance_slot.h"
#include "game/common/prefs.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/names.h"

namespace game {

namespace names = sdk::analytics::names;

namespace {
constexpr const char* kValueParameter = "value";
constexpr const char* kValueTrue = "true";
}  // namespace

void FireBaseHandle::reflect(engine::ClassBuilder<FireBaseHandle>& b) {
    AnalyticsReports::bind(b);
    b.op("DebugLog", &FireBaseHandle::DebugLog);
    b.op("AnalyticsLogin", &FireBaseHandle::AnalyticsLogin);
    b.op("AnalyticsProgress", &FireBaseHandle::AnalyticsProgress);
    b.op("AnalyticsScore", &FireBaseHandle::AnalyticsScore);
    b.op("LevelStartEvent", &FireBaseHandle::LevelStartEvent);
    b.op("LevelCompEvent", &FireBaseHandle::LevelCompEvent);
    b.op("AdShowPoint", &FireBaseHandle::AdShowPoint);
    b.op("AnalyticsLevelUp", &FireBaseHandle::AnalyticsLevelUp);
}

// Gives null both when no slot is registered and when the slot is empty, so callers must test the
// result.
FireBaseHandle* FireBaseHandle::Instance(engine::Engine& engine) {
    auto* slot = engine.findService<InstanceSlot<FireBaseHandle>>();
    return slot ? slot->instance : nullptr;
}

sdk::analytics::Analytics& FireBaseHandle::sdk() const {
    return engine().service<sdk::analytics::Analytics>();
}

// Created on first use, so a DebugLog call made before onStart works and its lines stay in the
// same buffer that the dependency check later writes to.
FireBaseHandle::CheckState& FireBaseHandle::state() {
    if (!state_) state_ = std::make_shared<CheckState>(log(), sdk());
    return *state_;
}

// Start and frame ------------------------------------------------------------------------------

void FireBaseHandle::onStart() {
    InstanceSlot<FireBaseHandle>& slot = instanceSlot<FireBaseHandle>(engine());
    // There are three cases: an empty slot is claimed, a slot held by another instance makes this
    // one a duplicate, and a slot already holding this script needs nothing.
    if (!slot.instance) {
        object().keepAcrossLoads();
        slot.instance = this;
    } else if (slot.instance != this) {
        object().destroy();
    }
    // A duplicate still runs its own check; the completion holds the shared state, so it is
    // safe when this script is gone by the time it finishes.
    state();
    // Captured by value, this copy adds an owner, so the buffer and status outlive the script if
    // the check finishes late. Capturing `this` instead would leave the completion with a dangling
    // pointer.
    std::shared_ptr<CheckState> check = state_;
    sdk().checkAndFixDependenciesAsync([check](sdk::analytics::DependencyStatus status) {
        // Stored for every outcome, before the branch. Until then the status reads
        // UnavailableOther, so that value can mean either a check still running or a failed one.
        check->dependencyStatus = status;
        if (status == sdk::analytics::DependencyStatus::Available) {
            check->initializeAnalytics();
        } else {
            check->log.error(std::string("Could not resolve all Analytics SDK dependencies: ") +
                             sdk::analytics::dependencyStatusName(status));
        }
    });
}

void FireBaseHandle::onFrame() {
    // Without an input service there is no back key to read, and the frame does nothing.
    const auto* input = engine().findService<engine::Input>();
    if (input && input->backPressed()) engine().requestQuit();
}

void FireBaseHandle::onDestroy() {
    auto& slot = instanceSlot<FireBaseHandle>(engine());
    // Only the holder clears the slot. When a duplicate is destroyed, the slot still points at the
    // first instance and must stay that way.
    if (slot.instance == this) slot.instance = nullptr;
}

// Needs only the shared state, so the completion can call it after the script is gone.
void FireBaseHandle::CheckState::debugLog(const std::string& s) {
    log.info(s);
    logText.append(s);
}

void FireBaseHandle::CheckState::initializeAnalytics() {
    debugLog("Enabling data collection.");
    analytics.setAnalyticsCollectionEnabled(true);
    debugLog("Set user properties.");
}

void FireBaseHandle::DebugLog(const std::string& s) {
    state().debugLog(s);
}

// Mission events -------------------------------------------------------------------------------

void FireBaseHandle::sendMissionEvent(const char* consoleText, MissionEvent kind, int id) {
    // The console line is written before the lookup, so it appears even for an id without an
    // event. StartLevelEvent(11) prints "start level event11" and sends nothing, whereas
    // EndLevelEvent(11) sends "Level_11_StorageBurn_End".
    log().info(consoleText + std::to_string(id));
    if (auto name = missionEventName(kind, id)) sdk().logEvent(*name, kValueParameter, kValueTrue);
}

void FireBaseHandle::StartLevelEvent(int id) {
    sendMissionEvent("start level event", MissionEvent::Start, id);
}

void FireBaseHandle::FailLevelEnvent(int id) {
    sendMissionEvent("fail level event", MissionEvent::Fail, id);
}

void FireBaseHandle::RestartLevel(int id) {
    sendMissionEvent("restart level event", MissionEvent::Restart, id);
}

void FireBaseHandle::EndLevelEvent(int id) {
    sendMissionEvent("end level event", MissionEvent::End, id);
}

void FireBaseHandle::PickUpEvent(int id) {
    // Unlike the mission events this prints nothing, so an id outside 1 to 3 passes without a
    // trace.
    if (auto name = pickUpEventName(id)) sdk().logEvent(*name, kValueParameter, kValueTrue);
}

// Operations no script calls -------------------------------------------------------------------

void FireBaseHandle::AnalyticsLogin() {
    DebugLog("Logging a login event.");
    sdk().logEvent(names::kEventLogin);
}

void FireBaseHandle::AnalyticsProgress() {
    DebugLog("Logging a progress event.");
    // The single-precision 0.4, widened.
    sdk().logEvent("progress", "percent", static_cast<double>(0.4F));
}

void FireBaseHandle::AnalyticsScore() {
    DebugLog("Logging a post-score event.");
    sdk().logEvent(names::kEventPostScore, names::kParameterScore, std::int32_t{42});
}

void FireBaseHandle::LevelStartEvent() {
    DebugLog("Logging a post-score event.");
    // The braces refuse a narrowing conversion, so this stops compiling if the stored value's type
    // ever becomes wider than 32 bits.
    sdk().logEvent(names::kEventLevelStart, names::kParameterLevelName,
                   std::int32_t{prefs(engine()).get("currentMission")});
}

void FireBaseHandle::LevelCompEvent() {
    DebugLog("Logging a post-score event.");
    sdk().logEvent(names::kEventLevelEnd, names::kParameterLevelName,
                   std::int32_t{prefs(engine()).get("currentMission")});
}

void FireBaseHandle::AdShowPoint() {
    DebugLog("Logging a group join event.");
    sdk().logEvent(names::kEventJoinGroup, names::kParameterGroupId, std::string_view("ShowPoint"));
}

void FireBaseHandle::AnalyticsLevelUp() {
    DebugLog("Logging a level up event.");
    // One event carries three parameters of different types. The accuracy is a widened
    // single-precision number, so it arrives as about 3.1400001, not 3.14.
    sdk().logEvent(names::kEventLevelUp, {{names::kParameterLevel, std::int64_t{5}},
                                          {names::kParameterCharacter, std::string("mrspoon")},
                                          {"hit_accuracy", static_cast<double>(3.14F)}});
}

}  // namespace game
