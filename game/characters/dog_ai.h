#pragma once
// A guard dog: walks its way points until the director sets it on the player, then runs after
// the player and, within reach, attacks and makes the hit button pulse. A slap knocks it into
// the air and costs it health; 2 s later it either gets back up and chases, or dies and reports
// the kill to the director.
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/common/character_orders.h"

namespace engine {
class Animator;
class Collider;
class NavAgent;
class RigidBody;
}  // namespace engine

namespace game {

enum class DogBehavour { idle = 0, chase = 1, attack = 2, hurt = 3, walk = 4 };

class DogAI : public engine::Script, public GuardDogOrders {
  public:
    static void reflect(engine::ClassBuilder<DogAI>& b);

    int health = 0;
    engine::ObjectRef Gm;
    engine::ObjectRef Player;
    bool waiterLocker = false;
    int healthReduceFactor = 0;
    bool isDie = false;
    bool isHit = false;
    std::vector<engine::ObjectRef> wayPoints;
    int currentWayPoint = 0;
    DogBehavour dogCurrentBehaviour = DogBehavour::walk;

    void onStart() override;
    void onFrame() override;
    void onContactStart(engine::Collider& other) override;

    void EnterChasingStage() override;
    void TakeDemage() override;
    void WaitHandel();
    void EnableHowling() override;
    void DisbleHowling() override;
    void IdleState();
    void PetrollingStage();
    void ChasigState();
    void AttackingState();

    // The dog's own nav agent and animation controller; a SceneError when the dog lacks one.
    engine::NavAgent& agent() const;
    engine::Animator& animator() const;

  private:
    int behaviourValue() const { return static_cast<int>(dogCurrentBehaviour); }
    void setBehaviourValue(int value);
    engine::RigidBody& body() const;
    void setHowling(bool on);
    void die();
    void recover();
    void reportHitButton(bool pulse);
};

}  // namespace game
