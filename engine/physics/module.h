#pragma once
namespace engine {
class Engine;
// Registers the physics module's component classes, scene systems and services.
void registerPhysicsModule(Engine& engine);
}  // namespace engine
