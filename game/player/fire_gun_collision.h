#pragma once
// The fire gun's flame particles: a hit only writes a diagnostic line.
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class FireGunCollision : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<FireGunCollision>& /*b*/) {}

    void onParticleHit(engine::SceneObject& other) override;
};

}  // namespace game
