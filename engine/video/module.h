#pragma once
namespace engine {
class Engine;
// Registers the video module's component classes, scene systems and services.
void registerVideoModule(Engine& engine);
}  // namespace engine
