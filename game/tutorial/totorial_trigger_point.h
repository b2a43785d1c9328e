#pragma once
// A trigger volume near the fence, a child of the tutorial's object: the player walking in
// ends the tutorial's walking step once, after which the trigger switches its own object off.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class TotorialTriggerPoint : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<TotorialTriggerPoint>& b);

    // Kept for the scene's sake; the trigger needs neither.
    bool isPlayerFound = false;
    engine::ObjectRef player;

    void onOverlapStart(engine::Collider& other) override;
};

}  // namespace game
