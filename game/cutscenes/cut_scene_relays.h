#pragma once
// Scripts on the animated opening cut scenes of the dog, tent and tractor missions. Each turns
// its animation's closing event into a call on the director or the ad manager; none keeps
// state or runs every frame.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

// The dog mission's cut-scene camera: gives the joystick and the player's camera back, turns
// the follow camera, and shows an interstitial 1 s later.
class DogScenceEvnts : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<DogScenceEvnts>& b);

    engine::ObjectRef playerCamera;
    engine::ObjectRef joyStick;
    // The follow camera's yaw once the player has control again, in degrees. The default suits
    // the original farm; a farm of another layout sets its own.
    float playerCameraYaw = 85.0F;

    void CompleteCutScence();
    void ShowAd();
    void LoadAd();
};

// The tent mission's cut scene.
class TentMisisonCutScene : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<TentMisisonCutScene>& b);

    engine::ObjectRef GameManager;

    void TentStartingCutSceneComplete();
};

// The tractor mission's cut scene.
class TractorLevelCutSence : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<TractorLevelCutSence>& b);

    engine::ObjectRef GameManager;

    void CutSceneComplete();
};

}  // namespace game
