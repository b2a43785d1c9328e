#pragma once
namespace engine {
class Engine;
// Registers the render module's component classes, scene systems and services.
void registerRenderModule(Engine& engine);
}  // namespace engine
