#include "game/tutorial/totorial_trigger_point.h"

#include "engine/core/dispatch.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace game {

void TotorialTriggerPoint::reflect(engine::ClassBuilder<TotorialTriggerPoint>& b) {
    b.field("isPlayerFound", &TotorialTriggerPoint::isPlayerFound);
    b.field("player", &TotorialTriggerPoint::player);
    b.needs().component("collider");
}

void TotorialTriggerPoint::onTriggerEnter(engine::Collider& other) {
    if (!other.object().hasTag("Player")) return;
    engine::SceneObject* parent = object().parent();
    if (!parent) throw engine::SceneError("no parent holding the TotorialManager");
    // An error inside the step is logged by the step itself; the trigger still fires only once.
    engine::callScript(*parent, "TotorialManager", "ReachFence");
    object().setActive(false);
}

}  // namespace game
