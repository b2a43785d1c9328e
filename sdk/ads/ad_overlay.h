#pragma once
// The full-screen ad the player sees: a countdown, a close button and a click target. This is
// the presenter; a UI view draws `model()` and forwards the player's presses to click() and
// close(). Interstitials offer closing once the countdown is over; rewarded ads may be closed at
// any time but grant their reward only when the countdown has run out.
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/ad_types.h"
#include "sdk/ads/full_screen_ad.h"

namespace sdk::ads {

struct AdOverlayModel {
    AdKind kind = AdKind::Interstitial;
    std::string headline;
    float secondsLeft = 0.0F;
    bool closeOffered = false;
    bool rewardEarned = false;
};

class AdOverlay {
  public:
    AdOverlay(std::shared_ptr<FullScreenAd> ad, float countdownSeconds, Reward reward,
              std::function<void(const Reward&)> onReward);

    const AdOverlayModel& model() const { return model_; }
    const FullScreenAd& ad() const { return *ad_; }
    bool finished() const { return finished_; }

    // Unscaled time passes for the countdown (an ad does not stop with the game).
    void advance(float seconds);
    // The player touched the ad's click target.
    void click();
    // The player pressed close; false (and nothing happens) while closing is not offered.
    bool close();

  private:
    std::shared_ptr<FullScreenAd> ad_;
    Reward reward_;
    std::function<void(const Reward&)> onReward_;
    AdOverlayModel model_;
    bool finished_ = false;
};

}  // namespace sdk::ads
