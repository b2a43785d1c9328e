#pragma once
// A safe zone: the player arriving here after the mission's deed finishes the level; in the
// last mission it ends the game once the store room burns.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class SafeZone : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<SafeZone>& b) {
        b.field("GM", &SafeZone::GM);
        b.field("checker", &SafeZone::checker);
        b.needs().component("collider");
        b.needs().field("GM").component("GameManager");
    }

    engine::ObjectRef GM;
    // Set when the zone reports the level; cleared when anything leaves the zone.
    bool checker = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerLeave(engine::Collider& other) override;

  private:
    // The level this zone reported was won (the objective was done): later entries, after
    // something has left the zone and cleared `checker`, must not win it again, which would
    // move the stored mission on a second time.
    bool levelWon_ = false;
};

}  // namespace game
