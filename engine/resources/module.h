#pragma once
namespace engine {
class Engine;
// Registers the resources module's service.
void registerResourcesModule(Engine& engine);
}  // namespace engine
