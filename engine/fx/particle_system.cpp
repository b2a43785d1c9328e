/*
 * Hands the frame's dt to the registered emitters, then to the registered shakes, and ignores
 * every stage but Late.
 */
#include "engine/fx/particle_system.h"

#include "engine/fx/camera_shake.h"
#include "engine/fx/effect_emitter.h"

namespace engine {

void ParticleSystem::frameStage(FrameStage stage, const FrameTime& time) {
    if (stage != FrameStage::Late) return;
    emitters_.forEach([&](EffectEmitter& e) { e.advance(time.dt); });
    shakes_.forEach([&](CameraShake& s) { s.advance(time.dt); });
}

}  // namespace engine
