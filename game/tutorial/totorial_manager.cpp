/*
 * Runs the tutorial of mission 0 as a chain of steps that swap pictures, controls and instruction
 * text. onStart sets up the swipe step, and onFrame polls a shared pref until that step is done
 * and then moves on to walking. The remaining steps are driven from outside through ReachFence and
 * HitFence, which are registered as ops. The last hit informs the director and schedules the
 * level's completion. Objects are fetched through require at the moment of use, so an unset
 * reference shows up in the step that needs it.
 */
#include "game/tutorial/totorial_manager.h"

#include <array>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/common/animate_outline.h"
#include "game/common/direct_events.h"
#include "game/common/mission_needs.h"
#include "game/common/prefs.h"
#include "game/common/script_fields.h"
#include "kits/character/follow_camera.h"

namespace game {

namespace {
constexpr float kCompleteDelay = 2.0F;
// Must match the number TotorialCameraInteraction stores under "tutorialTouchCounter"; if this
// were higher, its swipes would not end the step.
constexpr int kCameraStepDone = 3;

// Instruction n (1 to 5); other numbers leave the text as it is.
constexpr std::array<std::string_view, 5> kInstructions = {
    "1/3 Swipe to look around", "2/3 Use joystick and reach near fence",
    "3/3 Tap to hit the fence", "Hit the other part of fence",
    "Run of out farm",
};

// Turns a bad index into an error that names the field and the list's size, such as "no
// infoPanel[2] (it has 2)", instead of reading past the end. An entry that exists but is empty is
// left to require.
engine::SceneObject& entry(const std::vector<engine::ObjectRef>& list, std::size_t i,
                           const char* field) {
    if (i >= list.size()) {
        throw engine::SceneError("no " + std::string(field) + "[" + std::to_string(i) +
                                 "] (it has " + std::to_string(list.size()) + ")");
    }
    return list[i].require(field);
}
}  // namespace

void TotorialManager::reflect(engine::ClassBuilder<TotorialManager>& b) {
    b.field("joystick", &TotorialManager::joystick);
    b.field("touchPad", &TotorialManager::touchPad);
    b.field("actionBtn", &TotorialManager::actionBtn);
    b.field("footStep", &TotorialManager::footStep);
    b.field("targetObject", &TotorialManager::targetObject);
    b.field("isPlayerMoveCamera", &TotorialManager::isPlayerMoveCamera);
    b.field("isPlayerMoveJoyStick", &TotorialManager::isPlayerMoveJoyStick);
    b.field("isPlayerPerformAction", &TotorialManager::isPlayerPerformAction);
    b.field("fenceHitCount", &TotorialManager::fenceHitCount);
    b.field("jumpBTn", &TotorialManager::jumpBTn);
    b.field("infoPanel", &TotorialManager::infoPanel);
    b.field("punchIntrTextPanel", &TotorialManager::punchIntrTextPanel);
    b.field("playerCamera", &TotorialManager::playerCamera);
    b.field("instructionTextParent", &TotorialManager::instructionTextParent);
    b.field("mainInstruction", &TotorialManager::mainInstruction);
    b.field("GM", &TotorialManager::GM);
    b.field("instText", &TotorialManager::instText);
    b.field("Fences", &TotorialManager::Fences);
    b.field("currentStep", &TotorialManager::currentStep);
    b.field("cameraYaw", &TotorialManager::cameraYaw);
    b.field("cameraPitch", &TotorialManager::cameraPitch);
    b.op("SetInstruction", &TotorialManager::SetInstruction);
    b.op("SetCameraAngle", &TotorialManager::SetCameraAngle);
    b.op("ReachFence", &TotorialManager::ReachFence);
    b.op("HitFence", &TotorialManager::HitFence);
    b.op("CompleteTutorial", &TotorialManager::CompleteTutorial);
    b.op("TotorialStart", &TotorialManager::TotorialStart);
    // Outside mission 0 only the foot steps are touched.
    b.needs().field("footStep").exists();
    // ReachFence addresses entries 0, 1 and 2 directly, hence three.
    b.needs().when(kMission, {0}).field("infoPanel").entries(3);
    b.needs().when(kMission, {0}).field("instText").component("Label");
    b.needs().when(kMission, {0}).field("mainInstruction").component("Label");
    b.needs().when(kMission, {0}).field("playerCamera").component("FollowCamera");
    b.needs().when(kMission, {0}).field("Fences").component("AnimateOutline");
    b.needs().when(kMission, {0}).field("GM").component("GameManager");
    for (const char* field :
         {"joystick", "touchPad", "actionBtn", "jumpBTn", "instructionTextParent"})
        b.needs().when(kMission, {0}).field(field).exists();
}

void TotorialManager::onStart() {
    auto& store = prefs(engine());
    if (store.get("currentMission") != 0) {
        // The guidance belongs to mission 0 only.
        footStep.require("footStep").setActive(false);
        object().setActive(false);
        return;
    }
    if (store.get("tutorial") != 0) return;
    beginSwipeStep();
}

// Leaves the player with looking around: the action button, jump button and joystick are hidden
// until later steps bring back what they need.
void TotorialManager::beginSwipeStep() {
    entry(infoPanel, 0, "infoPanel").setActive(true);
    actionBtn.require("actionBtn").setActive(false);
    jumpBTn.require("jumpBTn").setActive(false);
    joystick.require("joystick").setActive(false);
    // The counter lives in the prefs, so a 3 left from an earlier run would otherwise end this
    // step on the first frame.
    prefs(engine()).set("tutorialTouchCounter", 0);
    // Disables just the label, not its object, so anything else on that object stays active.
    mainInstruction.require("mainInstruction").get<engine::Label>().setEnabled(false);
    instructionTextParent.require("instructionTextParent").setActive(true);
    SetInstruction(1);
}

void TotorialManager::onFrame() {
    // The flag is a latch: finishCameraStep sets it, and from then on the pref is no longer read.
    // It is also a scene field, so a scene that starts with it true skips this step.
    if (isPlayerMoveCamera) return;
    if (prefs(engine()).get("tutorialTouchCounter") < kCameraStepDone) return;
    finishCameraStep();
}

// Hands over from looking to walking. The camera is turned to its set angle, then the touch pad
// goes away and the joystick appears, so the view is set before the player starts to walk.
// ReachFence brings the pad back.
void TotorialManager::finishCameraStep() {
    log().info("complete");
    isPlayerMoveCamera = true;
    SetCameraAngle();
    touchPad.require("touchPad").setActive(false);
    joystick.require("joystick").setActive(true);
    entry(infoPanel, 0, "infoPanel").setActive(false);
    entry(infoPanel, 1, "infoPanel").setActive(true);
    SetInstruction(2);
    logDirectEvent(engine(), "T_Camera_Movement_Complete");
}

void TotorialManager::SetInstruction(int n) {
    // Checked before instText is touched, so a number out of range needs no label. Instruction 1
    // is at index 0.
    if (n < 1 || n > static_cast<int>(kInstructions.size())) return;
    instText.require("instText")
        .get<engine::Label>()
        .setText(std::string(kInstructions[static_cast<std::size_t>(n - 1)]));
}

void TotorialManager::SetCameraAngle() {
    auto& camera = playerCamera.require("playerCamera").get<kits::FollowCamera>();
    camera.setYaw(cameraYaw);
    camera.setPitch(cameraPitch);
}

// Starts the hitting step. Both earlier pictures are hidden without asking which one was showing,
// and the action button and touch pad become usable. An empty Fences list just means no outlines
// are switched on.
void TotorialManager::ReachFence() {
    entry(infoPanel, 0, "infoPanel").setActive(false);
    entry(infoPanel, 1, "infoPanel").setActive(false);
    entry(infoPanel, 2, "infoPanel").setActive(true);
    actionBtn.require("actionBtn").setActive(true);
    touchPad.require("touchPad").setActive(true);
    SetInstruction(3);
    for (std::size_t i = 0; i < Fences.size(); ++i)
        entry(Fences, i, "Fences").get<AnimateOutline>().setEnabled(true);
    logDirectEvent(engine(), "T_JoyStick_Movement_Complete");
}

// Goes by the list's own size, so unlike ReachFence it works with fewer than three pictures.
void TotorialManager::hideInfoPanels() {
    for (std::size_t i = 0; i < infoPanel.size(); ++i)
        entry(infoPanel, i, "infoPanel").setActive(false);
}

// Counts up from the scene's starting value and completes once the count reaches 1. Starting at 0,
// the first hit completes; starting at -1, the first hit gives 0 and shows instruction 4, and the
// second completes. Later hits take the completing branch again, repeating its director calls and
// events, though not the scheduling.
void TotorialManager::HitFence() {
    ++fenceHitCount;
    if (fenceHitCount < 1) {
        SetInstruction(4);
        hideInfoPanels();
        logDirectEvent(engine(), "T_Fence_1_Destroyed");
        return;
    }
    hideInfoPanels();
    footStep.require("footStep").setActive(false);
    SetInstruction(5);
    callDirector(GM, "EnableDogsWithSlowSpeed");
    setDirectorField(GM, "missionCompleteCheck", true);
    logDirectEvent(engine(), "Level_1_Fence_Hit_Target_Complete");
    // One completion per level: a further piece counted before it fires asks for no second one.
    if (!completionScheduled_) {
        completionScheduled_ = true;
        // The method is named by a string, which has to stay the same as the op name given in
        // reflect.
        callLater("CompleteTutorial", kCompleteDelay);
    }
    logDirectEvent(engine(), "T_Fence_1_Destroyed");
}

// Checks neither the hit count nor completionScheduled_, so calling the op directly asks the
// director for completion at once.
void TotorialManager::CompleteTutorial() {
    callDirector(GM, "LevelComplete");
}

}  // namespace game
