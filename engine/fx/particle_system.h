#pragma once
// Advances every live particle emitter and camera shake once per frame, late (after scripts and
// animation), on scaled time. Particles draw their random numbers from a generator of their own,
// seeded from the engine's seed, so effects never change what the game's own draws come out as.
#include "engine/core/live_list.h"
#include "engine/core/random.h"
#include "engine/core/scene_system.h"

namespace engine {

class CameraShake;
class EffectEmitter;

class ParticleSystem final : public SceneSystem {
  public:
    explicit ParticleSystem(std::uint64_t seed)
        : SceneSystem(stageSet(FrameStage::Late)), random_(seed) {}

    void add(EffectEmitter& emitter) { emitters_.add(emitter); }
    void remove(EffectEmitter& emitter) { emitters_.remove(emitter); }
    void add(CameraShake& shake) { shakes_.add(shake); }
    void remove(CameraShake& shake) { shakes_.remove(shake); }
    Random& random() { return random_; }

    void frameStage(FrameStage stage, const FrameTime& time) override;

  private:
    LiveList<EffectEmitter> emitters_;
    LiveList<CameraShake> shakes_;
    Random random_;
};

}  // namespace engine
