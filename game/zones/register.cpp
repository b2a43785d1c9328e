/*
 * Enters the seven zone scripts into the engine's type table, each under a string spelled exactly
 * like its class, odd spellings included. The strings are independent of the C++ names, so
 * renaming a class leaves its registered name as it was.
 */
#include "game/zones/register.h"

#include "engine/core/engine.h"
#include "game/zones/cam_collision_event.h"
#include "game/zones/crop_triger_points.h"
#include "game/zones/dog_trigger_point.h"
#include "game/zones/farm_exit_point.h"
#include "game/zones/safe_zone.h"
#include "game/zones/store_room_enter.h"
#include "game/zones/tent_near_point.h"

namespace game {

void registerZoneScripts(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<SafeZone>("SafeZone");
    types.add<FarmExitPoint>("FarmExitPoint");
    types.add<TentNearPoint>("TentNearPoint");
    types.add<DogTriggerPoint>("DogTriggerPoint");
    types.add<CropTrigerPoints>("CropTrigerPoints");
    types.add<StoreRoomEnter>("StoreRoomEnter");
    types.add<CamCollisionEvent>("CamCollisionEvent");
}

}  // namespace game
