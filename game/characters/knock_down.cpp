/*
 * Hands a character over from navigation and animation to physics, then throws it.
 */
#include "game/characters/knock_down.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigid_body.h"

namespace game {

void knockDown(engine::SceneObject& character) {
    character.get<engine::NavAgent>().setEnabled(false);
    character.get<engine::Animator>().setEnabled(false);
    auto& body = character.get<engine::RigidBody>();
    // A kinematic body ignores forces, so it turns dynamic before the push.
    body.setKinematic(false);
    // For an unrotated character the force is (500, 500, 0), about 707 in strength.
    const engine::Transform& t = character.transform();
    // A continuous force over the next physics step, not an impulse.
    body.applyForce(kKnockDownForce * (t.up() + t.right()));
}

void knockDownWithSpin(engine::SceneObject& character) {
    knockDown(character);
    character.get<engine::RigidBody>().applyTorque(kKnockDownSpin * character.transform().right());
}

}  // namespace game
