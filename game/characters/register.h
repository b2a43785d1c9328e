#pragma once
namespace engine {
class Engine;
}

namespace game {
// Registers the non-player characters' scripts.
void registerCharacterScripts(engine::Engine& engine);
}  // namespace game
