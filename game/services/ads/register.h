#pragma once
namespace engine {
class Engine;
}

namespace game {

// Registers the ad manager's script class (the ads SDK must be registered first).
void registerAdsScripts(engine::Engine& engine);

}  // namespace game
