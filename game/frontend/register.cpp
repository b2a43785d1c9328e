/*
 * Adds the menu's scripts to the engine's type registry, LoadingProgress among them, each under a
 * string equal to its class name.
 */
#include "game/frontend/register.h"

#include "engine/core/engine.h"
#include "game/frontend/loading_progress.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/progress_bar.h"
#include "game/frontend/video_manager.h"

namespace game {

void registerFrontendScripts(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<LoadingProgress>("LoadingProgress");
    types.add<MainMenu>("MainMenu");
    types.add<ProgressBar>("ProgressBar");
    types.add<VideoManager>("VideoManager");
}

}  // namespace game
