/*
 * Runs the ad life cycle for one surviving manager: configure the SDK, gather consent, initialize
 * once, then load, show and destroy an interstitial and a rewarded ad. Init starts the chain, and
 * each later stage runs from an SDK callback, ending in OnInitialized, which requests the first
 * ads. The start-up state and settings live in an engine service rather than in the script, so a
 * second manager sees the same state. Each ad kind has one held pointer, filled when its load
 * succeeds and emptied when it is destroyed.
 */
#include "game/services/ads/ad_manager.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/common/instance_slot.h"
#include "game/common/prefs.h"
#include "game/services/ads/ad_manager_settings.h"
#include "sdk/ads/consent_controller.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/ads/register.h"

namespace game {

namespace {

// What the ad manager class shares across its instances, per engine: the start-up flag and
// the settings read on first use.
struct AdManagerShared {
    // Three states: empty means not started or failed, false means initialization is under way,
    // true means it has finished.
    std::optional<bool> isInitialized;
    std::string interstitialUnitId;
    std::vector<std::string> testDeviceIds;
};

// The first call reads the settings file and stores the result as an engine service; later calls
// return that object. The file is therefore read once per engine, and its problems are logged
// once.
AdManagerShared& shared(engine::Engine& engine) {
    if (auto* s = engine.findService<AdManagerShared>()) return *s;
    auto made = std::make_unique<AdManagerShared>();
    const AdManagerSettings settings = loadAdManagerSettings(sdk::ads::adsSettingsFile(engine));
    for (const std::string& problem : settings.problems) {
        engine.log().warning("ad manager settings: " + problem);
    }
    made->interstitialUnitId = settings.interstitialUnitId;
    made->testDeviceIds = {sdk::ads::kSimulatorTestDeviceId, settings.testDeviceId};
    return engine.addService(std::move(made));
}

// The shortest text that reads back as the same double (1 rather than 1.000000).
std::string shortest(double value) {
    // The longest shortest-form double takes 24 characters, so 32 always suffice and the error
    // code needs no check. No terminator is written, hence the string is built from the end
    // pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A nonzero preference under this key stops LoadAd from requesting interstitials; rewarded ads do
// not consult it.
constexpr const char* kNoAdKey = "NoAd";

}  // namespace

void adManager::reflect(engine::ClassBuilder<adManager>& b) {
    b.field("isReward", &adManager::isReward);
    b.field("isRewardAdOpen", &adManager::isRewardAdOpen);
    b.field("consentController", &adManager::consentController);
    b.readOnly("CanRequestAds", &adManager::CanRequestAds);
    b.readOnly("RewardedAdLoadedStatus", &adManager::RewardedAdLoadedStatus);
    b.op("Init", &adManager::Init);
    AdService::bind(b);
    b.op("DestroyAd", &adManager::DestroyAd);
    b.op("RewardAd", &adManager::RewardAd);
    b.op("ShowRewardAd", &adManager::ShowRewardAd);
    b.op("DestroyAdRewarded", &adManager::DestroyAdRewarded);
    b.op("LogResponseInfo", &adManager::LogResponseInfo);
}

// Null before the first manager is created and after the registered one is destroyed, so callers
// must check.
adManager* adManager::Instance(engine::Engine& engine) {
    auto* slot = engine.findService<InstanceSlot<adManager>>();
    return slot ? slot->instance : nullptr;
}

std::optional<bool> adManager::initializationState() const {
    return shared(engine()).isInitialized;
}

const std::vector<std::string>& adManager::testDeviceIds() const {
    return shared(engine()).testDeviceIds;
}

sdk::ads::MobileAds& adManager::sdk() const {
    return engine().service<sdk::ads::MobileAds>();
}

sdk::ads::ConsentController* adManager::controller() const {
    engine::SceneObject* holder = consentController.get();
    return holder ? &holder->get<sdk::ads::ConsentController>() : nullptr;
}

bool adManager::CanRequestAds() const {
    // The controller's answer is the consent service's; once the controller's scene is gone
    // the service is asked directly.
    if (auto* c = controller()) return c->canRequestAds();
    return sdk().consent().canRequestAds();
}

// Creation and start ---------------------------------------------------------------------------

void adManager::onCreate() {
    ANDROID_adId = shared(engine()).interstitialUnitId;
    InstanceSlot<adManager>& slot = instanceSlot<adManager>(engine());
    // The first manager claims the slot and survives scene loads. When a later scene brings its
    // own, that one finds the slot taken and destroys its whole object, not just the script.
    if (!slot.instance) {
        object().keepAcrossLoads();
        slot.instance = this;
    } else if (slot.instance != this) {
        object().destroy();
    }
}

void adManager::onDestroy() {
    // The slot must not name a script that is gone.
    auto& slot = instanceSlot<adManager>(engine());
    // A duplicate being destroyed also comes through here, and must leave the surviving manager's
    // entry in place.
    if (slot.instance == this) slot.instance = nullptr;
}

void adManager::onStart() {
    // A duplicate that destroyed its object at creation goes at the end of the frame; it must
    // not configure the SDK or gather consent in the meantime.
    if (object().destroyPending()) return;
    Init();
}

// The configuration is set before anything can initialize the SDK. If consent already permits
// requests, initialization starts at once, without waiting for the gathering that follows; the
// repeat call from the consent callback then returns early.
void adManager::Init() {
    sdk::ads::MobileAds& ads = sdk();
    ads.setIosAppPauseOnBackground(true);
    ads.setRaiseAdEventsOnMainThread(true);
    ads.setRequestConfiguration(sdk::ads::RequestConfiguration{testDeviceIds()});
    if (CanRequestAds()) InitializeAds();
    InitializeAdsConsent();
}

void adManager::InitializeAdsConsent() {
    log().info("Mobile Ads: gathering consent.");
    sdk::ads::ConsentController* c = controller();
    // CanRequestAds can do without a controller, but gathering cannot, so a missing one is an
    // error here.
    if (!c) throw engine::SceneError("adManager.consentController names no consent controller");
    c->gatherConsent(bound("InitializeAdsConsent", [this](std::optional<std::string> error) {
        if (error) {
            log().error("Failed to gather consent with error: " + *error);
        } else {
            log().info(std::string("Mobile Ads: consent updated. Consent status: ") +
                       sdk::ads::consentStatusName(sdk().consent().status()));
        }
        // This is checked after a failure as well: a failed update does not rule out ads if the
        // service still permits requests.
        if (CanRequestAds()) InitializeAds();
    }));
}

void adManager::InitializeAds() {
    AdManagerShared& s = shared(engine());
    // Tests for a value, not for true, so a call is turned away both while initialization is
    // running and after it is done.
    if (s.isInitialized.has_value()) return;
    // Set before the SDK call, so a second request arriving ahead of the callback finds
    // initialization already under way.
    s.isInitialized = false;
    log().info("Mobile Ads: initializing.");
    sdk().initialize(bound("InitializeAds", [this](const sdk::ads::InitializationStatus* status) {
        OnInitialized(status);
    }));
}

void adManager::OnInitialized(const sdk::ads::InitializationStatus* status) {
    AdManagerShared& s = shared(engine());
    if (!status) {
        log().error("Mobile Ads: initialization failed.");
        // Emptying the state, rather than leaving it false, lets a later InitializeAds try again.
        s.isInitialized.reset();
        return;
    }
    // Without an adapter map no ads are requested, yet initialization still counts as complete.
    if (const sdk::ads::AdapterStatusMap* adapters = status->adapterStatusMap()) {
        for (const auto& [name, adapter] : *adapters) {
            log().info("Adapter " + name + " is " + sdk::ads::adapterStateName(adapter.state));
        }
        LoadAd();
        RewardAd();
    }
    log().info("Mobile Ads: initialization complete.");
    s.isInitialized = true;
}

// Interstitial ---------------------------------------------------------------------------------

void adManager::LoadAd() {
    if (prefs(engine()).get(kNoAdKey) != 0) return;
    // The old ad goes before the new one is requested, so until the load succeeds there is nothing
    // to show and ShowAd only logs an error.
    if (_interstitialAd) DestroyAd();
    log().info("Loading interstitial ad.");
    sdk().loadInterstitial(
        ANDROID_adId, sdk::ads::AdRequest{},
        bound("LoadAd", [this](const std::shared_ptr<sdk::ads::InterstitialAd>& ad,
                               std::optional<sdk::ads::AdError> error) {
            // Both failure branches leave the held pointer empty and do not retry; another LoadAd
            // call is needed.
            if (error) {
                log().error("Interstitial ad failed to load an ad with error : " + error->message);
                return;
            }
            if (!ad) {
                log().error(
                    "Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            log().info("Interstitial ad loaded with response : " + ad->responseInfo());
            // Holding the shared pointer keeps the ad alive until DestroyAd. The handlers go on
            // now, so they are in place before anyone can show it.
            _interstitialAd = ad;
            RegisterEventHandlersInterstitial(*ad);
        }));
}

void adManager::DestroyAd() {
    if (!_interstitialAd) return;
    log().info("Destroying interstitial ad.");
    _interstitialAd->destroy();
    // Clearing the pointer makes a second call do nothing.
    _interstitialAd.reset();
}

void adManager::ShowAd() {
    // A held ad may still refuse to show, so both conditions are tested. Showing does not load a
    // successor; that takes another LoadAd.
    if (!_interstitialAd || !_interstitialAd->canShow()) {
        log().error("Interstitial ad is not ready yet.");
        return;
    }
    log().info("Showing interstitial ad.");
    _interstitialAd->show();
}

// These handlers only log and change no state of the manager.
void adManager::RegisterEventHandlersInterstitial(sdk::ads::InterstitialAd& ad) {
    ad.onPaid = bound("InterstitialPaid", [this](const sdk::ads::AdValue& v) {
        log().info("Interstitial ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
    });
    ad.onImpressionRecorded = bound("InterstitialImpression", [this] {
        log().info("Interstitial ad recorded an impression.");
    });
    ad.onClicked =
        bound("InterstitialClicked", [this] { log().info("Interstitial ad was clicked."); });
    ad.onFullScreenContentOpened = bound("InterstitialOpened", [this] {
        log().info("Interstitial ad full screen content opened.");
    });
    ad.onFullScreenContentClosed = bound("InterstitialClosed", [this] {
        log().info("Interstitial ad full screen content closed.");
    });
    ad.onFullScreenContentFailed = bound("InterstitialFailed", [this](const sdk::ads::AdError& e) {
        log().error("Interstitial ad failed to open full screen content with error : " + e.message);
    });
}

// Rewarded -------------------------------------------------------------------------------------

void adManager::RewardAd() {
    if (_rewardedAd) DestroyAdRewarded();
    log().info("Loading rewarded ad.");
    // The rewarded unit has no setting of its own: the request carries an empty identifier.
    sdk().loadRewarded(
        std::string(), sdk::ads::AdRequest{},
        bound("RewardAd", [this](const std::shared_ptr<sdk::ads::RewardedAd>& ad,
                                 std::optional<sdk::ads::AdError> error) {
            if (error) {
                log().error("Rewarded ad failed to load an ad with error : " + error->message);
                return;
            }
            if (!ad) {
                log().error(
                    "Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            log().info("Rewarded ad loaded with response : " + ad->responseInfo());
            _rewardedAd = ad;
            RegisterEventHandlers(*ad);
        }));
}

void adManager::DestroyAdRewarded() {
    if (!_rewardedAd) return;
    log().info("Destroying rewarded ad.");
    _rewardedAd->destroy();
    _rewardedAd.reset();
}

// Safe to poll at any time: it is false with no ad loaded as well as when the held one cannot be
// shown.
bool adManager::RewardedAdLoadedStatus() const {
    return _rewardedAd && _rewardedAd->canShow();
}

void adManager::ShowRewardAd() {
    if (!_rewardedAd || !_rewardedAd->canShow()) {
        log().error("Rewarded ad is not ready yet.");
        return;
    }
    log().info("Showing rewarded ad.");
    _rewardedAd->show(bound("RewardGranted", [this](const sdk::ads::Reward& reward) {
        // An amount of 1.0 is logged as 1, followed by the reward's type.
        log().info("Rewarded ad granted a reward: " + shortest(reward.amount) + " " + reward.type);
    }));
}

// Covers the rewarded ad only, and does nothing when none is held.
void adManager::LogResponseInfo() {
    if (_rewardedAd) log().info(_rewardedAd->responseInfo());
}

// Called once for each loaded ad, since handlers belong to the ad object and a replacement starts
// without them.
void adManager::RegisterEventHandlers(sdk::ads::RewardedAd& ad) {
    ad.onPaid = bound("RewardedPaid", [this](const sdk::ads::AdValue& v) {
        log().info("Rewarded ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
    });
    ad.onImpressionRecorded = bound("RewardedImpression", [this] {
        log().info("Rewarded ad recorded an impression.");
        isReward = true;
    });
    ad.onClicked = bound("RewardedClicked", [this] {
        log().info("Rewarded ad was clicked.");
        log().info("HandleRewardedAdClosed event received");
        isRewardAdOpen = true;
    });
    ad.onFullScreenContentOpened =
        bound("RewardedOpened", [this] { log().info("Rewarded ad full screen content opened."); });
    ad.onFullScreenContentClosed = bound("RewardedClosed", [this] {
        log().info("Rewarded ad full screen content closed.");
        isRewardAdOpen = false;
    });
    ad.onFullScreenContentFailed = bound("RewardedFailed", [this](const sdk::ads::AdError& e) {
        log().error("Rewarded ad failed to open full screen content with error : " + e.message);
    });
}

}  // namespace game
