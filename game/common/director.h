#pragma once
// What the other scripts of the farm tell its mission director: the objectives they see done,
// the cut scenes they end, the chase they start, the prompts they raise. The director script
// implements it; callers reach it through the scene reference they hold (`GM`, `Gm`,
// `GameManager`) and call it through the script boundary, so a missing director or an error
// inside it is one error line and the caller's handler goes on.
#include <string_view>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"
#include "game/common/script_access.h"

namespace game {

// The mission director as the farm's other scripts call it.
class Director {
  public:
    static constexpr std::string_view kScriptName = "GameManager";

    Director() = default;
    Director(const Director&) = delete;
    Director(Director&&) = delete;
    Director& operator=(const Director&) = delete;
    Director& operator=(Director&&) = delete;

    // Objectives seen done.
    virtual void FenceHandle() = 0;
    virtual void DogKillCounter() = 0;
    virtual void AnimalKillCounter() = 0;
    virtual void HorseMission() = 0;
    virtual void TentEggMission() = 0;
    virtual void TactorMission() = 0;
    virtual void wellMission() = 0;
    virtual void BedMission() = 0;
    virtual void CropFirBtn() = 0;
    virtual void RopeHandle() = 0;
    virtual void LevelComplete() = 0;
    virtual void GameComplete() = 0;

    // The chase and its end.
    virtual void EnableSafeZone() = 0;
    virtual void EnableFarmer() = 0;
    virtual void EnableDogs() = 0;
    virtual void EnableDogsWithSlowSpeed() = 0;
    virtual void CamTriger(engine::Vec3 pos) = 0;
    virtual void DieAnimator() = 0;
    virtual void GameOver() = 0;

    // Cut scenes ended or started by their own scripts.
    virtual void HorseStartingCutScenceEnd() = 0;
    virtual void OnHorseCutScenceCompletion() = 0;
    virtual void HorseHitCutSceneStart() = 0;
    virtual void TentCutSceneComplete() = 0;
    virtual void TratorCutSceneComplete() = 0;

    // Prompts and buttons.
    virtual void SetInstructions(int id) = 0;
    virtual void HightHitBtn(bool a) = 0;
    virtual void FireBtn() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("FenceHandle", &Director::FenceHandle);
        b.op("DogKillCounter", &Director::DogKillCounter);
        b.op("AnimalKillCounter", &Director::AnimalKillCounter);
        b.op("HorseMission", &Director::HorseMission);
        b.op("TentEggMission", &Director::TentEggMission);
        b.op("TactorMission", &Director::TactorMission);
        b.op("wellMission", &Director::wellMission);
        b.op("BedMission", &Director::BedMission);
        b.op("CropFirBtn", &Director::CropFirBtn);
        b.op("RopeHandle", &Director::RopeHandle);
        b.op("LevelComplete", &Director::LevelComplete);
        b.op("GameComplete", &Director::GameComplete);
        b.op("EnableSafeZone", &Director::EnableSafeZone);
        b.op("EnableFarmer", &Director::EnableFarmer);
        b.op("EnableDogs", &Director::EnableDogs);
        b.op("EnableDogsWithSlowSpeed", &Director::EnableDogsWithSlowSpeed);
        b.op("CamTriger", &Director::CamTriger);
        b.op("DieAnimator", &Director::DieAnimator);
        b.op("GameOver", &Director::GameOver);
        b.op("HorseStartingCutScenceEnd", &Director::HorseStartingCutScenceEnd);
        b.op("OnHorseCutScenceCompletion", &Director::OnHorseCutScenceCompletion);
        b.op("HorseHitCutSceneStart", &Director::HorseHitCutSceneStart);
        b.op("TentCutSceneComplete", &Director::TentCutSceneComplete);
        b.op("TratorCutSceneComplete", &Director::TratorCutSceneComplete);
        b.op("SetInstructions", &Director::SetInstructions);
        b.op("HightHitBtn", &Director::HightHitBtn);
        b.op("FireBtn", &Director::FireBtn);
    }

  protected:
    ~Director() = default;
};

// Calls `member` on the director behind the scene reference `gm`.
template <class... P, class... A>
void callDirector(const engine::ObjectRef& gm, void (Director::*member)(P...), A&&... args) {
    call(gm, Director::kScriptName, member, std::forward<A>(args)...);
}

// The director's shared mission state, read and written by the names the scene binds.
inline engine::Value directorField(const engine::ObjectRef& gm, std::string_view field) {
    return scriptField(require(gm, Director::kScriptName), Director::kScriptName, field);
}
inline void setDirectorField(const engine::ObjectRef& gm, std::string_view field,
                             const engine::Value& value) {
    setScriptField(require(gm, Director::kScriptName), Director::kScriptName, field, value);
}

// The first active object tagged "GameManager" (scripts that look their director up at start).
inline engine::ObjectRef findDirector(const engine::Scene& scene) {
    return scene.findByTag("GameManager");
}

}  // namespace game
