#pragma once
namespace engine {
class Engine;
// Registers the persist module's component classes, scene systems and services.
void registerPersistModule(Engine& engine);
}  // namespace engine
