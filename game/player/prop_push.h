#pragma once
// The push a breaking prop's loose parts get: a continuous force along the world's up axis
// for the next physics step.
#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"

namespace game {

inline constexpr float kPropPushForce = 500.0F;

inline void pushUp(engine::RigidBody& body) {
    body.applyForce(kPropPushForce * engine::Vec3(0.0F, 1.0F, 0.0F));
}

}  // namespace game
