#pragma once
// A test thrower: every tap fires a new copy of the projectile from the spawn point. The
// copies stay in the scene.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class ThrowSimulation : public engine::Script {
  public:
    static constexpr float kSpeed = 20.0F;

    static void reflect(engine::ClassBuilder<ThrowSimulation>& b);

    engine::ObjectRef projectile;  // the template, carrying a rigid body
    engine::ObjectRef Spawnpoint;  // where copies appear and which way they fly

    void onFrame() override;
};

}  // namespace game
