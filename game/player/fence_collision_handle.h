#pragma once
// A fence piece that falls when the slapping player bumps into it, once.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class FenceCollisionHandle : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<FenceCollisionHandle>& b) {
        b.field("Player", &FenceCollisionHandle::Player);
        b.field("checker", &FenceCollisionHandle::checker);
        b.needs().component("RigidBody").children(1);
        b.needs().tagged("Player").component("SlapController");
    }

    engine::ObjectRef Player;
    bool checker = false;  // set once the piece has fallen

    void onStart() override;
    void onContactStart(engine::Collider& other) override;
};

}  // namespace game
