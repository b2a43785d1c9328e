#pragma once
// The horse of the horse mission: it calls out every 10 s while it waits; a slap plays its
// attack reaction and, a second later, has the director start the horse-hit cut scene. Told to
// get up and run (by its animations or the scene's wiring), it picks one of its run-away
// targets, runs there, reports the mission's objective once and smashes the fences it meets.
//
// The object carries a nav agent (off until the run), an animation controller, its own audio
// source and a trigger volume that meets the fences.
#include <string>
#include <vector>

#include "engine/core/component_ref.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "game/common/character_orders.h"

namespace engine {
class Animator;
class AudioSource;
class NavAgent;
}  // namespace engine

namespace game {

class HorseAI : public engine::Script, public HorseHits {
  public:
    static constexpr float kIdleCallSeconds = 10.0F;
    static constexpr float kCutSceneDelaySeconds = 1.0F;
    static constexpr float kGetUpDelaySeconds = 1.0F;
    static constexpr float kRunAnimDelaySeconds = 0.5F;
    static constexpr float kFencePush = 1000.0F;

    static void reflect(engine::ClassBuilder<HorseAI>& b);

    std::vector<engine::ObjectRef> Targets;
    engine::ObjectRef GM;
    bool isTargetSet = false;
    engine::Vec3 target{0.0F};
    // Clip names: 0 the idle call, 1 the running sound.
    std::vector<std::string> audioClips;

    void onStart() override;
    void onFrame() override;
    void onOverlapStart(engine::Collider& other) override;
    void onContactStart(engine::Collider& other) override;

    void OnAttack() override;
    void HorseCutScene();
    void GetUp();
    void PlayGetUpAnim();
    void EnableNavMeshAgent();
    void PlayRunAnim();
    void MoveTowardTarget();

    // The horse's own parts, fetched at start or on the first operation that needs them.
    engine::NavAgent& agent();
    engine::Animator& anim();

  private:
    engine::AudioSource& voice() const;
    const std::string& clip(std::size_t index) const;
    engine::Sequence IdleCall();

    engine::ComponentRef<engine::NavAgent> agent_;
    engine::ComponentRef<engine::Animator> anim_;
    // The run starts once: a second start would draw another target and report the mission
    // again, which would move the director's guide text on twice.
    bool runStarted_ = false;
    bool missionReported_ = false;
};

}  // namespace game
