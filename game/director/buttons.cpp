// The action buttons that are not movement: the use button that picks up the tool the player
// stands at, lighting the store room with the fire gun, the hit button's highlight while a dog
// attacks, and pause, resume and the way home to the menu.
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/common/component_access.h"
#include "game/common/prefs.h"
#include "game/common/script_access.h"
#include "game/director/game_manager.h"
#include "game/director/tool_pick_up.h"

namespace game {

namespace {
// Game time crawls behind the pause panel rather than stopping.
constexpr float kPausedTimeScale = 0.001F;
constexpr int kMenuScene = 0;
constexpr const char* kRunOutText = "Run run run out of the farm";
// Markers and guide texts of the tool missions.
constexpr std::size_t kStoreRoomMarker = 11;
constexpr std::size_t kCropsMarker = 8;
constexpr std::size_t kHangedFriendMarker = 7;
constexpr int kStoreRoomGuide = 18;
constexpr std::size_t kCropsGuide = 19;
constexpr int kStoreRoomMission = 10;
// Pick-up ids as analytics names them.
constexpr int kCropFireGunPickUp = 1;
constexpr int kSwordPickUp = 2;
constexpr int kStoreRoomFireGunPickUp = 3;
}  // namespace

void GameManager::UseBtn() {
    if (prefs(engine()).get("toolId") == vRotateObject::kFireGunTool) {
        isFireGun = true;
        setActive(PickUpFireGun, "PickUpFireGun", false);
        setActive(FireGun, "FireGun", true);
        setActive(HandBoxerObj, "HandBoxerObj", false);
        setActive(useBtn, "useBtn", false);
        clearMap();
        if (currentMission == kStoreRoomMission) {
            setActive(StorageEnterCollider, "StorageEnterCollider", true);
            showMarker(kStoreRoomMarker);
            helpingTextCount = kStoreRoomGuide;
            UpdateGuideText();
            targetMarker(kStoreRoomMarker);
            reportPickUp(kStoreRoomFireGunPickUp);
        } else {
            showMarker(kCropsMarker);
            // Only the label: the guide index and the stored counter stay where they are.
            if (text.size() <= kCropsGuide) throw engine::SceneError("no text[19]");
            setLabelText(require(helpText, "helpText").child(0), text[kCropsGuide]);
            targetMarker(kCropsMarker);
            reportPickUp(kCropFireGunPickUp);
        }
        return;
    }
    setActive(pickAbleSword, "pickAbleSword", false);
    setActive(sword, "sword", true);
    setActive(HandBoxerObj, "HandBoxerObj", false);
    setActive(useBtn, "useBtn", false);
    clearMap();
    showMarker(kHangedFriendMarker);
    targetMarker(kHangedFriendMarker);
    reportPickUp(kSwordPickUp);
}

void GameManager::FireBtn() {
    if (!isFireGun) return;
    setActive(FlameAbleFireGun, "FlameAbleFireGun", true);
    setActive(Fire, "Fire", true);
    // The gun is put away and the way out opened once; later landings only light the fire.
    if (checker) return;
    checker = true;
    setActive(FireGun, "FireGun", false);
    setActive(HandBoxerObj, "HandBoxerObj", true);
    setLabelText(require(helpText, "helpText").child(0), kRunOutText);
    EnableSafeZone();
    removeMarker(kStoreRoomMarker);
}

void GameManager::FireBtnUp() {
    setActive(FireGun, "FireGun", false);
    setActive(HandBoxerObj, "HandBoxerObj", true);
    EnableSafeZone();
    setLabelText(require(helpText, "helpText").child(0), kRunOutText);
}

void GameManager::StoreRoomEnterHandle() {
    setActive(StoreRoomCollider, "StoreRoomCollider", true);
}

void GameManager::HightHitBtn(bool a) {
    engine::SceneObject& button = require(hitBnt, "hitBnt");
    button.get<engine::Animator>().setEnabled(a);
    // The highlight animation tints the image; back to normal it shows untinted.
    if (!a) button.get<engine::Image>().setColour(engine::Colour{1.0F, 1.0F, 1.0F, 1.0F});
}

void GameManager::Pause() {
    playAudio(object().child(0));
    setActive(PasueBtn, "PasueBtn", true);
    clock().setTimeScale(kPausedTimeScale);
}

void GameManager::Resume() {
    clock().setTimeScale(1.0F);
    playAudio(object().child(0));
    setActive(PasueBtn, "PasueBtn", false);
}

void GameManager::Home() {
    if (!leaveOnce()) return;
    playAudio(object().child(0));
    // The menu sets the time scale back to 1 when it starts.
    engine().requestLoad(kMenuScene);
}

void GameManager::reportPickUp(int id) {
    callInstance(scene(), "FireBaseHandle", "PickUpEvent", engine::Value(id));
}

}  // namespace game
