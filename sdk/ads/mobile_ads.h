#pragma once
// The ads SDK: options, request configuration, start-up, and loading interstitial and rewarded
// ads from a simulated network whose latency and outcomes come from the settings file. Owned by
// the engine as a service; its frame system advances it once per frame on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/ads_settings.h"
#include "sdk/ads/consent_service.h"
#include "sdk/ads/delivery.h"
#include "sdk/ads/full_screen_ad.h"

namespace engine {
class ConsoleLog;
}

namespace sdk::ads {

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

class MobileAds {
  public:
    // `consentFile` keeps the player's consent answer between runs (empty: this run only).
    MobileAds(engine::ConsoleLog& log, AdsSettings settings, std::filesystem::path consentFile);
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    AdsSettings& settings() { return settings_; }
    Delivery& delivery() { return delivery_; }
    ConsentService& consent() { return consent_; }

    // Options ---------------------------------------------------------------------------------
    void setIosAppPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    bool iosAppPauseOnBackground() const { return pauseOnBackground_; }
    void setRaiseAdEventsOnMainThread(bool onMainThread) { delivery_.setMainThread(onMainThread); }
    bool raiseAdEventsOnMainThread() const { return delivery_.mainThread(); }
    void setRequestConfiguration(RequestConfiguration configuration);
    const RequestConfiguration& requestConfiguration() const { return configuration_; }

    // Start-up and loads --------------------------------------------------------------------
    // The completion receives the status, or none when the start-up failed.
    void initialize(std::function<void(const InitializationStatus*)> done);
    void loadInterstitial(const std::string& unitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> done);
    void loadRewarded(const std::string& unitId, const AdRequest& request,
                      LoadCallback<RewardedAd> done);
    int startRequests() const { return startRequests_; }
    int loadRequests(AdKind kind) const;

    // The ad on screen ----------------------------------------------------------------------
    AdOverlay* overlay() const { return overlay_.get(); }
    // A view redraws when the overlay opens, changes or goes.
    void setOverlayListener(std::function<void()> listener) {
        overlayListener_ = std::move(listener);
    }
    void openOverlay(std::shared_ptr<AdOverlay> overlay);
    void dismissOverlayOf(const FullScreenAd& ad);

    // Main thread, once per frame.
    void advance(double unscaledNow, float unscaledDt);

  private:
    template <class Ad>
    void load(AdKind kind, const std::string& unitId, LoadCallback<Ad> done);
    std::string describeResponse(AdKind kind, const std::string& unitId);
    void notifyOverlay() const;

    AdsSettings settings_;
    Delivery delivery_;
    ConsentService consent_;
    RequestConfiguration configuration_;
    bool pauseOnBackground_ = false;
    int startRequests_ = 0;
    int interstitialRequests_ = 0;
    int rewardedRequests_ = 0;
    int responses_ = 0;
    std::shared_ptr<AdOverlay> overlay_;
    std::function<void()> overlayListener_;
};

}  // namespace sdk::ads
