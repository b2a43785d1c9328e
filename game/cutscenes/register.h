#pragma once
namespace engine {
class Engine;
}

namespace game {

// Registers the cut-scene scripts.
void registerCutSceneScripts(engine::Engine& engine);

}  // namespace game
