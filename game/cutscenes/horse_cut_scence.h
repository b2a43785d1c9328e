#pragma once
// A cut-scene camera of the horse mission. Its animation flies the camera; at chosen key frames
// the animation's events arm short straight flights between the scene's waypoints, which this
// script steps once per frame. The first flight that ends tells the director which cut scene
// is over (2: the mission's opening, 1: the horse-hit scene) and switches this camera off.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/common/script_roles.h"

namespace game {

class HorseCutScence : public engine::Script, public HorseCutSceneStart {
  public:
    static constexpr int kHorseHitCutScene = 1;
    static constexpr int kOpeningCutScene = 2;
    // Progress added each frame of a flight; a flight moves on four frames and ends on the fifth.
    static constexpr float kLerpStep = 0.3F;

    static void reflect(engine::ClassBuilder<HorseCutScence>& b);

    std::vector<engine::ObjectRef> waypoints;
    int wayPointCounter = 0;
    float lerpCounter = 0.0F;
    engine::Vec3 startPos{0.0F};
    engine::Vec3 endPos{0.0F};
    bool isCutScenceStart = false;
    engine::ObjectRef Gm;
    int cutScenceId = 0;

    void onStart() override;
    void onFrame() override;

    // Animation events and the director.
    void StartCutScence() override;
    void HorseStartingCutScenceStart();
    void SetTarget();
    void SetReverseWayPointList();
    void SetReverseTarget();
    void SwitchBackToPlayer();
    void EnableFarmer();

  private:
    void arm(const engine::Vec3& from, const engine::Vec3& to);
    void endFlight();
    engine::SceneObject& waypoint(std::size_t index) const;
};

}  // namespace game
