#pragma once
// Keeps its object turned towards the safe house, as a compass needle for the player.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class pointer : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<pointer>& b);

    engine::ObjectRef safeHouse;

    void onFrame() override;
};

}  // namespace game
