#pragma once
namespace engine {
class Engine;
// Registers the scene module's component classes, scene systems and services.
void registerSceneModule(Engine& engine);
}  // namespace engine
