#include "game/services/ads/register.h"

#include "engine/core/engine.h"
#include "game/services/ads/ad_manager.h"

namespace game {

void registerAdsScripts(engine::Engine& engine) {
    engine.types().add<adManager>("adManager");
}

}  // namespace game
