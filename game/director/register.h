#pragma once
namespace engine {
class Engine;
}

namespace game {

// The director's script classes: GameManager, the route line, the tool pick-ups, the pointer.
void registerDirectorScripts(engine::Engine& engine);

}  // namespace game
