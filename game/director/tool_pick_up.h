#pragma once
// A tool lying on the farm (the fire gun or the sword): it spins in place, offers the use button
// while the player stands in its volume and stores which tool that is under "toolId" (1 for the
// fire gun, named "handGun"; 0 for anything else, the sword), which the use button then picks up.
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class vRotateObject : public engine::Script {
  public:
    static constexpr int kFireGunTool = 1;
    static constexpr int kSwordTool = 0;

    static void reflect(engine::ClassBuilder<vRotateObject>& b);

    engine::ObjectRef useBtn;
    // Degrees per second about the object's own x, y and z axes.
    engine::Vec3 rotationSpeed{0.0F};

    void onFrame() override;
    void onOverlapStart(engine::Collider& other) override;
    void onOverlapStop(engine::Collider& other) override;
};

}  // namespace game
