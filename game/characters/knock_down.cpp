#include "game/characters/knock_down.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigid_body.h"

namespace game {

void knockDown(engine::SceneObject& character) {
    character.get<engine::NavAgent>().setEnabled(false);
    character.get<engine::Animator>().setEnabled(false);
    auto& body = character.get<engine::RigidBody>();
    body.setKinematic(false);
    const engine::Transform& t = character.transform();
    body.applyForce(kKnockDownForce * (t.up() + t.right()));
}

}  // namespace game
