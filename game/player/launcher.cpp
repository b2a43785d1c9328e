/*
 * Throws the gun at its target and starts the fire after a delay. onStart settles which target
 * `_bullseye` holds, so it must come before Launch. Launch frees the body, aims it, sets the
 * launch velocity and schedules one of the two fire methods, which pass the request on to the
 * director.
 */
#include "game/player/launcher.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/common/mission_needs.h"
#include "game/common/prefs.h"
#include "game/common/script_fields.h"

namespace game {

namespace {
constexpr float kDegreesToRadians = 0.017453292F;
}

void Launcher::reflect(engine::ClassBuilder<Launcher>& b) {
    b.field("_bullseye", &Launcher::_bullseye);
    b.field("_bullseye1", &Launcher::_bullseye1);
    b.field("_angle", &Launcher::_angle);
    b.field("Gm", &Launcher::Gm);
    b.field("targetRange", &Launcher::targetRange);
    b.field("ready", &Launcher::ready);
    b.op("Launch", &Launcher::Launch);
    b.op("CropFireEnable", &Launcher::CropFireEnable);
    b.op("StorageFireEnabe", &Launcher::StorageFireEnabe);
    // The crop field is the target in mission 8, the store room in mission 10.
    b.needs().component("RigidBody");
    b.needs().field("Gm").component("GameManager");
    // `_bullseye` may stay unset in mission 8, where onStart replaces it with `_bullseye1`.
    b.needs().when(kMission, {10}).field("_bullseye").exists();
    b.needs().when(kMission, {8}).field("_bullseye1").exists();
}

void Launcher::onStart() {
    if (prefs(engine()).get("currentMission") == kCropMission) _bullseye = _bullseye1;
}

void Launcher::Launch() {
    auto& body = object().get<engine::RigidBody>();
    body.setKinematic(false);
    object().setParent(nullptr, true);

    auto& gun = object().transform();
    const engine::Vec3 target = required(_bullseye, "_bullseye").transform().position();
    const float d = glm::length(target - gun.position());
    gun.lookAt(target, engine::kUp);

    const auto* world = scene().system<engine::PhysicsWorld>();
    if (!world) throw engine::SceneError("no physics world in the scene");
    const float g = world->gravity().y;

    // The flat-ground range formula on the straight-line distance, the elevation measured
    // from the line of sight.
    const float theta = _angle * kDegreesToRadians;
    // Gravity's y is negative, so -d * g is positive. With d = 10, g = -9.81 and 45 degrees, v is
    // the root of 98.1, about 9.9, and local is about (0, 7, 7). The angle must stay strictly
    // between 0 and 90 degrees, where the sine is above zero.
    const float v = std::sqrt(-d * g / std::sin(2.0F * theta));
    const engine::Vec3 local{0.0F, v * std::sin(theta), v * std::cos(theta)};
    body.setVelocity(gun.rotation() * (gun.lossyScale() * local));

    const int mission = prefs(engine()).get("currentMission");
    // Any mission but 10 takes the crop path; both strings match operations bound in reflect.
    callLater(mission == kStoreRoomMission ? "StorageFireEnabe" : "CropFireEnable", kFireDelay);
}

void Launcher::CropFireEnable() {
    callDirector(Gm, "CropFirBtn");
}

void Launcher::StorageFireEnabe() {
    callDirector(Gm, "FireBtn");
}

}  // namespace game
