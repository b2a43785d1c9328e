#pragma once
// An aggressive animal that follows the player everywhere and attacks on reaching it with one
// of two attack animations; the player's melee hits make it bleed and, after enough of them,
// kill it. Its model (child 0) carries an AnimalAnimationController for the animation events.
#include "engine/core/component_ref.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace game {

class AnimalBehaviour : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<AnimalBehaviour>& b);

    engine::ObjectRef Player;
    engine::Vec3 currentTarget{0.0F};
    engine::ObjectRef bloodSplash;
    float health = 0.0F;
    bool isDie = false;
    engine::ObjectRef Gm;
    int rand = 0;

    void onStart() override;
    void onFrame() override;
    void onContactStart(engine::Collider& other) override;
    void onOverlapStart(engine::Collider& other) override;

    void ApplyDamage(engine::Vec3 position);
    void UnderAttack();

    // The animal's nav agent and its model's animation controller, fetched at start.
    engine::NavAgent* agent() const { return agent_.get(); }
    engine::Animator* anim() const { return anim_.get(); }

  private:
    engine::Animator& model() const;

    engine::ComponentRef<engine::NavAgent> agent_;
    engine::ComponentRef<engine::Animator> anim_;
};

// On the aggressive animal's model: its animation events bite the player and end the hit
// reaction.
class AnimalAnimationController : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<AnimalAnimationController>& b);

    engine::ObjectRef Player;

    void onStart() override;

    void Hits();
    void Under_Attack();
    void Hit() {}
    void ExitUnderAttackState() {}

    engine::Animator* anim() const { return anim_.get(); }

  private:
    engine::ComponentRef<engine::Animator> anim_;
};

}  // namespace game
