#pragma once
// Turns a flying body to face along its velocity, from the end of its first contact on, and
// holds still while it touches something.
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class Rotation : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<Rotation>& b) {
        b.field("_rotate", &Rotation::_rotate);
        b.needs().component("RigidBody");
    }

    bool _rotate = false;

    void onFrame() override;
    void onContactStart(engine::Collider& other) override;
    void onContactStop(engine::Collider& other) override;
};

}  // namespace game
