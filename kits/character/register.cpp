/*
 * Adds the character kit's three types to the engine's type registry, each under its name and two
 * of them with a second string as well.
 */
#include "kits/character/register.h"

#include "engine/core/engine.h"
#include "kits/character/character_controller.h"
#include "kits/character/follow_camera.h"
#include "kits/character/melee_hit_box.h"

namespace kits {

void registerCharacterKit(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<CharacterController>("CharacterController", "character");
    types.add<MeleeHitBox>("MeleeHitBox");
    types.add<FollowCamera>("FollowCamera", "followCamera");
}

}  // namespace kits
