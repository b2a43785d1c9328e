/*
 * Adds scripts for the player and for the props a slap can break to the engine's type registry.
 * Each class is paired with a string equal to its name, odd spellings included.
 */
#include "game/player/register.h"

#include "engine/core/engine.h"
#include "game/player/auto_disable.h"
#include "game/player/bed_collision_handle.h"
#include "game/player/collision_detecter.h"
#include "game/player/egg_hit_able_object.h"
#include "game/player/fence_collision_handle.h"
#include "game/player/fire_gun_collision.h"
#include "game/player/hit_feedback.h"
#include "game/player/launcher.h"
#include "game/player/lever_btn.h"
#include "game/player/rotation.h"
#include "game/player/slap_collision_detection.h"
#include "game/player/slap_controller.h"
#include "game/player/sword_collision_dectector.h"
#include "game/player/throw_simulation.h"

namespace game {

void registerPlayerScripts(engine::Engine& engine) {
    auto& types = engine.types();
    // HitFeedback, FenceCollisionHandle and SlapCollisionDetection ask for this script by the same
    // string in their needs, so a new name has to be changed there as well.
    types.add<SlapController>("SlapController");
    types.add<CollisionDetecter>("CollisionDetecter");
    types.add<SlapCollisionDetection>("SlapCollisionDetection");
    types.add<EggHitAbleObject>("EggHitAbleObject");
    types.add<BedCollisionHandle>("BedCollisionHandle");
    types.add<FenceCollisionHandle>("FenceCollisionHandle");
    types.add<LeverBtn>("LeverBtn");
    types.add<Rotation>("Rotation");
    types.add<AutoDisable>("AutoDisable");
    types.add<SwordCollisionDectector>("SwordCollisionDectector");
    types.add<Launcher>("Launcher");
    types.add<ThrowSimulation>("ThrowSimulation");
    types.add<FireGunCollision>("FireGunCollision");
    types.add<HitFeedback>("HitFeedback");
}

}  // namespace game
