#pragma once
// The hit button's end on the player: it starts the slap animation, whose clip events raise
// and lower the slap flag (SlapController.OnSlapTrue / OnSlapFalse).
#include <string>

#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class HitControl : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<HitControl>& b) {
        b.field("trigger", &HitControl::trigger);
        b.op("Hit", &HitControl::Hit);
    }

    // The trigger parameter of the player's animation controller that starts the slap.
    std::string trigger = "hit";

    void Hit();
};

}  // namespace game
