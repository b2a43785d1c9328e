/*
 * Alerts the director with the player's position and swaps the renderer's material while he stays
 * inside. onStart fetches both materials, so it has to run before either overlap handler uses
 * them. The checker flag links entering and leaving: once set, it blocks further alerts until the
 * player is out.
 */
#include "game/zones/cam_collision_event.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/director.h"

namespace game {

void CamCollisionEvent::onStart() {
    auto& renderer = object().get<engine::MeshRenderer>();
    // Null when the renderer has no material; leaving then hands that null to setMaterial.
    defaulTexture_ = renderer.materials().empty() ? nullptr : renderer.materials().front();
    // Missing or not a material: the alert shows nothing special (an empty material).
    alterMaterial_ = engine().service<engine::MaterialLibrary>().load("alterMaterial");
}

void CamCollisionEvent::onOverlapStart(engine::Collider& other) {
    if (!other.object().hasTag("Player") || checker) return;
    log().info("camera in");
    callDirector(GM, &Director::CamTriger, other.object().transform().position());
    checker = true;
    object().get<engine::MeshRenderer>().setMaterial(alterMaterial_);
}

void CamCollisionEvent::onOverlapStop(engine::Collider& other) {
    if (!other.object().hasTag("Player")) return;
    log().info("camera out");
    checker = false;
    object().get<engine::MeshRenderer>().setMaterial(defaulTexture_);
}

}  // namespace game
