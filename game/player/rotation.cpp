#include "game/player/rotation.h"

#include <glm/geometric.hpp>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace game {

void Rotation::onFrame() {
    const engine::Vec3 velocity = object().get<engine::RigidBody>().velocity();
    if (!_rotate) return;
    // A body at rest has no direction to face; it keeps the one it has.
    if (glm::dot(velocity, velocity) < 1e-8F) return;
    object().transform().setRotation(engine::lookRotation(velocity, engine::kUp));
}

void Rotation::onContactStart(engine::Collider& /*other*/) {
    _rotate = false;
}

void Rotation::onContactStop(engine::Collider& /*other*/) {
    _rotate = true;
}

}  // namespace game
