#pragma once
// A hit animal or dog is thrown: its nav agent and animation controller go off, its rigid body
// turns dynamic and gets one push up and to its right. Landing on the ground decides whether it
// stands up again or dies; the character's own contact handler does that.
#include "engine/core/scene_object.h"

namespace game {

inline constexpr float kKnockDownForce = 500.0F;
inline constexpr float kKnockDownSpin = 200.0F;

// Throws SceneError naming the first missing part (agent, animation controller, rigid body);
// the steps before it stand.
void knockDown(engine::SceneObject& character);
// As knockDown, with a turn about the character's right axis as well.
void knockDownWithSpin(engine::SceneObject& character);

}  // namespace game
