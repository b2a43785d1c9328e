/*
 * Ignores which object the particles struck: each hit logs the same text.
 */
#include "game/player/fire_gun_collision.h"

#include "engine/core/log.h"

namespace game {

void FireGunCollision::onParticleHit(engine::SceneObject& /*other*/) {
    log().info("sdfasfds");
}

}  // namespace game
