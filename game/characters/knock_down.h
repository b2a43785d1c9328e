#pragma once
// The knock-down a slap gives a dog or a farm animal: its nav agent and animation controller
// stop, its rigid body leaves the agent's control and is thrown up and sideways once.
namespace engine {
class SceneObject;
}

namespace game {

// A continuous force for one physics step, along the character's up + right.
inline constexpr float kKnockDownForce = 500.0F;

// Disables the nav agent and animation controller on `character`, makes its rigid body
// non-kinematic and pushes it with kKnockDownForce × (up + right). A missing part is a
// SceneError; the steps before it stand.
void knockDown(engine::SceneObject& character);

}  // namespace game
