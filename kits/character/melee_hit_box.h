#pragma once
// A melee hit box: a trigger collider on a child object (the hand, a sword) of the character.
// The controller arms it for the length of an attack; whatever it touches meanwhile is reported
// to the controller as a strike.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace kits {

class CharacterController;

class MeleeHitBox : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<MeleeHitBox>& b);

    engine::ObjectRef weapon;  // the object wielding the box; its parent when unset

    void onOverlapStart(engine::Collider& other) override;

  private:
    CharacterController* findController() const;
};

}  // namespace kits
