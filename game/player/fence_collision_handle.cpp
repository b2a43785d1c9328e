/*
 * Drops the fence piece by ending its kinematic hold, and hides its child 0. onStart looks up the
 * player whose slap flag the contact test reads.
 */
#include "game/player/fence_collision_handle.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/director.h"
#include "game/player/slap_controller.h"

namespace game {

void FenceCollisionHandle::onStart() {
    Player = scene().findByTag("Player");
}

void FenceCollisionHandle::onContactStart(engine::Collider& other) {
    if (!other.object().hasTag("Player") || checker) return;
    // Leaves checker unset, so a later contact made during a slap can still drop the piece.
    if (!require(Player, "Player").get<SlapController>().slapInstance) return;
    checker = true;
    log().info("player");
    object().get<engine::RigidBody>().setKinematic(false);
    object().child(0).setActive(false);
}

}  // namespace game
