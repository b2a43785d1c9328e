#pragma once
namespace engine {
class Engine;
}

namespace game {

// Registers the player's scripts: combat state, the hand, and the props it breaks.
void registerPlayerScripts(engine::Engine& engine);

}  // namespace game
