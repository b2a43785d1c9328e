// The director's side of the opening cut scenes and of the ads: the cut-scene objects switched
// on with the joystick taken away, an interstitial shown with the next one asked for 2 s later,
// and the farm muted while a rewarded ad is on screen.
#include "engine/core/engine.h"
#include "game/common/component_access.h"
#include "game/common/script_access.h"
#include "game/director/game_manager.h"

namespace game {

namespace {
constexpr float kVolumeAfterAd = 0.35F;
}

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

void GameManager::HorseStartingCutScenceStart() {
    setActive(horseStartingCutScence, "horseStartingCutScence", true);
    setActive(Joystick, "Joystick", false);
}

void GameManager::TentCutSceneStart() {
    setActive(tentCutScene, "tentCutScene", true);
    setActive(Joystick, "Joystick", false);
}

void GameManager::TractorCutSceneStart() {
    setActive(tractorCutScene, "tractorCutScene", true);
    setActive(Joystick, "Joystick", false);
}

void GameManager::ShowAd() {
    callInstance(scene(), "adManager", "ShowAd");
    callLater("LoadAd", 2.0F);
}

void GameManager::LoadAd() {
    callInstance(scene(), "adManager", "LoadAd");
}

void GameManager::FarmDisableDurringAd() {
    setActive(Famer, "Famer", false);
    setActive(uiCanvac, "uiCanvac", false);
    sounds = audioSourcesOnActiveObjects(scene());
    for (engine::AudioSource* source : sounds) setAudioVolume(*source, 0.0F);
}

void GameManager::FarmEnableAfterAd() {
    setActive(Famer, "Famer", true);
    setActive(uiCanvac, "uiCanvac", true);
    // What was playing before the ad is not remembered: every source found plays at one level.
    sounds = audioSourcesOnActiveObjects(scene());
    for (engine::AudioSource* source : sounds) setAudioVolume(*source, kVolumeAfterAd);
    setActive(uiCanvac, "uiCanvac", true);
}

}  // namespace game
