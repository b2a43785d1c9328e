#pragma once
// The tent mission's props (egg basket, milk cans, hay bales): a slap raises the director's
// flag for the prop and asks it to re-check the tent mission.
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class EggHitAbleObject : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<EggHitAbleObject>& b) {
        b.field("eggs", &EggHitAbleObject::eggs);
        b.field("Gm", &EggHitAbleObject::Gm);
        b.field("isPlayerHitEggs", &EggHitAbleObject::isPlayerHitEggs);
        b.field("isPlayerHitMikeCans", &EggHitAbleObject::isPlayerHitMikeCans);
        b.field("isPlayerHitHays", &EggHitAbleObject::isPlayerHitHays);
        b.op("EggHitResponse", &EggHitAbleObject::EggHitResponse);
        b.op("MilkHitResponse", &EggHitAbleObject::MilkHitResponse);
        b.op("HayHitResponse", &EggHitAbleObject::HayHitResponse);
        b.needs().field("Gm").component("GameManager");
    }

    std::vector<engine::ObjectRef> eggs;
    engine::ObjectRef Gm;
    bool isPlayerHitEggs = false;
    bool isPlayerHitMikeCans = false;
    bool isPlayerHitHays = false;

    void EggHitResponse();
    void MilkHitResponse();
    void HayHitResponse();
};

}  // namespace game
