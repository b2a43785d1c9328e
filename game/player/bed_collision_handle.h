#pragma once
// The farmer's bed: an invisible hit volume under the bed which, when slapped, breaks the bed
// into loose parts and reports the deed.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class BedCollisionHandle : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<BedCollisionHandle>& b) {
        b.field("bedObj", &BedCollisionHandle::bedObj);
        b.field("Gm", &BedCollisionHandle::Gm);
        b.op("BedCollisionResponse", &BedCollisionHandle::BedCollisionResponse);
        b.needs().component("MeshRenderer").component("BoxCollider");
        b.needs().tagged("GameManager").component("GameManager");
    }

    engine::ObjectRef bedObj;
    engine::ObjectRef Gm;

    void onStart() override;
    void BedCollisionResponse();
};

}  // namespace game
