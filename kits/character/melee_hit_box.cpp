/*
 * Passes each overlap of the trigger collider to the nearest character controller above it in the
 * object tree, as a strike, unless none is found or it is not live.
 */
#include "kits/character/melee_hit_box.h"

#include "engine/core/scene_object.h"
#include "kits/character/character_controller.h"

namespace kits {

void MeleeHitBox::reflect(engine::ClassBuilder<MeleeHitBox>& b) {
    b.field("weapon", &MeleeHitBox::weapon);
}

CharacterController* MeleeHitBox::findController() const {
    for (engine::SceneObject* o = object().parent(); o; o = o->parent()) {
        if (auto* c = o->find<CharacterController>()) return c;
    }
    return nullptr;
}

void MeleeHitBox::onOverlapStart(engine::Collider& other) {
    CharacterController* controller = findController();
    if (!controller || !controller->live()) return;
    engine::SceneObject* wielder = weapon.get();
    // With no weapon set, the wielder is the parent, or the box itself at the root.
    if (!wielder) wielder = object().parent() ? object().parent() : &object();
    controller->strike(other, object(), *wielder);
}

}  // namespace kits
