#pragma once
// The first-play guidance of mission 0: three numbered steps (swipe to look around, walk to the
// fence with the joystick, slap the fence), the on-screen instruction for each and which
// controls show meanwhile. The swipe step ends when "tutorialTouchCounter" reads 3 (the swipe
// detector and the camera drag pad store it); the walk step when the trigger point near the
// fence reports the player; the slap step when the hand reports a counted fence piece, after
// which the level completes through the director two seconds later.
#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class TotorialManager : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<TotorialManager>& b);

    engine::ObjectRef joystick;
    engine::ObjectRef touchPad;
    engine::ObjectRef actionBtn;
    engine::ObjectRef footStep;
    engine::ObjectRef targetObject;  // unused by the flow
    bool isPlayerMoveCamera = false;
    bool isPlayerMoveJoyStick = false;   // unused by the flow
    bool isPlayerPerformAction = false;  // unused by the flow
    int fenceHitCount = 0;               // a negative start asks for more pieces before completing
    engine::ObjectRef jumpBTn;
    std::vector<engine::ObjectRef> infoPanel;  // the pictures of steps 1, 2 and 3
    engine::ObjectRef punchIntrTextPanel;      // unused by the flow
    engine::ObjectRef playerCamera;            // carries the follow camera
    engine::ObjectRef instructionTextParent;
    engine::ObjectRef mainInstruction;  // carries the director's guide label, hidden here
    engine::ObjectRef GM;
    engine::ObjectRef instText;             // carries the tutorial's instruction label
    std::vector<engine::ObjectRef> Fences;  // pieces whose outline pulses in step 3
    int currentStep = 0;                    // unused by the flow
    // Where the camera step leaves the follow camera, in degrees: turned to the fence to break.
    // The defaults suit the original farm; a farm of another layout sets its own.
    float cameraYaw = 84.45F;
    float cameraPitch = -2.66F;

    void onStart() override;
    void onFrame() override;

    void SetInstruction(int n);
    void SetCameraAngle();
    void ReachFence();
    void HitFence();
    void CompleteTutorial();
    void TotorialStart() {}

  private:
    void beginSwipeStep();
    void finishCameraStep();
    void hideInfoPanels();

    // Set when the completing fence hit has asked for "CompleteTutorial", so further pieces
    // counted in the two seconds before it do not complete the level again.
    bool completionScheduled_ = false;
};

}  // namespace game
