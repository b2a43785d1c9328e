#include "game/director/register.h"

#include "engine/core/engine.h"
#include "game/director/game_manager.h"
#include "game/director/path_finder.h"
#include "game/director/pointer.h"
#include "game/director/tool_pick_up.h"

namespace game {

void registerDirectorScripts(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<GameManager>("GameManager");
    types.add<PathFinder>("PathFinder");
    types.add<pointer>("pointer");
    types.add<vRotateObject>("vRotateObject");
}

}  // namespace game
