#include "sdk/analytics/register.h"

#include <exception>
#include <memory>

#include "engine/core/engine.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/outbox_listing.h"

namespace sdk::analytics {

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
    return engine.addService(std::make_unique<Analytics>(engine.log(), std::move(settings), file));
}

}  // namespace sdk::analytics
