/*
 * Hands control back when the opening animations of three missions finish. The dog scene restores
 * the joystick and the player's camera at once, then chains two delayed steps, each scheduling the
 * next, to show an ad and load another. The tent and tractor scenes each make one call on the
 * director. Events and delayed calls use the names bound in the reflect functions, so a method and
 * its strings must change together.
 */
#include "game/cutscenes/cut_scene_relays.h"

#include "engine/core/scene_object.h"
#include "game/common/component_access.h"
#include "game/common/script_access.h"
#include "game/common/script_fields.h"
#include "kits/character/follow_camera.h"

namespace game {

namespace {
constexpr float kAdDelay = 1.0F;
}

void DogScenceEvnts::reflect(engine::ClassBuilder<DogScenceEvnts>& b) {
    b.field("playerCamera", &DogScenceEvnts::playerCamera);
    b.field("joyStick", &DogScenceEvnts::joyStick);
    b.field("playerCameraYaw", &DogScenceEvnts::playerCameraYaw);
    b.op("CompleteCutScence", &DogScenceEvnts::CompleteCutScence);
    b.op("ShowAd", &DogScenceEvnts::ShowAd);
    b.op("LoadAd", &DogScenceEvnts::LoadAd);
    // The flight's clip ends the cut scene.
    b.needs().animator().event("CompleteCutScence");
    b.needs().field("joyStick").exists();
    b.needs().field("playerCamera").component("Camera").component("FollowCamera");
}

void DogScenceEvnts::CompleteCutScence() {
    engine::SceneObject& stick = require(joyStick, "joyStick");
    stick.setActive(true);
    // The stick sits in the touch controls' panel, which may have gone with it.
    if (engine::SceneObject* panel = stick.parent()) panel->setActive(true);
    engine::SceneObject& camera = require(playerCamera, "playerCamera");
    setCameraEnabled(camera, true);
    // Sets the view the player resumes with; the yaw is a bound field, so a scene can replace the
    // default of 85 degrees.
    camera.get<kits::FollowCamera>().setYaw(playerCameraYaw);
    // The cut-scene camera itself stays on: its animation has come to rest.
    callLater("ShowAd", kAdDelay);
}

void DogScenceEvnts::ShowAd() {
    callInstance(scene(), "adManager", "ShowAd");
    // Loading waits one more delay after showing: with 1 s each, the load request comes about 2 s
    // after the cut scene ends.
    callLater("LoadAd", kAdDelay);
}

void DogScenceEvnts::LoadAd() {
    callInstance(scene(), "adManager", "LoadAd");
}

void TentMisisonCutScene::reflect(engine::ClassBuilder<TentMisisonCutScene>& b) {
    b.field("GameManager", &TentMisisonCutScene::GameManager);
    b.op("TentStartingCutSceneComplete", &TentMisisonCutScene::TentStartingCutSceneComplete);
    b.needs().animator().event("TentStartingCutSceneComplete");
    b.needs().field("GameManager").component("GameManager");
}

void TentMisisonCutScene::TentStartingCutSceneComplete() {
    // An unset GameManager reference throws SceneError here, at the moment of the call.
    callDirector(GameManager, "TentCutSceneComplete");
}

void TractorLevelCutSence::reflect(engine::ClassBuilder<TractorLevelCutSence>& b) {
    b.field("GameManager", &TractorLevelCutSence::GameManager);
    b.op("CutSceneComplete", &TractorLevelCutSence::CutSceneComplete);
    b.needs().animator().event("CutSceneComplete");
    b.needs().field("GameManager").component("GameManager");
}

void TractorLevelCutSence::CutSceneComplete() {
    callDirector(GameManager, "TratorCutSceneComplete");
}

}  // namespace game
