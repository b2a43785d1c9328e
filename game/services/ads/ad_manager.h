#pragma once
// The one script that talks to the ads SDK: gathers consent, starts the SDK once consent allows
// it, keeps at most one interstitial and one rewarded ad, shows them on request and publishes
// the two flags the game reads (isReward, isRewardAdOpen). One per engine run; it survives every
// scene load, and a later duplicate destroys its own object.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dispatch.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/common/services.h"

namespace sdk::ads {
class MobileAds;
class InterstitialAd;
class RewardedAd;
class ConsentController;
class InitializationStatus;
}  // namespace sdk::ads

namespace game {

// NOLINTNEXTLINE(readability-identifier-naming): scenes bind to this class name.
class adManager : public engine::Script, public AdService {
  public:
    static void reflect(engine::ClassBuilder<adManager>& b);

    // The single instance of this engine's run, or none.
    static adManager* Instance(engine::Engine& engine);

    bool isReward = false;
    bool isRewardAdOpen = false;
    engine::ObjectRef consentController;

    bool CanRequestAds() const;
    void Init();
    void LoadAd() override;
    void ShowAd() override;
    void DestroyAd();
    void RewardAd();
    void ShowRewardAd();
    bool RewardedAdLoadedStatus() const;
    void DestroyAdRewarded();
    void LogResponseInfo();

    // The start-up flag: none (not started), false (running), true (complete).
    std::optional<bool> initializationState() const;
    const std::vector<std::string>& testDeviceIds() const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    void InitializeAdsConsent();
    void InitializeAds();
    void OnInitialized(const sdk::ads::InitializationStatus* status);
    void RegisterEventHandlersInterstitial(sdk::ads::InterstitialAd& ad);
    void RegisterEventHandlers(sdk::ads::RewardedAd& ad);
    sdk::ads::MobileAds& sdk() const;
    sdk::ads::ConsentController* controller() const;

    // Wraps an SDK callback: it does nothing once this script is gone, and runs inside the
    // engine's error boundary under `handler`'s name.
    template <class F>
    auto bound(const char* handler, F fn) {
        return [alive = std::weak_ptr<char>(alive_), this, handler, fn](auto&&... args) {
            if (alive.expired()) return;
            engine::guarded(*this, handler, [&] { fn(args...); });
        };
    }

    std::string ANDROID_adId;  // NOLINT(readability-identifier-naming)
    std::shared_ptr<sdk::ads::InterstitialAd> _interstitialAd;
    std::shared_ptr<sdk::ads::RewardedAd> _rewardedAd;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
