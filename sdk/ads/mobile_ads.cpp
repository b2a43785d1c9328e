/*
 * Simulates an ad network and owns the one overlay on screen. Start-up and load requests are
 * counted at once, wait out the latency in Delivery, and then take their result from the settings
 * as they stand at that moment. Ads open and dismiss the overlay through this class, which tells
 * the listener so that a view can redraw. Timed work and the overlay move on only through advance,
 * so it has to be called every frame.
 */
#include "sdk/ads/mobile_ads.h"

#include <algorithm>

namespace sdk::ads {

// Members are initialised in declaration order, so settings_ and delivery_ must stay declared
// ahead of consent_, which is built from them.
MobileAds::MobileAds(engine::ConsoleLog& log, AdsSettings settings,
                     std::filesystem::path consentFile)
    : settings_(std::move(settings)),
      delivery_(log),
      consent_(delivery_, settings_, std::move(consentFile)) {}

void MobileAds::setRequestConfiguration(RequestConfiguration configuration) {
    configuration_ = std::move(configuration);
}

void MobileAds::initialize(std::function<void(const InitializationStatus*)> done) {
    ++startRequests_;
    // With a latency of 0.5 and the delivery clock last advanced to 10.0, the work is due at 10.5
    // and runs in the first advance that reaches that time.
    delivery_.after(settings_.latencySeconds, [this, done = std::move(done)] {
        std::optional<InitializationStatus> status;
        if (settings_.startup == StartupOutcome::Adapters) {
            status.emplace(settings_.adapters);
        } else if (settings_.startup == StartupOutcome::NoAdapterMap) {
            // A status without an adapter map is still a status: the callback gets a valid pointer
            // here, and null only when neither branch ran.
            status.emplace(std::nullopt);
        }
        // The pointer leads into this task's own copy of the status, so the callback must not keep
        // it after returning.
        delivery_.raise([done, status] { done(status ? &*status : nullptr); });
    });
}

int MobileAds::loadRequests(AdKind kind) const {
    return kind == AdKind::Rewarded ? rewardedRequests_ : interstitialRequests_;
}

void MobileAds::loadInterstitial(const std::string& unitId, const AdRequest& /*request*/,
                                 LoadCallback<InterstitialAd> done) {
    ++interstitialRequests_;
    load<InterstitialAd>(AdKind::Interstitial, unitId, std::move(done));
}

void MobileAds::loadRewarded(const std::string& unitId, const AdRequest& /*request*/,
                             LoadCallback<RewardedAd> done) {
    ++rewardedRequests_;
    load<RewardedAd>(AdKind::Rewarded, unitId, std::move(done));
}

template <class Ad>
void MobileAds::load(AdKind kind, const std::string& unitId, LoadCallback<Ad> done) {
    delivery_.after(settings_.latencySeconds, [this, kind, unitId, done = std::move(done)] {
        const AdKindSettings& k =
            kind == AdKind::Rewarded ? settings_.rewarded : settings_.interstitial;
        // An outcome other than Ad or Error leaves both empty, so `done` has to cope with neither
        // an ad nor an error.
        std::shared_ptr<Ad> ad;
        std::optional<AdError> error;
        if (k.outcome == LoadOutcome::Ad) {
            ad = std::make_shared<Ad>(*this, unitId, describeResponse(kind, unitId));
        } else if (k.outcome == LoadOutcome::Error) {
            error = AdError{k.error};
        }
        delivery_.raise([done, ad, error] { done(ad, error); });
    });
}

std::string MobileAds::describeResponse(AdKind kind, const std::string& unitId) {
    const auto& test = configuration_.testDeviceIds;
    const bool testAd = std::find(test.begin(), test.end(), settings_.deviceId) != test.end();
    // The number rises only for loads that deliver an ad: the first gives sim-1, and a failed load
    // in between leaves no gap.
    std::string text = "{ResponseId: sim-" + std::to_string(++responses_) +
                       ", Format: " + adKindName(kind) + ", AdUnit: \"" + unitId +
                       "\", Network: Simulated";
    text += testAd ? ", TestAd: true}" : "}";
    return text;
}

void MobileAds::openOverlay(std::shared_ptr<AdOverlay> overlay) {
    // A new ad on screen replaces the one before; its close was never pressed.
    overlay_ = std::move(overlay);
    notifyOverlay();
}

void MobileAds::dismissOverlayOf(const FullScreenAd& ad) {
    // Compares identity, so destroying an ad that is not on screen leaves another ad's overlay
    // alone.
    if (overlay_ && &overlay_->ad() == &ad) {
        overlay_.reset();
        notifyOverlay();
    }
}

void MobileAds::advance(double unscaledNow, float unscaledDt) {
    // Runs first because a callback may show an ad here; its overlay then gets its first step in
    // this same frame.
    delivery_.advance(unscaledNow);
    if (overlay_) {
        overlay_->advance(unscaledDt);
        // Dropped before the listener is told, so that a view asking for the overlay finds none
        // and hides.
        if (overlay_->finished()) overlay_.reset();
        notifyOverlay();
    }
    // Delivers what was queued while the overlay advanced, in this frame instead of the next.
    delivery_.drain();
}

void MobileAds::notifyOverlay() const {
    if (overlayListener_) overlayListener_();
}

}  // namespace sdk::ads
