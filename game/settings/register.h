#pragma once
namespace engine {
class Engine;
}
namespace game {
// The settings service, its system and the scripts of the settings panel and the HUD.
void registerSettingsScripts(engine::Engine& engine);
}  // namespace game
