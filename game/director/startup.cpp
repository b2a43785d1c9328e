// Start-up: the farm scene set up for the stored mission, the per-frame check that mutes the
// farm while a rewarded ad is on screen, and the fixed start pose of the player camera.
#include <array>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/persist/int_store.h"
#include "game/common/component_access.h"
#include "game/common/script_access.h"
#include "game/director/game_manager.h"

namespace game {

namespace {
// The player camera's start pose in the farm scene's layout.
const engine::Vec3 kCameraStartPosition{-102.82F, -1.134F, -5.42012F};
// In degrees, as setEulerDegrees takes them.
const engine::Vec3 kCameraStartEuler{1.501F, 82.842F, 0.0F};
}  // namespace

// Picks the mission from the store, replacing whatever the scene had in currentMission, and runs
// its set-up from a table. The animal count and the time scale are reset first, so they hold even
// when the stored number is out of range and no mission is set up.
void GameManager::onStart() {
    animalKillCounter = 0;
    clock().setTimeScale(1.0F);
    log().info("currentMission before start-up: " + std::to_string(currentMission));
    currentMission = engine().service<engine::IntStore>().get("currentMission");
    log().info("currentMission after start-up: " + std::to_string(currentMission));
    // Guards the table lookup below: a negative number would become a huge index once cast.
    if (currentMission < 0 || currentMission >= kMissionCount) return;

    using Steps = void (GameManager::*)();
    // The position in the table is the mission number, so the order matters. If kMissionCount
    // grows without a new entry here, the code still compiles, but the added slots hold null
    // pointers that must not be called.
    static constexpr std::array<Steps, kMissionCount> kMissions = {
        &GameManager::startMission0, &GameManager::startMission1, &GameManager::startMission2,
        &GameManager::startMission3, &GameManager::startMission4, &GameManager::startMission5,
        &GameManager::startMission6, &GameManager::startMission7, &GameManager::startMission8,
        &GameManager::startMission9, &GameManager::startMission10};
    (this->*kMissions[static_cast<std::size_t>(currentMission)])();
}

// The farm is disabled anew on each frame while the ad is open, but enabled once, on the first
// frame after it closes. rewardAdChecker remembers that an ad was open; without it the farm would
// be enabled again every frame.
void GameManager::onFrame() {
    engine::Component& ads = requireInstance(scene(), "adManager");
    if (engine::toBool(readField(ads, "isRewardAdOpen"))) {
        FarmDisableDurringAd();
        rewardAdChecker = true;
    } else if (rewardAdChecker) {
        FarmEnableAfterAd();
        rewardAdChecker = false;
    }
}

void GameManager::CameraStartUpPos() {
    engine::Transform& t = require(playerCamera, "playerCamera").transform();
    t.setPosition(kCameraStartPosition);
    t.setEulerDegrees(kCameraStartEuler);
}

// Shorthands of the mission table ----------------------------------------------------------

void GameManager::clearFence() {
    // Only the first two entries are switched off, and both must exist. Mission 0 is the one start
    // that leaves the fences standing.
    at(fences, 0, "fences").setActive(false);
    at(fences, 1, "fences").setActive(false);
}

// All the trigger zones go off, but only the first two dogs, so a third entry in Dogs would stay
// as the scene has it.
void GameManager::clearDogs() {
    setAllActive(dogTriggerZone, "dogTriggerZone", false);
    at(Dogs, 0, "Dogs").setActive(false);
    at(Dogs, 1, "Dogs").setActive(false);
}

// The state missions 8 to 10 share: horse and tractor gone, the well already in pieces.
void GameManager::showWreckage() {
    setActive(Horse, "Horse", false);
    setActive(Tackor, "Tackor", false);
    setActive(wellParts, "wellParts", true);
    // The pieces' breaking sound belongs to the moment the well breaks, not to start-up.
    setAudioEnabled(require(wellParts, "wellParts"), false);
}

// The index goes to both the store and the member before the text is refreshed, so the two agree.
// Missions that do this inline must keep that order. The start indices are the even numbers 0 to
// 16, one for each mission with guide text, which leaves one index between neighbours.
void GameManager::guideFrom(int index) {
    engine().service<engine::IntStore>().set("textCounter", index);
    helpingTextCount = index;
    UpdateGuideText();
}

void GameManager::reportStart() {
    reportToAnalytics("StartLevelEvent", currentMission);
}

// Missions, each in the table's order; the start event is always the last step -------------

void GameManager::startMission0() {
    // Readies the first fence the way FenceHandle readies the later ones.
    engine::SceneObject& first = at(fences, 0, "fences");
    first.child(0).setActive(true);
    setMeshColliderEnabled(first, true);
    guideFrom(0);
    showMarker(0);
    // The target is set before the line is switched on, so PathFinder has somewhere to lead when
    // it first queries.
    targetMarker(0);
    setRouteShown(true);
    setActive(Famer, "Famer", false);
    DisableSafeZone();
    ShowAd();
    reportStart();
}

void GameManager::startMission1() {
    DogsKillingMissionLevelStart();
    clearFence();
    guideFrom(2);
    setAllActive(dogTriggerZone, "dogTriggerZone", true);
    setAllActive(Dogs, "Dogs", true);
    showMarker(1);
    showMarker(2);
    // Two areas are marked, but the route can lead to only one, the first.
    targetMarker(1);
    setActive(Famer, "Famer", false);
    reportStart();
}

void GameManager::startMission2() {
    HorseStartingCutScenceStart();
    clearFence();
    clearDogs();
    engine().service<engine::IntStore>().set("textCounter", 14);
    helpingTextCount = 14;
    // The tag is given only in this mission's start; the other starts leave it alone.
    require(Horse, "Horse").setTag("Horse");
    UpdateGuideText();
    showMarker(10);
    targetMarker(10);
    // He stays out of sight until HorseMission switches him on.
    setActive(Famer, "Famer", false);
    callFarmer("SetPetrolingPoint");
    reportStart();
}

void GameManager::startMission3() {
    setActive(Horse, "Horse", false);
    engine::SceneObject& props = require(TentMisionObj, "TentMisionObj");
    // Switches on the children one by one; the parent's own active flag is left as it is.
    for (size_t i = 0; i < props.childCount(); ++i) props.child(i).setActive(true);
    clearFence();
    clearDogs();
    showMarker(12);
    targetMarker(12);
    setActive(Famer, "Famer", false);
    callLater("TentCutSceneStart", 1.0F);
    // This mission uses the instruction panels in place of the guide text, and TentEggMission
    // moves on to number 2.
    SetInstructions(1);
    reportStart();
}

void GameManager::startMission4() {
    setActive(Horse, "Horse", false);
    clearFence();
    clearDogs();
    engine().service<engine::IntStore>().set("textCounter", 8);
    helpingTextCount = 8;
    // The tag is spelled without the r; whatever looks for it has to use the same spelling.
    require(Tackor, "Tackor").setTag("tactor");
    UpdateGuideText();
    targetMarker(5);
    callLater("TractorCutSceneStart", 1.0F);
    showMarker(5);
    reportStart();
}

void GameManager::startMission5() {
    setActive(Horse, "Horse", false);
    setActive(Tackor, "Tackor", false);
    clearFence();
    clearDogs();
    engine().service<engine::IntStore>().set("textCounter", 6);
    setActive(prison, "prison", true);
    setActive(levelBtn, "levelBtn", true);
    // Set before UpdateGuideText, to the same 6 as the store.
    helpingTextCount = 6;
    UpdateGuideText();
    showMarker(4);
    targetMarker(4);
    ShowAd();
    reportStart();
}

void GameManager::startMission6() {
    setActive(Horse, "Horse", false);
    setActive(Tackor, "Tackor", false);
    clearFence();
    clearDogs();
    require(well, "well").setTag("well");
    guideFrom(4);
    targetMarker(3);
    showMarker(3);
    ShowAd();
    reportStart();
}

void GameManager::startMission7() {
    setActive(Horse, "Horse", false);
    setActive(Tackor, "Tackor", false);
    clearDogs();
    clearFence();
    setActive(wellParts, "wellParts", true);
    setAudioEnabled(require(wellParts, "wellParts"), false);
    setActive(farmerHouse, "farmerHouse", false);
    const engine::SceneObject& house = require(interactAbleFamerHouse, "interactAbleFamerHouse");
    // The copy takes the template's place and rotation first; the next line then moves it to
    // enterableHousePosition relative to its parent, so only the rotation is kept.
    engine::SceneObject& copy =
        scene().copy(house, house.transform().position(), house.transform().rotation());
    copy.transform().setLocalPosition(enterableHousePosition);
    // The template waits inactive in the scene (it is not a house of its own); the copy is
    // the house the player walks into.
    copy.setActive(true);
    // Like the tent mission this one sets no guide index; BedMission later switches to instruction
    // 2.
    SetInstructions(3);
    setActive(well, "well", false);
    showMarker(13);
    targetMarker(13);
    ShowAd();
    reportStart();
}

void GameManager::startMission8() {
    showWreckage();
    clearFence();
    clearDogs();
    engine().service<engine::IntStore>().set("textCounter", 12);
    helpingTextCount = 12;
    setActive(PickUpFireGun, "PickUpFireGun", true);
    setActive(well, "well", false);
    UpdateGuideText();
    // The crops stand only from this start; missions 9 and 10 switch them off.
    setActive(Crops, "Crops", true);
    showMarker(6);
    targetMarker(6);
    ShowAd();
    reportStart();
}

void GameManager::startMission9() {
    showWreckage();
    clearFence();
    clearDogs();
    engine().service<engine::IntStore>().set("textCounter", 10);
    helpingTextCount = 10;
    setActive(well, "well", false);
    UpdateGuideText();
    setActive(rope, "rope", true);
    setActive(pickAbleSword, "pickAbleSword", true);
    setActive(tiedPudgel, "tiedPudgel", true);
    // Marker 6 serves missions 8, 9 and 10 alike, so moving it in the scene moves the goal of all
    // three.
    showMarker(6);
    setActive(Crops, "Crops", false);
    targetMarker(6);
    ShowAd();
    reportStart();
}

// Sets up like mission 8, except that the crops are off and the guide starts at 16 instead of 12.
void GameManager::startMission10() {
    showWreckage();
    clearFence();
    clearDogs();
    engine().service<engine::IntStore>().set("textCounter", 16);
    helpingTextCount = 16;
    setActive(PickUpFireGun, "PickUpFireGun", true);
    setActive(well, "well", false);
    UpdateGuideText();
    showMarker(6);
    setActive(Crops, "Crops", false);
    targetMarker(6);
    ShowAd();
    reportStart();
}

}  // namespace game
