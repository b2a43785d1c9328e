/*
 * Switches the lever's button on when the player touches it with the gate shut, and off when that
 * contact ends with the gate still shut. onStart finds the director, whose gate flag is read anew
 * at each test.
 */
#include "game/player/lever_btn.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/common/director.h"

namespace game {

void LeverBtn::onStart() {
    Gm = findDirector(scene());
}

// The tag is tested first, so the director is asked only about the player.
bool LeverBtn::playerAtShutGate(engine::Collider& other) const {
    return other.object().hasTag("Player") && !engine::toBool(directorField(Gm, "isJailGateOpen"));
}

// Leaving the trigger volume hides nothing: a button shown through it stays.
void LeverBtn::onOverlapStart(engine::Collider& other) {
    if (playerAtShutGate(other)) require(Btn, "Btn").setActive(true);
}

void LeverBtn::onContactStart(engine::Collider& other) {
    log().info(other.object().name());
    if (playerAtShutGate(other)) require(Btn, "Btn").setActive(true);
}

void LeverBtn::onContactStop(engine::Collider& other) {
    log().info(other.object().name());
    if (playerAtShutGate(other)) require(Btn, "Btn").setActive(false);
}

}  // namespace game
