/*
 * Reacts to slaps on the tent props, one method per kind of prop. Each sets its own flag on the
 * director before calling TentEggMission, so the check already sees the new hit.
 */
#include "game/player/egg_hit_able_object.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/common/director.h"
#include "game/player/prop_push.h"

namespace game {

void EggHitAbleObject::EggHitResponse() {
    // Every egg becomes a free physics body; only the last one is thrown up.
    for (const auto& ref : eggs) {
        engine::SceneObject& egg = require(ref, "eggs");
        egg.add<engine::BoxCollider>();
        egg.add<engine::RigidBody>();
    }
    // Stops before eggs.back(), which is undefined on an empty list, and before the director's
    // flag is set, so an empty basket does not count.
    if (eggs.empty()) throw engine::SceneError("no eggs");
    pushUp(require(eggs.back(), "eggs").get<engine::RigidBody>());
    setDirectorField(Gm, "isPlayerHitEggs", true);
    callDirector(Gm, &Director::TentEggMission);
    object().get<engine::AudioSource>().setEnabled(true);
}

void EggHitAbleObject::MilkHitResponse() {
    object().get<engine::AudioSource>().setEnabled(true);
    setDirectorField(Gm, "isPlayerHitMikeCans", true);
    callDirector(Gm, &Director::TentEggMission);
}

void EggHitAbleObject::HayHitResponse() {
    isPlayerHitHays = true;
    setDirectorField(Gm, "isPlayerHitHays", true);
    callDirector(Gm, &Director::TentEggMission);
}

}  // namespace game
