#pragma once
namespace engine {
class Engine;
// Registers the input module's component classes, scene systems and services.
void registerInputModule(Engine& engine);
}  // namespace engine
