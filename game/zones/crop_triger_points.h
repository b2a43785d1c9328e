#pragma once
// The crop field: the player carrying the fire gun is offered the button that lights the crops.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class CropTrigerPoints : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<CropTrigerPoints>& b) {
        b.field("CropFireBtn", &CropTrigerPoints::CropFireBtn);
        b.field("GM", &CropTrigerPoints::GM);
        b.needs().component("collider");
        b.needs().field("GM").component("GameManager");
        b.needs().field("CropFireBtn").exists();
    }

    engine::ObjectRef CropFireBtn;
    engine::ObjectRef GM;

    // No leave handler: the button stays shown after the player walks away.
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
