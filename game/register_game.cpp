#include "game/register_game.h"

#include "engine/core/engine.h"
#include "game/player/auto_disable.h"

namespace game {

void registerGame(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<AutoDisable>("AutoDisable");
}

}  // namespace game
