#pragma once
namespace engine {
class Engine;
// Registers the ui module's component classes, scene systems and services.
void registerUiModule(Engine& engine);
}  // namespace engine
