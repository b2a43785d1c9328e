#pragma once
namespace engine {
class Engine;
// Registers the nav module's component classes, scene systems and services.
void registerNavModule(Engine& engine);
}  // namespace engine
