#include "sdk/analytics/register.h"

#include <exception>
#include <memory>

#include "engine/core/engine.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/outbox_listing.h"

namespace sdk::analytics {

namespace {

// Completes the dependency checks whose time is up at the start of every frame, before the
// scripts run.
class AnalyticsFrameSystem : public engine::SceneSystem {
  public:
    explicit AnalyticsFrameSystem(Analytics& analytics)
        : SceneSystem(engine::stageSet(engine::FrameStage::Input)), analytics_(analytics) {}
    void frameStage(engine::FrameStage stage, const engine::FrameTime& time) override {
        if (stage == engine::FrameStage::Input) analytics_.advance(time.unscaledTime);
    }

  private:
    Analytics& analytics_;
};

}  // namespace

Analytics& registerAnalyticsSdk(engine::Engine& engine) {
    AnalyticsSettings settings;
    try {
        settings =
            loadAnalyticsSettings(engine.options().assetsDir / "settings" / "analytics.json");
    } catch (const std::exception& e) {
        engine.log().error(std::string("analytics SDK settings: ") + e.what());
    }
    const auto& dataDir = engine.options().dataDir;
    const std::filesystem::path file = dataDir.empty() ? ":memory:" : outboxFile(dataDir);
    // Event times come from the run's own clock, so seeded runs and replays write equal outboxes.
    Analytics& analytics = engine.addService(std::make_unique<Analytics>(
        engine.log(), std::move(settings), file, [&engine] { return engine.unixMillis(); }));
    engine.scene().addSystem(std::make_unique<AnalyticsFrameSystem>(analytics));
    return analytics;
}

}  // namespace sdk::analytics
