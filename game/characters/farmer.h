#pragma once
// The farmer: walks his loop of patrol points, runs to where a surveillance camera saw the
// player, chases the player once he has sighted him, and on reaching him aims and fires, which
// hands the level to the director's game-over path. One per farm scene; the director switches
// him on and off per mission and calls his operations.
//
// The object carries a nav agent, its own audio source (the chase sound, playing while
// enabled), a trigger volume (his sight), child 0 (the walking model with the animation
// controller) and child 1 (the firing model, inactive until he fires).
#include <vector>

#include "engine/core/component_ref.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/common/character_orders.h"

namespace engine {
class Animator;
class AudioSource;
class NavAgent;
}  // namespace engine

namespace game {

class Farmer : public engine::Script, public FarmerOrders {
  public:
    static constexpr float kPatrolSpeed = 2.0F;
    static constexpr float kAlarmSpeed = 4.0F;
    static constexpr float kChaseSpeed = 4.5F;
    static constexpr float kAlarmWaitSeconds = 5.0F;
    static constexpr float kGameOverDelaySeconds = 3.0F;

    static void reflect(engine::ClassBuilder<Farmer>& b);

    engine::ObjectRef Player;
    engine::ObjectRef GM;
    std::vector<engine::ObjectRef> petrollingPoint;
    int petrollingPointCount = 0;
    engine::ObjectRef audioSource;  // carries the gunshot's audio source
    bool chasing = false;
    bool chaseLocation = false;
    engine::Vec3 chasingLocation{0.0F};
    bool chasePlayer = false;
    bool isPlayerDie = false;

    void onStart() override;
    void onFrame() override;
    void onOverlapStart(engine::Collider& other) override;

    void OnEnterChasing() override;
    void ExitChasing() override;
    void ResetPosition() override;
    void CamTrigger(engine::Vec3 position) override;
    void SetPetrolingPoint() override;
    void EnableAgent();
    void GameOver();
    void Chasing();
    void Petrolling();
    void Fire();

    // The farmer's own nav agent, and the animation controller on his walking model; fetched
    // at start, or when the director calls on him before his first active frame.
    engine::NavAgent& agent();
    engine::Animator& animator();

  private:
    engine::AudioSource& chaseSound() const;
    void setChaseSound(bool on) const;
    void moveTo(const engine::Vec3& position);
    void standFrozen();

    engine::ComponentRef<engine::NavAgent> agent_;
    engine::ComponentRef<engine::Animator> animator_;
    // Set by the first fire step of this scene: a capture fires once.
    bool fired_ = false;
};

}  // namespace game
