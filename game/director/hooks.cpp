// The director's side of the cut scenes and of the ads: the cut-scene objects switched on with
// the joystick taken away and off with it given back, an interstitial 1 s after each opening
// cut scene and the next one asked for 2 s after it shows, the rewarded ad's fallback panel,
// and the farm muted while a rewarded ad is on screen.
#include "engine/audio/audio_source.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/common/component_access.h"
#include "game/common/script_access.h"
#include "game/common/script_roles.h"
#include "game/common/services.h"
#include "game/director/game_manager.h"

namespace game {

namespace {

// Sets every audio source on an active object to `volume`, keeping the sources found in `found`.
void setVolumeOfActiveSources(const engine::Scene& scene,
                              std::vector<engine::ComponentRef<engine::AudioSource>>& found,
                              float volume) {
    found.clear();
    for (engine::AudioSource* source : audioSourcesOnActiveObjects(scene)) {
        found.emplace_back(source);
        setAudioVolume(*source, volume);
    }
}

}  // namespace

namespace {
constexpr float kVolumeAfterAd = 0.35F;
// The interstitial follows the end of an opening cut scene after this long.
constexpr float kAdAfterCutScene = 1.0F;
constexpr float kWarningAfterHorseCutScene = 1.0F;
// "Run out of farm before farmer captures you."
constexpr int kRunOutInstruction = 5;
}  // namespace

void GameManager::DogsKillingMissionLevelStart() {
    engine::SceneObject& camera = require(playerCamera, "playerCamera");
    setCameraEnabled(camera, false);
    engine::SceneObject& flight = require(dogCutSenceCamera, "dogCutSenceCamera");
    // The animated flight starts from where the player's camera was.
    flight.transform().setPositionAndRotation(camera.transform().position(),
                                              camera.transform().rotation());
    flight.setActive(true);
    setAnimatorEnabled(flight, true);
    setActive(Joystick, "Joystick", false);
}

// The dog cut scene is ended by the relay on its camera, which brings its own interstitial.
void GameManager::DogKillingMissionLevelEnd() {}

void GameManager::HorseStartingCutScenceStart() {
    setActive(horseStartingCutScence, "horseStartingCutScence", true);
    setActive(Joystick, "Joystick", false);
}

void GameManager::HorseStartingCutScenceEnd() {
    setActive(Joystick, "Joystick", true);
    setActive(horseStartingCutScence, "horseStartingCutScence", false);
    callLater("ShowAd", kAdAfterCutScene);
}

void GameManager::TentCutSceneStart() {
    setActive(tentCutScene, "tentCutScene", true);
    setActive(Joystick, "Joystick", false);
}

void GameManager::TentCutSceneComplete() {
    setActive(tentCutScene, "tentCutScene", false);
    setActive(Joystick, "Joystick", true);
    callLater("ShowAd", kAdAfterCutScene);
}

void GameManager::TractorCutSceneStart() {
    setActive(tractorCutScene, "tractorCutScene", true);
    setActive(Joystick, "Joystick", false);
}

void GameManager::TratorCutSceneComplete() {
    setActive(tractorCutScene, "tractorCutScene", false);
    setActive(Joystick, "Joystick", true);
    callLater("ShowAd", kAdAfterCutScene);
}

void GameManager::HorseHitCutSceneStart() {
    engine::SceneObject& cutScene = require(horseCutScence, "horseCutScence");
    cutScene.setActive(true);
    call(cutScene, &HorseCutSceneStart::StartCutScence);
}

void GameManager::OnHorseCutScenceCompletion() {
    setActive(Joystick, "Joystick", true);
    SetInstructions(kRunOutInstruction);
    setActive(Famer, "Famer", false);
    setActive(horseLevelFootSets, "horseLevelFootSets", true);
    // The warning brings the farmer back at his first patrol point and puts the camera away.
    callLater("WarningPanel", kWarningAfterHorseCutScene);
}

void GameManager::ShowAd() {
    callInstance(scene(), &AdService::ShowAd);
    callLater("LoadAd", 2.0F);
}

void GameManager::LoadAd() {
    callInstance(scene(), &AdService::LoadAd);
}

// With a rewarded ad ready the ad manager's own button shows it; otherwise the player is told
// there is none.
void GameManager::ShowRewardAd() {
    if (engine::toBool(
            scriptField(requireInstance(scene(), "adManager"), "RewardedAdLoadedStatus")))
        return;
    setActive(RewardAdPanel, "RewardAdPanel", true);
}

void GameManager::FarmDisableDurringAd() {
    setActive(Famer, "Famer", false);
    setActive(uiCanvac, "uiCanvac", false);
    setVolumeOfActiveSources(scene(), sounds, 0.0F);
}

void GameManager::FarmEnableAfterAd() {
    setActive(Famer, "Famer", true);
    setActive(uiCanvac, "uiCanvac", true);
    // What was playing before the ad is not remembered: every source found plays at one level.
    setVolumeOfActiveSources(scene(), sounds, kVolumeAfterAd);
    setActive(uiCanvac, "uiCanvac", true);
}

}  // namespace game
