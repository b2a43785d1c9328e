#pragma once
// The hand's trigger volume: what a slap does to whatever it touches, chosen by the touched
// object's tag, and the reports to the director and the tutorial.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/player/swing_contacts.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace game {

class SlapCollisionDetection : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<SlapCollisionDetection>& b);

    engine::ObjectRef Player;
    int wellHitCounter = 0;
    int tactorHitCounter = 0;
    engine::ObjectRef wellParts;
    engine::ObjectRef Gm;
    engine::ObjectRef Blood;
    std::string lastName = "xxx";
    engine::ObjectRef ad;               // carries the fence-break sound's audio source
    engine::ObjectRef handAudioSource;  // carries the slap sound's audio source
    engine::ObjectRef TotorialManager;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerLeave(engine::Collider& other) override;
    void onFrame() override;
    void DisableAudioClip();

  private:
    bool slapping() const;
    // Carries out the first row of the hit table whose tag `touched` has; false when none.
    bool slap(engine::Collider& touched);

    void hitAnimal(engine::Collider& touched);
    void hitDog(engine::Collider& touched);
    void hitWell(engine::SceneObject& well);
    void hitTactor(engine::SceneObject& tactor);
    void hitFence(engine::SceneObject& fence);
    void hitHorse(engine::Collider& touched);
    void hitHitable(engine::SceneObject& prop);
    void hitEggs(engine::SceneObject& basket);
    void hitMilkCan(engine::SceneObject& can);
    void hitHay(engine::SceneObject& hay);

    // A continuous force along the hand's up axis for the next physics step.
    void push(engine::RigidBody& body);
    void bloodSplash(engine::Collider& touched);
    void enableSound(const engine::ObjectRef& source, const char* field);

    // A slap also hits what the hand already touches when it begins (a slap from a standing
    // start against a fence).
    SwingContacts swing_;
};

}  // namespace game
