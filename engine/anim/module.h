#pragma once
namespace engine {
class Engine;
// Registers the anim module's component classes, scene systems and services.
void registerAnimModule(Engine& engine);
}  // namespace engine
