/*
 * Restarts a particle emitter at a given point and passes camera knocks to the shake component.
 */
#include "game/common/effects_access.h"

#include "engine/fx/camera_shake.h"
#include "engine/fx/effect_emitter.h"

namespace game {

void playEffectAt(engine::SceneObject& emitter, const engine::Vec3& at) {
    // Fetched before the move, so an object without an emitter throws and stays put.
    auto& particles = emitter.get<engine::EffectEmitter>();
    emitter.transform().setPosition(at);
    particles.play();
}

void shakeCamera(engine::SceneObject& camera, float strength, float seconds) {
    camera.get<engine::CameraShake>().knock(strength, seconds);
}

}  // namespace game
