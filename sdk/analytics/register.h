#pragma once
// Sets up the analytics SDK in an engine: settings from assets/settings/analytics.json and the
// outbox in the engine's data directory (in memory when it has none).
namespace engine {
class Engine;
}

namespace sdk::analytics {

class Analytics;

Analytics& registerAnalyticsSdk(engine::Engine& engine);

}  // namespace sdk::analytics
