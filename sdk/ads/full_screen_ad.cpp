/*
 * Takes a loaded ad through its single showing. present either raises a failure event or marks the
 * ad shown, hands a new overlay to MobileAds and raises the opening events. Events pass through
 * Delivery and look up the game's handler only when they run, so a handler attached or replaced in
 * the meantime is the one called.
 */
#include "sdk/ads/full_screen_ad.h"

#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/mobile_ads.h"

namespace sdk::ads {

const char* adKindName(AdKind kind) {
    return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}

FullScreenAd::FullScreenAd(MobileAds& sdk, AdKind kind, std::string unitId,
                           std::string responseInfo)
    : sdk_(sdk), kind_(kind), unitId_(std::move(unitId)), responseInfo_(std::move(responseInfo)) {}

void FullScreenAd::destroy() {
    // Set before the overlay goes, so events still waiting in the delivery are dropped when their
    // turn comes.
    destroyed_ = true;
    sdk_.dismissOverlayOf(*this);
}

void FullScreenAd::raise(std::function<void(FullScreenAd&)> event) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // The weak pointer keeps a waiting event from prolonging the ad's life; lock then holds the ad
    // while the handler runs.
    sdk_.delivery().raise([weak, e = std::move(event)] {
        if (auto ad = weak.lock(); ad && !ad->destroyed_) e(*ad);
    });
}

void FullScreenAd::present(std::function<void(const Reward&)> onReward) {
    if (!canShow()) {
        const AdError error{destroyed_ ? "The ad has been destroyed."
                                       : "The ad has already been shown."};
        raise([error](FullScreenAd& ad) {
            if (ad.onFullScreenContentFailed) ad.onFullScreenContentFailed(error);
        });
        return;
    }
    const AdsSettings& settings = sdk_.settings();
    // Returns before shown_ is set, so an ad whose show fails this way can be shown again.
    if (settings.show == ShowOutcome::Fails) {
        raise([error = AdError{settings.showError}](FullScreenAd& ad) {
            if (ad.onFullScreenContentFailed) ad.onFullScreenContentFailed(error);
        });
        return;
    }
    // Set before openOverlay, which calls the overlay listener at once: a second show from there
    // is already refused.
    shown_ = true;
    const AdKindSettings& kindSettings =
        kind_ == AdKind::Rewarded ? settings.rewarded : settings.interstitial;
    // shared_from_this needs an ad that a shared_ptr already owns, which is how MobileAds::load
    // creates it.
    sdk_.openOverlay(std::make_shared<AdOverlay>(shared_from_this(), kindSettings.countdownSeconds,
                                                 settings.reward, std::move(onReward)));
    raise([](FullScreenAd& ad) {
        if (ad.onFullScreenContentOpened) ad.onFullScreenContentOpened();
    });
    raise([](FullScreenAd& ad) {
        if (ad.onImpressionRecorded) ad.onImpressionRecorded();
    });
    raise([value = settings.paid](FullScreenAd& ad) {
        if (ad.onPaid) ad.onPaid(value);
    });
}

void FullScreenAd::raiseClicked() {
    raise([](FullScreenAd& ad) {
        if (ad.onClicked) ad.onClicked();
    });
}

void FullScreenAd::raiseClosed() {
    raise([](FullScreenAd& ad) {
        if (ad.onFullScreenContentClosed) ad.onFullScreenContentClosed();
    });
}

}  // namespace sdk::ads
