// The zones that only pass the player's arrival on: farm exit, tent spot, dog alarm, crop field
// and store-room door.
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/common/director.h"
#include "game/zones/crop_triger_points.h"
#include "game/zones/dog_trigger_point.h"
#include "game/zones/farm_exit_point.h"
#include "game/zones/store_room_enter.h"
#include "game/zones/tent_near_point.h"

namespace game {

namespace {
bool isPlayer(const engine::Collider& other) {
    return other.object().hasTag("Player");
}
// The tent mission's guide text.
constexpr int kTentInstruction = 4;
}  // namespace

void FarmExitPoint::onOverlapStart(engine::Collider& other) {
    if (!isPlayer(other)) return;
    log().info("exit collider");
    callDirector(GM, &Director::GameComplete);
}

// The scene lookup replaces whatever Gm held before, so a value set through the reflected field
// does not outlast the start.
void TentNearPoint::onStart() {
    Gm = findDirector(scene());
}

void TentNearPoint::onOverlapStart(engine::Collider& other) {
    if (!isPlayer(other)) return;
    callDirector(Gm, &Director::SetInstructions, kTentInstruction);
    // Comes after the director call: if that call throws, the spot stays active and can still
    // fire.
    object().setActive(false);
}

void DogTriggerPoint::onStart() {
    GM = findDirector(scene());
}

// Keeps no flag and stays active, so EnableDogs is called again on each new arrival.
void DogTriggerPoint::onOverlapStart(engine::Collider& other) {
    if (!isPlayer(other)) return;
    log().info("levelClear");
    callDirector(GM, &Director::EnableDogs);
}

void CropTrigerPoints::onOverlapStart(engine::Collider& other) {
    // The player test comes first, so the director's field is not read for other colliders.
    if (!isPlayer(other) || !engine::toBool(directorField(GM, "isFireGun"))) return;
    engine::SceneObject& crops =
        require(engine::toObject(directorField(GM, "CropFireObj")), "CropFireObj");
    // Crops already active in the scene need no lighting, so the button is not offered again.
    if (crops.activeInScene()) return;
    require(CropFireBtn, "CropFireBtn").setActive(true);
}

void StoreRoomEnter::onOverlapStart(engine::Collider& other) {
    if (isPlayer(other)) require(FireBtn, "FireBtn").setActive(true);
}

// Undoes the enter handler, and only for the player: another object leaving the doorway must not
// hide the button from him.
void StoreRoomEnter::onOverlapStop(engine::Collider& other) {
    if (isPlayer(other)) require(FireBtn, "FireBtn").setActive(false);
}

}  // namespace game
