// Each mission's objective operation, called by the script that sees the deed happen: it
// counts where a count is needed, marks the objective done, shows the next guide text, takes
// the objective's marker off the map, sets the farmer or the dogs on the player, opens the safe
// zones and logs the objective to analytics.
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "game/common/animate_outline.h"
#include "game/common/character_orders.h"
#include "game/common/component_access.h"
#include "game/common/farm_layout.h"
#include "game/director/game_manager.h"

namespace game {

// Counts one fence per call, then either readies the next or completes the mission. With three
// entries in fences, the first call makes the counter 1, which is below 2, so entry 1 gets its
// first child shown and its collider switched on. The second call makes it 2 and completes. A list
// of one or two entries completes on the first call.
void GameManager::FenceHandle() {
    ++fenceCounter;
    log().info(std::to_string(fenceCounter));
    // The cast comes before the subtraction: an empty list gives -1 and goes straight to
    // completion, where an unsigned size would wrap to a huge number and ask for a fence that is
    // not there.
    if (fenceCounter < static_cast<int>(fences.size()) - 1) {
        engine::SceneObject& next = at(fences, static_cast<std::size_t>(fenceCounter), "fences");
        next.child(0).setActive(true);
        setMeshColliderEnabled(next, true);
        removeMarker(farm::kFirstFenceMarker);
        // Turns off the line alone; PathLineOnMap(false) would also use up a pending ad reward in
        // the middle of the mission.
        setRouteShown(false);
        return;
    }
    UpdateGuideText();
    EnableFarmer();
    missionCompleteCheck = true;
}

// The first kill is only counted and logged; the second completes the mission.
void GameManager::DogKillCounter() {
    ++dogKillCounter;
    log().info(std::to_string(dogKillCounter));
    if (dogKillCounter < 2) return;
    outlineChildren(0);
    UpdateGuideText();
    EnableSafeZone();
    missionCompleteCheck = true;
    setAllActive(dogTriggerZone, "dogTriggerZone", false);
    setAllActive(Dogs, "Dogs", false);
    removeMarker(farm::kDogAreaMarker);
    removeMarker(farm::kDogArea2Marker);
    // Besides hiding the line this clears a pending ad reward, which would otherwise keep
    // PathFinder querying the mesh after its line is off.
    PathLineOnMap(false);
    setActive(dogLevelFootStep, "dogLevelFootStep", true);
    HightHitBtn(false);
    logObjective("Level_2_Dog_Killed_Target_Complete");
    callLater("WarningPanel", 1.0F);
}

// The first 14 kills only count. From the 15th on, each kill draws a number, and a 1 restarts the
// count and calls the farmer. Any other draw leaves the count standing, so if the 15th kill
// misses, the 16th draws again at once.
void GameManager::AnimalKillCounter() {
    ++animalKillCounter;
    if (animalKillCounter < 15) return;
    if (random().range(0, 2) == 1) {
        animalKillCounter = 0;
        farmerChaseButMissionComp = true;
        FarmerEnable();
    }
}

void GameManager::HorseMission() {
    UpdateGuideText();
    missionCompleteCheck = true;
    PathLineOnMap(false);
    // Group 1 belongs to this mission; the dog mission lights group 0.
    outlineChildren(1);
    setActive(Famer, "Famer", true);
    // Visible but standing still until the horse-hit cut scene lets him go.
    setAgentEnabled(require(Famer, "Famer"), false);
    setActive(Joystick, "Joystick", false);
    EnableSafeZone();
    logObjective("Level_3_Horse_HorseSlapped_Target_Complete");
}

// Acts only once both the eggs and the cans are flagged as hit, so the two may come in either
// order and the call for the first one has no effect.
void GameManager::TentEggMission() {
    // The hay is not needed for the tent.
    if (!isPlayerHitEggs || !isPlayerHitMikeCans) return;
    SetInstructions(2);
    logObjective("Level_4_Tent_Destroy_Target_Complete");
    EnableSafeZone();
    missionCompleteCheck = true;
}

void GameManager::TactorMission() {
    UpdateGuideText();
    missionCompleteCheck = true;
    EnableSafeZone();
    EnableFarmer();
    removeMarker(farm::kTractorPlaceMarker);
    logObjective("Level_5_Tractor_Destory_Target_Complete");
    PathLineOnMap(false);
}

void GameManager::OpenGate() {
    // A repeated call must not replay the gate's sound or log the objective twice.
    if (isJailGateOpen) return;
    isJailGateOpen = true;
    UpdateGuideText();
    EnableSafeZone();
    missionCompleteCheck = true;
    engine::SceneObject& gate = require(CellGate, "CellGate");
    setAnimatorEnabled(gate, true);
    playAudio(gate);
    logObjective("Level_6_Jail_Friend_Target_Complete");
    for (std::size_t i = 0; i < PudgelFriends.size(); ++i)
        setScriptField(at(PudgelFriends, i, "PudgelFriends"), "FriendPudgel", "chasing", true);
    removeMarker(farm::kJailPlaceMarker);
    PathLineOnMap(false);
}

void GameManager::wellMission() {
    // AnimalKillCounter uses this same call; the fence, tractor and crop missions go through
    // EnableFarmer, a separate method.
    FarmerEnable();
    UpdateGuideText();
    missionCompleteCheck = true;
    removeMarker(farm::kWellPlaceMarker);
    EnableSafeZone();
    logObjective("Level_7_Well_Destory_Target_Complete");
    PathLineOnMap(false);
}

void GameManager::BedMission() {
    // The flag has to be set before this is called, or the call does nothing.
    if (!isPlayerHitBed) return;
    SetInstructions(2);
    logObjective("Level_8_Bed_Destroy_Target_Complete");
    EnableSafeZone();
    missionCompleteCheck = true;
}

void GameManager::CropFirBtn() {
    // Cleared first, so the fire is lit once however often the thrown gun reports.
    if (!isFireGun) return;
    isFireGun = false;
    setActive(CropFireObj, "CropFireObj", true);
    EnableSafeZone();
    EnableFarmer();
    missionCompleteCheck = true;
    UpdateGuideText();
    // The gun is swapped for HandBoxerObj, as RopeHandle does with the sword.
    setActive(FireGun, "FireGun", false);
    setActive(HandBoxerObj, "HandBoxerObj", true);
    logObjective("Level_9_Crop_Burning_Target_Complete");
    removeMarker(farm::kCropPlaceMarker);
    PathLineOnMap(false);
}

// The first rope only counts; the second gives the freed friend his target and completes the
// mission.
void GameManager::RopeHandle() {
    ++ropeCounter;
    if (ropeCounter < 2) return;
    call(tiedPudgel, "tiedPudgel", &FreedFriendOrders::SetTarget);
    EnableSafeZone();
    UpdateGuideText();
    missionCompleteCheck = true;
    removeMarker(farm::kHangedFriendMarker);
    PathLineOnMap(false);
    setActive(sword, "sword", false);
    setActive(HandBoxerObj, "HandBoxerObj", true);
    logObjective("Level_10_Hang_Friend_Target_Complete");
}

// Switches on the outline script of each direct child in one fence group. Grandchildren are not
// visited, so an outline deeper in the group stays as it was.
void GameManager::outlineChildren(std::size_t fenceGroup) {
    engine::SceneObject& group = at(growAbleFence, fenceGroup, "growAbleFence");
    for (std::size_t i = 0; i < group.childCount(); ++i)
        scriptOn<AnimateOutline>(group.child(i)).setEnabled(true);
}

}  // namespace game
