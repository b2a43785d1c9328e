#pragma once
// The dog alarm: every time the player walks in, the guard dogs are set on him.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class DogTriggerPoint : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<DogTriggerPoint>& b) {
        b.field("GM", &DogTriggerPoint::GM);
        b.needs().component("collider");
        b.needs().tagged("GameManager").component("GameManager");
    }

    engine::ObjectRef GM;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
