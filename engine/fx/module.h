#pragma once
namespace engine {
class Engine;
// Registers the effects module: particle emitters, camera shakes, their system and the effects.
void registerFxModule(Engine& engine);
}  // namespace engine
