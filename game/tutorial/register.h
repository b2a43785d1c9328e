#pragma once

namespace engine {
class Engine;
}

namespace game {

// Registers the tutorial's script classes.
void registerTutorialScripts(engine::Engine& engine);

}  // namespace game
