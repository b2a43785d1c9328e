/*
 * Breaks the bed's child parts loose on a slap. onStart has to run first, as it fills in the
 * parent bed and the director that BedCollisionResponse uses.
 */
#include "game/player/bed_collision_handle.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/director.h"
#include "game/player/prop_push.h"

namespace game {

void BedCollisionHandle::onStart() {
    bedObj = object().parent();
    object().get<engine::MeshRenderer>().setEnabled(false);
    Gm = findDirector(scene());
}

void BedCollisionHandle::BedCollisionResponse() {
    // Switched off first, so this volume's box collider takes no second slap.
    object().get<engine::BoxCollider>().setEnabled(false);
    engine::SceneObject& bed = require(bedObj, "bedObj");
    // Every part but the last falls apart; the count is read afresh at each step.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(bed.childCount()) - 1; ++i) {
        // The signed count gives an empty bed a bound of -1 and no steps; with 5 children, parts 0
        // to 3 fall.
        engine::SceneObject& part = bed.child(static_cast<size_t>(i));
        auto& body = part.add<engine::RigidBody>();
        part.add<engine::BoxCollider>();
        pushUp(body);
    }
    bed.get<engine::AudioSource>().setEnabled(true);
    setDirectorField(Gm, "isPlayerHitBed", true);
    callDirector(Gm, &Director::BedMission);
}

}  // namespace game
