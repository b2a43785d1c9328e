#pragma once
// The engine's effects as the game's scripts use them: a particle effect played from a point and
// a camera knocked into a shake. Each throws SceneError naming the missing part, as the other
// helpers of game/common do.
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace game {

// Moves `emitter`'s object to `at` and starts its effect again; the points already in flight
// fly on where they were.
void playEffectAt(engine::SceneObject& emitter, const engine::Vec3& at);
// Shakes the camera on `camera` by up to `strength` metres, dying away over `seconds`.
void shakeCamera(engine::SceneObject& camera, float strength, float seconds);

}  // namespace game
