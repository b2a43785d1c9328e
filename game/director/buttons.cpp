// The action buttons that are not movement: the use button that picks up the tool the player
// stands at, lighting the store room with the fire gun, the hit button's highlight while a dog
// attacks, and pause, resume and the way home to the menu.
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/common/component_access.h"
#include "game/common/farm_layout.h"
#include "game/common/prefs.h"
#include "game/common/script_access.h"
#include "game/director/game_manager.h"
#include "game/director/tool_pick_up.h"

namespace game {

namespace {
// Game time crawls behind the pause panel rather than stopping.
constexpr float kPausedTimeScale = 0.001F;
constexpr const char* kRunOutText = "Run run run out of the farm";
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
            showMarker(farm::kStoreRoomPlaceMarker);
            helpingTextCount = farm::kStoreRoomGuide;
            UpdateGuideText();
            targetMarker(farm::kStoreRoomPlaceMarker);
            reportPickUp(kStoreRoomFireGunPickUp);
        } else {
            showMarker(farm::kCropPlaceMarker);
            // Only the label: the guide index and the stored counter stay where they are.
            constexpr auto crops = static_cast<std::size_t>(farm::kCropsGuide);
            if (text.size() <= crops)
                throw engine::SceneError("no text[" + std::to_string(crops) + "]");
            setLabelText(require(helpText, "helpText").child(0), text[crops]);
            targetMarker(farm::kCropPlaceMarker);
            reportPickUp(kCropFireGunPickUp);
        }
        return;
    }
    setActive(pickAbleSword, "pickAbleSword", false);
    setActive(sword, "sword", true);
    setActive(HandBoxerObj, "HandBoxerObj", false);
    setActive(useBtn, "useBtn", false);
    clearMap();
    showMarker(farm::kHangedFriendMarker);
    targetMarker(farm::kHangedFriendMarker);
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
    removeMarker(farm::kStoreRoomPlaceMarker);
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
    engine().requestLoad(farm::kMenuScene);
}

void GameManager::reportPickUp(int id) {
    callInstance(scene(), &AnalyticsReports::PickUpEvent, id);
}

}  // namespace game
