#pragma once
// The two service scripts that live across scene loads, as the scenes' scripts call them
// through their single instance (script_access.h's callInstance). Each implements its
// interface and binds it in its reflect function.
#include <string_view>

#include "engine/core/type_registry.h"

namespace game {

// The ad manager as the farm and the menu ask it for interstitials.
class AdService {
  public:
    static constexpr std::string_view kScriptName = "adManager";

    AdService() = default;
    AdService(const AdService&) = delete;
    AdService(AdService&&) = delete;
    AdService& operator=(const AdService&) = delete;
    AdService& operator=(AdService&&) = delete;

    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("LoadAd", &AdService::LoadAd);
        b.op("ShowAd", &AdService::ShowAd);
    }

  protected:
    ~AdService() = default;
};

// The mission events the director reports to analytics.
class AnalyticsReports {
  public:
    static constexpr std::string_view kScriptName = "FireBaseHandle";

    AnalyticsReports() = default;
    AnalyticsReports(const AnalyticsReports&) = delete;
    AnalyticsReports(AnalyticsReports&&) = delete;
    AnalyticsReports& operator=(const AnalyticsReports&) = delete;
    AnalyticsReports& operator=(AnalyticsReports&&) = delete;

    virtual void StartLevelEvent(int id) = 0;
    virtual void FailLevelEnvent(int id) = 0;
    virtual void RestartLevel(int id) = 0;
    virtual void EndLevelEvent(int id) = 0;
    virtual void PickUpEvent(int id) = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("StartLevelEvent", &AnalyticsReports::StartLevelEvent);
        b.op("FailLevelEnvent", &AnalyticsReports::FailLevelEnvent);
        b.op("RestartLevel", &AnalyticsReports::RestartLevel);
        b.op("EndLevelEvent", &AnalyticsReports::EndLevelEvent);
        b.op("PickUpEvent", &AnalyticsReports::PickUpEvent);
    }

  protected:
    ~AnalyticsReports() = default;
};

}  // namespace game
