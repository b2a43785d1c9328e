#pragma once
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

// Hides its own object when an animation event or a scene control says so.
class AutoDisable : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<AutoDisable>& b) {
        b.op("AutoDisableFun", &AutoDisable::AutoDisableFun);
    }
    void AutoDisableFun();
};

}  // namespace game
