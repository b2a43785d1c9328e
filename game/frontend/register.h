#pragma once
namespace engine {
class Engine;
}

namespace game {

// Registers the menu's scripts: MainMenu, ProgressBar, VideoManager.
void registerFrontendScripts(engine::Engine& engine);

}  // namespace game
