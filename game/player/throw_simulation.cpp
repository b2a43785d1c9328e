/*
 * Polls the pointer each frame and, on a press, copies the template at the spawn point, activates
 * the copy and sends it off at a fixed speed.
 */
#include "game/player/throw_simulation.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "game/common/script_fields.h"

namespace game {

void ThrowSimulation::reflect(engine::ClassBuilder<ThrowSimulation>& b) {
    b.field("projectile", &ThrowSimulation::projectile);
    b.field("Spawnpoint", &ThrowSimulation::Spawnpoint);
    b.needs().field("projectile").component("RigidBody");
    b.needs().field("Spawnpoint").exists();
}

void ThrowSimulation::onFrame() {
    if (!engine().service<engine::Input>().pointerPressed()) return;
    engine::SceneObject& original = required(projectile, "projectile");
    const engine::SceneObject& spawn = required(Spawnpoint, "Spawnpoint");
    const auto& templateBody = original.get<engine::RigidBody>();
    // Position comes from the spawn point but rotation from the template, so the projectile keeps
    // its own orientation whichever way it is fired.
    engine::SceneObject& copy = scene().copy(original, spawn.transform().position(),
                                             templateBody.object().transform().rotation());
    // The template may be kept inactive, out of play, while its copies fly.
    copy.setActive(true);
    // Only the copy's velocity is set; a forward of (0, 0, 1) gives (0, 0, 20).
    copy.get<engine::RigidBody>().setVelocity(spawn.transform().forward() * kSpeed);
}

}  // namespace game
