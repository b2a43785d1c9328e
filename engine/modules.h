#pragma once
namespace engine {
class Engine;
// Registers every engine module with `engine`, in dependency order. Headless engines register
// them all too, so any scene loads in tests.
void registerAllModules(Engine& engine);
}  // namespace engine
