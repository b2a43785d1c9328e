#pragma once
namespace engine {
class Engine;
}

namespace game {

// The guard dog's script class.
void registerDogScripts(engine::Engine& engine);

}  // namespace game
