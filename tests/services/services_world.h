#pragma once
// A small world for the service scripts: an engine with a data directory, an in-memory prefs
// store, a back key the test presses, the ads and analytics SDKs, and the console captured.
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/common/back_key.h"
#include "game/common/prefs_access.h"
#include "game/services/ads/register.h"
#include "game/services/analytics/register.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/ads/register.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/outbox_listing.h"
#include "tests/temp_dir.h"

namespace servicestest {

class MemoryPrefs : public game::PrefsAccess {
  public:
    int get(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        return it == values_.end() ? 0 : it->second;
    }
    void set(std::string_view key, int value) override { values_[std::string(key)] = value; }

  private:
    std::map<std::string, int> values_;
};

class TestBackKey : public game::BackKeyInput {
  public:
    bool pressed = false;
    bool backPressedThisFrame() const override { return pressed; }
};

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
        prefs = &engine.addService<game::PrefsAccess>(std::make_unique<MemoryPrefs>());
        backKey = static_cast<TestBackKey*>(
            &engine.addService<game::BackKeyInput>(std::make_unique<TestBackKey>()));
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
    game::PrefsAccess* prefs = nullptr;
    TestBackKey* backKey = nullptr;
    sdk::ads::MobileAds* ads = nullptr;
    sdk::analytics::Analytics* analytics = nullptr;
};

}  // namespace servicestest
