/*
 * Turns a tool a little each frame, by its rotation speed times the frame's length, so the spin
 * looks the same at any frame rate. The scene has to give the object a collider and a use button.
 */
#include "game/director/tool_pick_up.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/common/component_access.h"
#include "game/common/prefs.h"

namespace game {

void vRotateObject::reflect(engine::ClassBuilder<vRotateObject>& b) {
    b.field("useBtn", &vRotateObject::useBtn);
    b.field("rotationSpeed", &vRotateObject::rotationSpeed);
    b.needs().component("collider");
    b.needs().field("useBtn").exists();
}

// With 90 degrees per second about y and a frame of 0.02 seconds, the object turns 1.8 degrees.
// Multiplying in the other order would turn it about its parent's axes.
void vRotateObject::onFrame() {
    engine::Transform& t = object().transform();
    // About the object's own axes: the turn is applied after its current rotation.
    t.setLocalRotation(t.localRotation() *
                       engine::quatFromEulerDegrees(rotationSpeed * clock().dt()));
}

void vRotateObject::onTriggerEnter(engine::Collider& other) {
    if (!other.object().hasTag("Player")) return;
    require(useBtn, "useBtn").setActive(true);
    prefs(engine()).set("toolId", object().name() == "handGun" ? kFireGunTool : kSwordTool);
}

void vRotateObject::onTriggerLeave(engine::Collider& other) {
    if (!other.object().hasTag("Player")) return;
    require(useBtn, "useBtn").setActive(false);
}

}  // namespace game
