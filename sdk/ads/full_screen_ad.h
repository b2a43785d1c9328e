#pragma once
// Loaded full-screen ads. Each has the six events the SDK raises while it is shown (paid,
// impression recorded, clicked, full-screen content opened, closed, failed); handlers are plain
// callbacks the game attaches after the load.
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/ad_types.h"

namespace sdk::ads {

class MobileAds;
class AdOverlay;

enum class AdKind { Interstitial, Rewarded };
const char* adKindName(AdKind kind);

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onFullScreenContentOpened;
    std::function<void()> onFullScreenContentClosed;
    std::function<void(const AdError&)> onFullScreenContentFailed;

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    // An ad can be shown once, while it is not destroyed.
    bool canShow() const { return !shown_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    void destroy();
    // The network's description of the response that delivered this ad.
    const std::string& responseInfo() const { return responseInfo_; }

  protected:
    FullScreenAd(MobileAds& sdk, AdKind kind, std::string unitId, std::string responseInfo);
    void present(std::function<void(const Reward&)> onReward);

  private:
    friend class AdOverlay;
    // Each raise goes through the SDK's delivery and skips a destroyed ad.
    void raise(std::function<void(FullScreenAd&)> event);
    void raiseClicked();
    void raiseClosed();

    MobileAds& sdk_;
    AdKind kind_;
    std::string unitId_;
    std::string responseInfo_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
  public:
    InterstitialAd(MobileAds& sdk, std::string unitId, std::string responseInfo)
        : FullScreenAd(sdk, AdKind::Interstitial, std::move(unitId), std::move(responseInfo)) {}
    void show() { present({}); }
};

class RewardedAd : public FullScreenAd {
  public:
    RewardedAd(MobileAds& sdk, std::string unitId, std::string responseInfo)
        : FullScreenAd(sdk, AdKind::Rewarded, std::move(unitId), std::move(responseInfo)) {}
    // `onReward` is called when the player has watched long enough to earn the reward.
    void show(std::function<void(const Reward&)> onReward) { present(std::move(onReward)); }
};

}  // namespace sdk::ads
