#include "game/register_game.h"

#include "engine/core/engine.h"
#include "game/director/game_manager.h"
#include "game/director/ios_review_request.h"
#include "game/player/auto_disable.h"

namespace game {

void registerGame(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<AutoDisable>("AutoDisable");
    types.add<GameManager>("GameManager");
    types.add<iOSReviewRequest>("iOSReviewRequest");
}

}  // namespace game
