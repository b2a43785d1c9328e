#pragma once

namespace engine {
class Engine;
}

namespace game {

// The farm animals' scripts: the animal state machine, the aggressive follower and its model's
// events, the chickens' clucking and the player's melee hook for animals.
void registerAnimalScripts(engine::Engine& engine);

}  // namespace game
