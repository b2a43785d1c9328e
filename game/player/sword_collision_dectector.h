#pragma once
// The sword's trigger volume: during a sword slap it cuts the hanged friend's two ropes
// ("Lrope" and "Rrope"), each reported to the director once, whatever the order. Like the hand,
// a swing also cuts a rope the blade already rests against when the swing begins.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/player/swing_contacts.h"

namespace engine {
class Collider;
}

namespace game {

class SwordCollisionDectector : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<SwordCollisionDectector>& b);

    engine::ObjectRef GM;
    bool lChecker = false;  // the left rope has been reported
    bool rChecker = false;  // the right rope has been reported
    engine::ObjectRef Player;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerLeave(engine::Collider& other) override;
    void onContactStart(engine::Collider& other) override;
    void onFrame() override;

  private:
    bool swordSlapping() const;
    // Cuts `other` if it is one of the ropes.
    void strike(engine::Collider& other);
    // Sounds the rope's parent, reports it once through `reported` and hides the rope.
    void cut(engine::SceneObject& rope, bool& reported, bool logFirst);

    SwingContacts swing_;
};

}  // namespace game
