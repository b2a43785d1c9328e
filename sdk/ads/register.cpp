#include "sdk/ads/register.h"

#include <exception>
#include <memory>

#include "engine/core/engine.h"
#include "sdk/ads/consent_controller.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/ads/views/ad_overlay_view.h"
#include "sdk/ads/views/consent_dialog_view.h"
#include "sdk/ads/views/view_host.h"

namespace sdk::ads {

namespace {

// Advances the SDK at the start of every frame, before the scripts run, so completions and ad
// events reach them on the main thread in a fixed place of the frame.
//
// A full-screen ad covers the game the way a phone's ad screen sends the app to the background:
// with the SDK's pause-on-background option on, game time stands still while the ad is shown
// (delayed calls such as the next ad's load wait for it to close) and the game's own time scale
// comes back afterwards, unless the game changed it meanwhile.
class AdsFrameSystem : public engine::SceneSystem {
  public:
    AdsFrameSystem(MobileAds& ads, engine::Clock& clock)
        : SceneSystem(engine::stageSet(engine::FrameStage::Input)), ads_(ads), clock_(clock) {}
    void frameStage(engine::FrameStage stage, const engine::FrameTime& time) override {
        if (stage != engine::FrameStage::Input) return;
        ads_.advance(time.unscaledTime, time.unscaledDt);
        const bool covered = ads_.iosAppPauseOnBackground() && ads_.overlay() != nullptr;
        if (covered && !paused_) {
            savedScale_ = clock_.timeScale();
            clock_.setTimeScale(0.0F);
            paused_ = true;
        } else if (!covered && paused_) {
            if (clock_.timeScale() == 0.0F) clock_.setTimeScale(savedScale_);
            paused_ = false;
        }
    }

  private:
    MobileAds& ads_;
    engine::Clock& clock_;
    bool paused_ = false;
    float savedScale_ = 1.0F;
};

}  // namespace

std::filesystem::path adsSettingsFile(const engine::Engine& engine) {
    return engine.options().assetsDir / "settings" / "ads.json";
}

MobileAds& registerAdsSdk(engine::Engine& engine) {
    AdsSettings settings;
    try {
        settings = loadAdsSettings(adsSettingsFile(engine));
    } catch (const std::exception& e) {
        engine.log().error(std::string("ads SDK settings: ") + e.what());
    }
    const auto& dataDir = engine.options().dataDir;
    auto ads = std::make_unique<MobileAds>(engine.log(), std::move(settings),
                                           dataDir.empty() ? dataDir : dataDir / "ads_consent");
    MobileAds& ref = engine.addService(std::move(ads));
    engine.scene().addSystem(std::make_unique<AdsFrameSystem>(ref, engine.clock()));
    engine.types().add<ConsentController>("ConsentController");
    engine.types().add<ConsentDialogView>("ConsentDialogView");
    engine.types().add<AdOverlayView>("AdOverlayView");
    engine.addService(std::make_unique<AdsViewHost>(engine, ref));
    return ref;
}

}  // namespace sdk::ads
