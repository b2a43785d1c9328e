#pragma once
// A small world for the service scripts: an engine with a data directory, its persisted store
// and input, the ads and analytics SDKs, and the console captured.
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/module.h"
#include "engine/persist/int_store.h"
#include "engine/persist/module.h"
#include "game/common/prefs.h"
#include "game/services/ads/register.h"
#include "game/services/analytics/register.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/ads/register.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/outbox_listing.h"
#include "tests/temp_dir.h"

namespace servicestest {

inline engine::EngineOptions optionsFor(const std::filesystem::path& dataDir) {
    engine::EngineOptions o;
    o.dataDir = dataDir;
    return o;
}

// One run of the game: a second World on the same data directory is the next run.
class World {
  public:
    explicit World(const std::filesystem::path& dataDir,
                   sdk::analytics::AnalyticsSettings analyticsSettings = {})
        : engine(optionsFor(dataDir)), capture(engine.log()) {
        engine::registerPersistModule(engine);
        engine::registerInputModule(engine);
        prefs = &engine.service<engine::IntStore>();
        ads = &sdk::ads::registerAdsSdk(engine);
        analytics = &engine.addService(std::make_unique<sdk::analytics::Analytics>(
            engine.log(), analyticsSettings, sdk::analytics::outboxFile(dataDir)));
        game::registerAdsScripts(engine);
        game::registerAnalyticsScripts(engine);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60);
    }
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0F + 0.5F)); }

    // Index of the first captured line equal to `text`, or -1.
    int lineIndex(const std::string& text) const {
        const auto lines = capture.lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text == text) return static_cast<int>(i);
        }
        return -1;
    }
    bool hasError(const std::string& text) const {
        for (const auto& l : capture.lines()) {
            if (l.text == text && l.level == engine::LogLevel::Error) return true;
        }
        return false;
    }

    engine::Engine engine;
    engine::LogCapture capture;
    engine::IntStore* prefs = nullptr;
    sdk::ads::MobileAds* ads = nullptr;
    sdk::analytics::Analytics* analytics = nullptr;
};

}  // namespace servicestest
