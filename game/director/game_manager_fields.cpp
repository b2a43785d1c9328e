/*
 * Binds the director's fields and operations to the strings that scene data and delayed calls use
 * for them, and declares what the scene has to hold for the missions to run. reflect is the way
 * in: it registers the fields, then the operations, and last passes the same builder to
 * declareNeeds. The needs name fields by the strings bound in reflect, so the two have to agree.
 * The switching helpers at the end serve the director's other operations and take a field's name
 * beside its reference, because a reference alone cannot say which field was left empty.
 */
#include "game/director/game_manager.h"

#include "game/common/component_access.h"
#include "game/common/mission_needs.h"

namespace game {

namespace {

// What the start-up and the mission operations reach in the scene, by mission where only some
// missions reach it.
void declareNeeds(engine::ClassBuilder<GameManager>& b) {
    using engine::AssetKind;
    // The button click, the game-over sound and the level-complete sound.
    b.needs().children(3);
    // The sounds are found by child position: LOadlevel plays child 0 and LevelComplete plays
    // child 2. Reordering the children in the scene would swap the sounds without any change here.
    b.needs().child(0).component("AudioSource");
    b.needs().child(1).component("AudioSource");
    b.needs().child(2).component("AudioSource");
    b.needs().field("fences").entries(2);
    // Needed in every mission, not only the dogs' own: LevelComplete switches off entries 0 and 1
    // whichever mission was won.
    b.needs().field("Dogs").entries(2).component("DogAI").component("NavAgent");
    b.needs().field("Famer").component("Farmer").component("NavAgent");
    // UpdateGuideText and SetInstructions both write into the panel's first child, so the label
    // has to sit there and not on the panel itself.
    b.needs().field("helpText").child(0).component("Label");
    // Twenty entries cover counter values 0 to 19. UpdateGuideText throws once helpingTextCount
    // runs past the end of the list.
    b.needs().field("text").entries(20);
    b.needs().field("safeZone").component("BoxCollider").component("SafeZone");
    b.needs().field("MapPointers").entries(14).component("marker");
    b.needs().field("Player").component("PathFinder").component("Animator");
    // This field is a string and not an object reference, so it is declared as an asset of the
    // Controller kind instead of as a scene object.
    b.needs().asset("pudgelDieAnimator", AssetKind::Controller);
    b.needs().field("playerCamera").component("Camera");
    b.needs().field("hitBnt").component("Animator").component("Image");
    b.needs().field("ReviewManager").component("iOSReviewRequest");
    b.needs().field("wellParts").component("AudioSource");
    // Fields that need only be present, with no component or child asked of them. They are listed
    // without a mission because shared steps reach them: LevelComplete switches map and
    // levelCompletePanel, and the cut-scene hooks switch Joystick.
    for (const char* field :
         {"Joystick", "gameOverPanel", "levelCompletePanel", "map", "uiCanvac", "warningPanel",
          "PasueBtn", "RewardAdPanel", "Horse", "Tackor", "well", "arrow"}) {
        b.needs().field(field).exists();
    }
    // From here on a need applies just to the missions in its list. The indices count from 0 and
    // match currentMission, so with kMissionCount at 11 the last mission is 10.
    b.needs().when(kMission, {0}).field("fences").children(1).component("MeshCollider");
    // DogsKillingMissionLevelStart places this camera where the player's camera stands, switches
    // it on and then enables its Animator, so the object alone is not enough.
    b.needs().when(kMission, {1}).field("dogCutSenceCamera").component("Animator");
    // Winning mission 0 also switches this list off, but setAllActive passes over an empty list,
    // so the entry is asked for in mission 1 alone.
    b.needs().when(kMission, {1}).field("dogTriggerZone").entries(1);
    b.needs().when(kMission, {1}).field("dogLevelFootStep").exists();
    b.needs().when(kMission, {1, 2}).field("growAbleFence").entries(2).children(1);
    b.needs().when(kMission, {2}).field("horseStartingCutScence").exists();
    // HorseHitCutSceneStart switches this object on and at once calls StartCutScence on it, which
    // is why a script is asked for here and mere presence is enough for horseStartingCutScence.
    b.needs().when(kMission, {2}).field("horseCutScence").component("HorseCutScence");
    b.needs().when(kMission, {2}).field("horseLevelFootSets").exists();
    b.needs().when(kMission, {3}).field("TentMisionObj").children(1);
    b.needs().when(kMission, {3}).field("tentCutScene").exists();
    b.needs().when(kMission, {4}).field("tractorCutScene").exists();
    b.needs().when(kMission, {5}).field("prison").exists();
    b.needs().when(kMission, {5}).field("levelBtn").exists();
    b.needs().when(kMission, {5}).field("CellGate").component("Animator").component("AudioSource");
    b.needs().when(kMission, {5}).field("PudgelFriends").entries(1).component("FriendPudgel");
    b.needs().when(kMission, {7}).field("farmerHouse").exists();
    b.needs().when(kMission, {7}).field("interactAbleFamerHouse").exists();
    b.needs().when(kMission, {8}).field("Crops").exists();
    b.needs().when(kMission, {8}).field("CropFireObj").exists();
    b.needs().when(kMission, {8, 10}).field("PickUpFireGun").exists();
    b.needs().when(kMission, {8, 10}).field("FireGun").exists();
    b.needs().when(kMission, {8, 10}).field("FlameAbleFireGun").exists();
    b.needs().when(kMission, {8, 9, 10}).field("HandBoxerObj").exists();
    b.needs().when(kMission, {9}).field("rope").exists();
    b.needs().when(kMission, {9}).field("pickAbleSword").exists();
    b.needs().when(kMission, {9}).field("sword").exists();
    b.needs().when(kMission, {9}).field("tiedPudgel").component("FriendPudgel");
    // GameComplete reads whether Fire is active in the hierarchy and does nothing while it is not;
    // once it is, Video is switched on and GameScence off.
    b.needs().when(kMission, {10}).field("Fire").exists();
    b.needs().when(kMission, {10}).field("StoreRoomCollider").exists();
    b.needs().when(kMission, {10}).field("StorageEnterCollider").exists();
    b.needs().when(kMission, {10}).field("Video").exists();
    b.needs().when(kMission, {10}).field("GameScence").exists();
}

}  // namespace

// Fields in the order the scene editor shows them; operations by the names that scenes,
// buttons, animation events and delayed calls use.
void GameManager::reflect(engine::ClassBuilder<GameManager>& b) {
    // The string is the name the scene data uses and the member pointer is where the value lives.
    // The odd spellings are therefore part of the scene's format: changing a string here means
    // changing the scenes too.
    b.field("fences", &GameManager::fences);
    b.field("fenceCounter", &GameManager::fenceCounter);
    // Index of the mission being played, from 0. LevelComplete adds one before storing it, so
    // winning mission 3 stores 4.
    b.field("currentMission", &GameManager::currentMission);
    b.field("Dogs", &GameManager::Dogs);
    b.field("Famer", &GameManager::Famer);
    b.field("helpText", &GameManager::helpText);
    b.field("text", &GameManager::text);
    // Index of the next guide text, not of the one on screen: UpdateGuideText shows the entry and
    // then adds one.
    b.field("helpingTextCount", &GameManager::helpingTextCount);
    b.field("safeZone", &GameManager::safeZone);
    b.field("dogTriggerZone", &GameManager::dogTriggerZone);
    b.field("dogKillCounter", &GameManager::dogKillCounter);
    b.field("well", &GameManager::well);
    b.field("isFireGun", &GameManager::isFireGun);
    b.field("StoreRoomCollider", &GameManager::StoreRoomCollider);
    b.field("Fire", &GameManager::Fire);
    b.field("FireGun", &GameManager::FireGun);
    b.field("PickUpFireGun", &GameManager::PickUpFireGun);
    b.field("useBtn", &GameManager::useBtn);
    b.field("gameOverPanel", &GameManager::gameOverPanel);
    b.field("levelCompletePanel", &GameManager::levelCompletePanel);
    b.field("arrow", &GameManager::arrow);
    b.field("Video", &GameManager::Video);
    b.field("checker", &GameManager::checker);
    b.field("GameScence", &GameManager::GameScence);
    b.field("pudgelDieAnimator", &GameManager::pudgelDieAnimator);
    b.field("Player", &GameManager::Player);
    b.field("HandBoxerObj", &GameManager::HandBoxerObj);
    b.field("FlameAbleFireGun", &GameManager::FlameAbleFireGun);
    b.field("PasueBtn", &GameManager::PasueBtn);
    b.field("animalKillCounter", &GameManager::animalKillCounter);
    // LevelComplete clears this when a safe zone is reached with the objective still open, and the
    // mission goes on.
    b.field("farmerChaseButMissionComp", &GameManager::farmerChaseButMissionComp);
    // Gate for both endings: while it is false GameComplete returns at once, and LevelComplete
    // drops the chase without storing a mission.
    b.field("missionCompleteCheck", &GameManager::missionCompleteCheck);
    b.field("CellGate", &GameManager::CellGate);
    b.field("PudgelFriends", &GameManager::PudgelFriends);
    b.field("prison", &GameManager::prison);
    b.field("levelBtn", &GameManager::levelBtn);
    b.field("ReviewManager", &GameManager::ReviewManager);
    b.field("Joystick", &GameManager::Joystick);
    b.field("wellParts", &GameManager::wellParts);
    b.field("ropeCounter", &GameManager::ropeCounter);
    b.field("tiedPudgel", &GameManager::tiedPudgel);
    b.field("Tackor", &GameManager::Tackor);
    b.field("Crops", &GameManager::Crops);
    b.field("pickAbleSword", &GameManager::pickAbleSword);
    b.field("sword", &GameManager::sword);
    b.field("rope", &GameManager::rope);
    b.field("CropFireObj", &GameManager::CropFireObj);
    b.field("Horse", &GameManager::Horse);
    b.field("MapPointers", &GameManager::MapPointers);
    b.field("playerCamera", &GameManager::playerCamera);
    b.field("map", &GameManager::map);
    b.field("RewardAdPanel", &GameManager::RewardAdPanel);
    b.field("rewardAdChecker", &GameManager::rewardAdChecker);
    // The member before this one in the class, sounds, is not bound: it holds pointers gathered
    // from the running scene when an ad mutes or unmutes the farm.
    b.field("uiCanvac", &GameManager::uiCanvac);
    b.field("isPlayerHitMikeCans", &GameManager::isPlayerHitMikeCans);
    b.field("isPlayerHitHays", &GameManager::isPlayerHitHays);
    b.field("isPlayerHitEggs", &GameManager::isPlayerHitEggs);
    b.field("TentMisionObj", &GameManager::TentMisionObj);
    b.field("farmerHouse", &GameManager::farmerHouse);
    b.field("interactAbleFamerHouse", &GameManager::interactAbleFamerHouse);
    b.field("enterableHousePosition", &GameManager::enterableHousePosition);
    b.field("isPlayerHitBed", &GameManager::isPlayerHitBed);
    b.field("StorageEnterCollider", &GameManager::StorageEnterCollider);
    b.field("isJailGateOpen", &GameManager::isJailGateOpen);
    b.field("AnimalsParentObj", &GameManager::AnimalsParentObj);
    b.field("growAbleFence", &GameManager::growAbleFence);
    b.field("dogCutSenceCamera", &GameManager::dogCutSenceCamera);
    b.field("dogLevelFootStep", &GameManager::dogLevelFootStep);
    b.field("horseCutScence", &GameManager::horseCutScence);
    b.field("warningPanel", &GameManager::warningPanel);
    b.field("horseLevelFootSets", &GameManager::horseLevelFootSets);
    b.field("hitBnt", &GameManager::hitBnt);
    b.field("horseStartingCutScence", &GameManager::horseStartingCutScence);
    b.field("tentCutScene", &GameManager::tentCutScene);
    b.field("tractorCutScene", &GameManager::tractorCutScene);
    b.field("levelCompleteBtn", &GameManager::levelCompleteBtn);
    // Operations from here on. callLater looks them up by these strings, as with "Home", "ShowAd",
    // "LoadAd" and "WarningPanel", so the compiler does not notice when a string and its callers
    // drift apart.
    b.op("CameraStartUpPos", &GameManager::CameraStartUpPos);
    b.op("UpdateGuideText", &GameManager::UpdateGuideText);
    b.op("SetInstructions", &GameManager::SetInstructions);
    b.op("FenceHandle", &GameManager::FenceHandle);
    b.op("DogKillCounter", &GameManager::DogKillCounter);
    b.op("AnimalKillCounter", &GameManager::AnimalKillCounter);
    b.op("HorseMission", &GameManager::HorseMission);
    b.op("TentEggMission", &GameManager::TentEggMission);
    b.op("TactorMission", &GameManager::TactorMission);
    b.op("OpenGate", &GameManager::OpenGate);
    b.op("wellMission", &GameManager::wellMission);
    b.op("BedMission", &GameManager::BedMission);
    b.op("CropFirBtn", &GameManager::CropFirBtn);
    b.op("RopeHandle", &GameManager::RopeHandle);
    b.op("GameComplete", &GameManager::GameComplete);
    b.op("LevelComplete", &GameManager::LevelComplete);
    b.op("LevelCompleteBtnsEnables", &GameManager::LevelCompleteBtnsEnables);
    // The argument decides the reporting: 1 reloads without a restart report, and other values
    // send RestartLevel first.
    b.op("LOadlevel", &GameManager::LOadlevel);
    b.op("ReplayLevel", &GameManager::ReplayLevel);
    b.op("EnableSafeZone", &GameManager::EnableSafeZone);
    b.op("DisableSafeZone", &GameManager::DisableSafeZone);
    // EnableFarmer and FarmerEnable are two separate operations despite their names, so each keeps
    // its own binding.
    b.op("EnableFarmer", &GameManager::EnableFarmer);
    b.op("FarmerEnable", &GameManager::FarmerEnable);
    b.op("EnableDogs", &GameManager::EnableDogs);
    b.op("EnableDogsWithSlowSpeed", &GameManager::EnableDogsWithSlowSpeed);
    b.op("CamTriger", &GameManager::CamTriger);
    b.op("WarningPanel", &GameManager::WarningPanel);
    b.op("InvokeSafeZoneMapNavigation", &GameManager::InvokeSafeZoneMapNavigation);
    b.op("DieAnimator", &GameManager::DieAnimator);
    b.op("GameOver", &GameManager::GameOver);
    b.op("DogsKillingMissionLevelStart", &GameManager::DogsKillingMissionLevelStart);
    // The body is empty, but the name stays bound so that a call by name still finds an operation.
    b.op("DogKillingMissionLevelEnd", &GameManager::DogKillingMissionLevelEnd);
    b.op("HorseStartingCutScenceStart", &GameManager::HorseStartingCutScenceStart);
    b.op("HorseStartingCutScenceEnd", &GameManager::HorseStartingCutScenceEnd);
    b.op("TentCutSceneStart", &GameManager::TentCutSceneStart);
    b.op("TentCutSceneComplete", &GameManager::TentCutSceneComplete);
    b.op("TractorCutSceneStart", &GameManager::TractorCutSceneStart);
    b.op("TratorCutSceneComplete", &GameManager::TratorCutSceneComplete);
    b.op("HorseHitCutSceneStart", &GameManager::HorseHitCutSceneStart);
    b.op("OnHorseCutScenceCompletion", &GameManager::OnHorseCutScenceCompletion);
    b.op("ShowAd", &GameManager::ShowAd);
    b.op("LoadAd", &GameManager::LoadAd);
    b.op("ShowRewardAd", &GameManager::ShowRewardAd);
    b.op("FarmDisableDurringAd", &GameManager::FarmDisableDurringAd);
    b.op("FarmEnableAfterAd", &GameManager::FarmEnableAfterAd);
    b.op("UseBtn", &GameManager::UseBtn);
    b.op("FireBtn", &GameManager::FireBtn);
    b.op("FireBtnUp", &GameManager::FireBtnUp);
    b.op("StoreRoomEnterHandle", &GameManager::StoreRoomEnterHandle);
    b.op("HightHitBtn", &GameManager::HightHitBtn);
    b.op("Pause", &GameManager::Pause);
    b.op("Resume", &GameManager::Resume);
    b.op("Home", &GameManager::Home);
    b.op("CurrentPathTarget", &GameManager::CurrentPathTarget);
    b.op("PathLineOnMap", &GameManager::PathLineOnMap);
    declareNeeds(b);
}

// Fields that hold scene objects, switched on and off by name so a missing one is named.
void GameManager::setActive(const engine::ObjectRef& ref, const char* field, bool active) {
    require(ref, field).setActive(active);
}

// Switches the entries in index order. An empty list is accepted and does nothing, so a caller
// that depends on an entry has to have it declared as a need.
void GameManager::setAllActive(const std::vector<engine::ObjectRef>& list, const char* field,
                               bool active) {
    for (std::size_t i = 0; i < list.size(); ++i) at(list, i, field).setActive(active);
}

}  // namespace game
