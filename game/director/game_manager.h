#pragma once
// The mission director of the farm scene: which mission is played, how the shared farm is set
// up for it at start-up, the objectives and their completion, capture and game over, the safe
// zones, the hooks into cut scenes and ads, and the route guidance. One per farm scene, on the
// object named and tagged "GameManager". Its operations are split over files by concern:
//   game_manager_fields.cpp  the bound fields and operations
//   startup.cpp              start-up per mission, the per-frame ad check, the camera pose
//   guide_texts.cpp          guide texts and the fixed instruction texts
//   objectives.cpp           each mission's objective operation
//   completion.cpp           level completion, reloads, the end of the game
//   capture.cpp              safe zones, the farmer and the dogs, game over
//   hooks.cpp                opening cut scenes and ads
//   buttons.cpp              the use and fire buttons, the hit button's highlight, pause, home
//   route.cpp                the route line's target and switch, map markers
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace engine {
class AudioSource;
}
namespace kits {
class MapMarker;
}

namespace game {

class GameManager : public engine::Script {
  public:
    static constexpr int kMissionCount = 11;

    static void reflect(engine::ClassBuilder<GameManager>& b);

    // Scene wiring and mission state, in the order the scene editor lists them. "Scene" fields
    // are set in the scene file; the others are kept by the operations.
    std::vector<engine::ObjectRef> fences;
    int fenceCounter = 0;
    int currentMission = 0;
    std::vector<engine::ObjectRef> Dogs;
    engine::ObjectRef Famer;
    engine::ObjectRef helpText;
    std::vector<std::string> text;
    int helpingTextCount = 0;
    std::vector<engine::ObjectRef> safeZone;
    std::vector<engine::ObjectRef> dogTriggerZone;
    int dogKillCounter = 0;
    engine::ObjectRef well;
    bool isFireGun = false;
    engine::ObjectRef StoreRoomCollider;
    engine::ObjectRef Fire;
    engine::ObjectRef FireGun;
    engine::ObjectRef PickUpFireGun;
    engine::ObjectRef useBtn;
    engine::ObjectRef gameOverPanel;
    engine::ObjectRef levelCompletePanel;
    engine::ObjectRef arrow;
    engine::ObjectRef Video;
    bool checker = false;
    engine::ObjectRef GameScence;
    std::string pudgelDieAnimator;
    engine::ObjectRef Player;
    engine::ObjectRef HandBoxerObj;
    engine::ObjectRef FlameAbleFireGun;
    engine::ObjectRef PasueBtn;
    int animalKillCounter = 0;
    bool farmerChaseButMissionComp = false;
    bool missionCompleteCheck = false;
    engine::ObjectRef CellGate;
    std::vector<engine::ObjectRef> PudgelFriends;
    engine::ObjectRef prison;
    engine::ObjectRef levelBtn;
    engine::ObjectRef ReviewManager;
    engine::ObjectRef Joystick;
    engine::ObjectRef wellParts;
    int ropeCounter = 0;
    engine::ObjectRef tiedPudgel;
    engine::ObjectRef Tackor;
    engine::ObjectRef Crops;
    engine::ObjectRef pickAbleSword;
    engine::ObjectRef sword;
    engine::ObjectRef rope;
    engine::ObjectRef CropFireObj;
    engine::ObjectRef Horse;
    std::vector<engine::ObjectRef> MapPointers;
    engine::ObjectRef playerCamera;
    engine::ObjectRef map;
    engine::ObjectRef RewardAdPanel;
    bool rewardAdChecker = false;
    // The audio sources found when the farm was last muted or unmuted (not a scene field).
    std::vector<engine::AudioSource*> sounds;
    engine::ObjectRef uiCanvac;
    bool isPlayerHitMikeCans = false;
    bool isPlayerHitHays = false;
    bool isPlayerHitEggs = false;
    engine::ObjectRef TentMisionObj;
    engine::ObjectRef farmerHouse;
    engine::ObjectRef interactAbleFamerHouse;
    // Where the copy of the enterable house stands (its local position): a value of the
    // farm's own layout, so each farm scene gives its own.
    engine::Vec3 enterableHousePosition{337.85F, 0.41F, 125.98F};
    bool isPlayerHitBed = false;
    engine::ObjectRef StorageEnterCollider;
    bool isJailGateOpen = false;
    engine::ObjectRef AnimalsParentObj;
    std::vector<engine::ObjectRef> growAbleFence;
    engine::ObjectRef dogCutSenceCamera;
    engine::ObjectRef dogLevelFootStep;
    engine::ObjectRef horseCutScence;
    engine::ObjectRef warningPanel;
    engine::ObjectRef horseLevelFootSets;
    engine::ObjectRef hitBnt;
    engine::ObjectRef horseStartingCutScence;
    engine::ObjectRef tentCutScene;
    engine::ObjectRef tractorCutScene;
    std::vector<engine::ObjectRef> levelCompleteBtn;

    // Start-up and every frame (startup.cpp).
    void onStart() override;
    void onFrame() override;
    void CameraStartUpPos();

    // Guide texts (guide_texts.cpp).
    void UpdateGuideText();
    void SetInstructions(int id);

    // Objectives (objectives.cpp).
    void FenceHandle();
    void DogKillCounter();
    void AnimalKillCounter();
    void HorseMission();
    void TentEggMission();
    void TactorMission();
    void OpenGate();
    void wellMission();
    void BedMission();
    void CropFirBtn();
    void RopeHandle();

    // Completion (completion.cpp).
    void GameComplete();
    void LevelComplete();
    void LevelCompleteBtnsEnables();
    void LOadlevel(int a);
    void ReplayLevel();

    // Capture and safe zones (capture.cpp).
    void EnableSafeZone();
    void DisableSafeZone();
    void EnableFarmer();
    void FarmerEnable();
    void EnableDogs();
    void EnableDogsWithSlowSpeed();
    void CamTriger(engine::Vec3 pos);
    void WarningPanel();
    void InvokeSafeZoneMapNavigation();
    void DieAnimator();
    void GameOver();

    // Cut-scene and ad hooks (hooks.cpp).
    void DogsKillingMissionLevelStart();
    void DogKillingMissionLevelEnd();
    void HorseStartingCutScenceStart();
    void HorseStartingCutScenceEnd();
    void TentCutSceneStart();
    void TentCutSceneComplete();
    void TractorCutSceneStart();
    void TratorCutSceneComplete();
    void HorseHitCutSceneStart();
    void OnHorseCutScenceCompletion();
    void ShowAd();
    void LoadAd();
    void ShowRewardAd();
    void FarmDisableDurringAd();
    void FarmEnableAfterAd();

    // Action buttons and pause (buttons.cpp).
    void UseBtn();
    void FireBtn();
    void FireBtnUp();
    void StoreRoomEnterHandle();
    void HightHitBtn(bool a);
    void Pause();
    void Resume();
    void Home();

    // Route guidance (route.cpp).
    void CurrentPathTarget(engine::SceneObject* obj);
    void PathLineOnMap(bool a);

  private:
    // Start-up steps of each mission (startup.cpp).
    void startMission0();
    void startMission1();
    void startMission2();
    void startMission3();
    void startMission4();
    void startMission5();
    void startMission6();
    void startMission7();
    void startMission8();
    void startMission9();
    void startMission10();
    void clearFence();
    void clearDogs();
    void showWreckage();
    void guideFrom(int index);
    void reportStart();

    // Shared steps.
    kits::MapMarker& marker(std::size_t index);
    void showMarker(std::size_t index);
    void hideMarker(std::size_t index);
    void removeMarker(std::size_t index);
    // Hides and removes every marker in index order: the map shows no earlier icon.
    void clearMap();
    void reportPickUp(int id);
    void targetMarker(std::size_t index);
    void setRouteShown(bool shown);
    void callFarmer(const char* op);
    void callDog(std::size_t index, const char* op);
    void setDogsChasing(float speed);
    void outlineChildren(std::size_t fenceGroup);
    void storeMission(int index);
    void reportToAnalytics(const char* op, int id);
    void logObjective(const char* eventName);
    void setActive(const engine::ObjectRef& ref, const char* field, bool active);
    void setAllActive(const std::vector<engine::ObjectRef>& list, const char* field, bool active);
    void setSafeZones(bool enabled);
    // True the first time this scene asks to leave (reload, replay or home), false after.
    bool leaveOnce();

    // Set once a won level has stored the next mission, so the stored index moves on by one
    // however often a safe zone or the tutorial reports completion in this scene.
    bool levelWon_ = false;
    // Set once this scene has asked for a scene load: two fingers lifting off a panel button
    // in one frame press it twice, and the farm is left once (the load comes at the frame's
    // end), so a replay steps the stored mission back once and reports one restart.
    bool leaving_ = false;
};

}  // namespace game
