#include "game/services/analytics/register.h"

#include "engine/core/engine.h"
#include "game/services/analytics/fire_base_handle.h"

namespace game {

void registerAnalyticsScripts(engine::Engine& engine) {
    engine.types().add<FireBaseHandle>("FireBaseHandle");
}

}  // namespace game
