/*
 * Runs the controller's recoil step, then frees and pushes the struck object if it is tagged
 * "fence"; other objects only get their name logged before and after.
 */
#include "game/player/fence_recoil.h"

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace game {

void fenceRecoilHit(engine::Component& hooks, const kits::MeleeStrike& strike,
                    const std::function<void()>& kitStep) {
    engine::SceneObject& struck = strike.struck.object();
    engine::ConsoleLog& log = hooks.engine().log();
    log.info(struck.name());
    kitStep();
    engine::guarded(hooks, "aroundRecoilHit", [&] {
        if (struck.hasTag("fence")) {
            auto& body = struck.get<engine::RigidBody>();
            // A kinematic body does not respond to forces, so the hold ends before the push.
            body.setKinematic(false);
            body.applyForce(kFenceRecoilForce * strike.weapon.transform().forward());
        }
        log.info(struck.name());
    });
}

}  // namespace game
