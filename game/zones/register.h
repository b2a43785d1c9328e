#pragma once
namespace engine {
class Engine;
}

namespace game {

// Registers the trigger-zone scripts.
void registerZoneScripts(engine::Engine& engine);

}  // namespace game
