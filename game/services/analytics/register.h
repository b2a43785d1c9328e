#pragma once
namespace engine {
class Engine;
}

namespace game {

// Registers the analytics reporter's script class (the analytics SDK must be registered first).
void registerAnalyticsScripts(engine::Engine& engine);

}  // namespace game
