#pragma once
// The analytics reporter: starts the analytics SDK's data collection, sends the mission events
// by id, keeps a log buffer of its own lines, and, from the moment it exists, quits the app on
// the back key in every scene. One per engine run; it survives every scene load, and a later
// duplicate destroys its own object (after starting a dependency check of its own).
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/common/services.h"
#include "game/services/analytics/log_buffer.h"
#include "game/services/analytics/mission_events.h"
#include "sdk/analytics/analytics_settings.h"

namespace sdk::analytics {
class Analytics;
}

namespace game {

class FireBaseHandle : public engine::Script, public AnalyticsReports {
  public:
    static constexpr int kMaxLogSize = 16382;

    static void reflect(engine::ClassBuilder<FireBaseHandle>& b);
    static FireBaseHandle* Instance(engine::Engine& engine);

    void StartLevelEvent(int id) override;
    void FailLevelEnvent(int id) override;
    void RestartLevel(int id) override;
    void EndLevelEvent(int id) override;
    void PickUpEvent(int id) override;
    void DebugLog(const std::string& s);

    void AnalyticsLogin();
    void AnalyticsProgress();
    void AnalyticsScore();
    void LevelStartEvent();
    void LevelCompEvent();
    void AdShowPoint();
    void AnalyticsLevelUp();

    std::string logText() const { return state_ ? state_->logText.text() : std::string(); }
    sdk::analytics::DependencyStatus dependencyStatus() const {
        return state_ ? state_->dependencyStatus.load()
                      : sdk::analytics::DependencyStatus::UnavailableOther;
    }

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

  private:
    // What the dependency check's completion touches. It runs on another thread and may
    // finish after this script is gone, so it holds this state, not the script.
    struct CheckState {
        CheckState(engine::ConsoleLog& console, sdk::analytics::Analytics& sdk)
            : log(console), analytics(sdk) {}
        engine::ConsoleLog& log;
        sdk::analytics::Analytics& analytics;
        LogBuffer logText{kMaxLogSize};
        std::atomic<sdk::analytics::DependencyStatus> dependencyStatus{
            sdk::analytics::DependencyStatus::UnavailableOther};
        void debugLog(const std::string& s);
        void initializeAnalytics();
    };

    sdk::analytics::Analytics& sdk() const;
    CheckState& state();
    void sendMissionEvent(const char* consoleText, MissionEvent kind, int id);

    std::shared_ptr<CheckState> state_;
};

}  // namespace game
