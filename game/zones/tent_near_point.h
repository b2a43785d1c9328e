#pragma once
// The spot by the tent: the player's first arrival shows the tent mission's guide text.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class TentNearPoint : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<TentNearPoint>& b) {
        b.field("Gm", &TentNearPoint::Gm);
        b.needs().component("collider");
        b.needs().tagged("GameManager").component("GameManager");
    }

    engine::ObjectRef Gm;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
