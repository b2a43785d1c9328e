#pragma once
// The store-room door: the fire button shows while the player stands in it.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class StoreRoomEnter : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<StoreRoomEnter>& b) {
        b.field("FireBtn", &StoreRoomEnter::FireBtn);
        b.needs().component("collider");
        b.needs().field("FireBtn").exists();
    }

    engine::ObjectRef FireBtn;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerLeave(engine::Collider& other) override;
};

}  // namespace game
