#pragma once
namespace engine {
class Engine;
// Registers the audio module's component classes, scene systems and services.
void registerAudioModule(Engine& engine);
}  // namespace engine
