#pragma once
// The farm's exit: the player leaving through it ends the game.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class FarmExitPoint : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<FarmExitPoint>& b) {
        b.field("GM", &FarmExitPoint::GM);
        b.needs().component("collider");
        b.needs().field("GM").component("GameManager");
    }

    engine::ObjectRef GM;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
