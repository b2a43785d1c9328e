#pragma once
// The base of the stand-ins for the director in the tests of the scripts that report to it: it
// implements everything the farm's scripts tell the director, binds it by the director's names
// (a stand-in's reflect calls game::Director::bind) and hands each call to `heard`, so a script
// reaches a stand-in exactly as the real one and each stand-in keeps what it hears its own way.
#include <string>

#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"
#include "game/common/director.h"

namespace testsupport {

class DirectorStandInBase : public engine::Script, public game::Director {
  public:
    void FenceHandle() override { heard("FenceHandle"); }
    void DogKillCounter() override { heard("DogKillCounter"); }
    void AnimalKillCounter() override { heard("AnimalKillCounter"); }
    void HorseMission() override { heard("HorseMission"); }
    void TentEggMission() override { heard("TentEggMission"); }
    void TactorMission() override { heard("TactorMission"); }
    void wellMission() override { heard("wellMission"); }
    void BedMission() override { heard("BedMission"); }
    void CropFirBtn() override { heard("CropFirBtn"); }
    void RopeHandle() override { heard("RopeHandle"); }
    void LevelComplete() override { heard("LevelComplete"); }
    void GameComplete() override { heard("GameComplete"); }
    void EnableSafeZone() override { heard("EnableSafeZone"); }
    void EnableFarmer() override { heard("EnableFarmer"); }
    void EnableDogs() override { heard("EnableDogs"); }
    void EnableDogsWithSlowSpeed() override { heard("EnableDogsWithSlowSpeed"); }
    void CamTriger(engine::Vec3 pos) override {
        heard("CamTriger(" + engine::describe(engine::Value(pos)) + ")");
    }
    void DieAnimator() override { heard("DieAnimator"); }
    void GameOver() override { heard("GameOver"); }
    void HorseStartingCutScenceEnd() override { heard("HorseStartingCutScenceEnd"); }
    void OnHorseCutScenceCompletion() override { heard("OnHorseCutScenceCompletion"); }
    void HorseHitCutSceneStart() override { heard("HorseHitCutSceneStart"); }
    void TentCutSceneComplete() override { heard("TentCutSceneComplete"); }
    void TratorCutSceneComplete() override { heard("TratorCutSceneComplete"); }
    void SetInstructions(int id) override { heard("SetInstructions(" + std::to_string(id) + ")"); }
    void HightHitBtn(bool a) override { heard(a ? "HightHitBtn(true)" : "HightHitBtn(false)"); }
    void FireBtn() override { heard("FireBtn"); }

  protected:
    // "Op" or "Op(argument)" for each call heard.
    virtual void heard(const std::string& call) = 0;
};

}  // namespace testsupport
