// The danger of the farm: the safe zones the player must reach, setting the farmer and the dogs
// on the player, the warning panel, and the end of the level when the farmer has caught him.
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "game/common/component_access.h"
#include "game/common/script_access.h"
#include "game/director/game_manager.h"
#include "game/director/ios_review_request.h"

namespace game {

namespace {
constexpr float kDogChaseSpeed = 3.5F;
constexpr float kDogSlowChaseSpeed = 1.0F;
// The farm all but stops behind the game-over panel while the interface stays usable.
constexpr float kCapturedTimeScale = 0.0001F;
}  // namespace

void GameManager::EnableSafeZone() {
    setSafeZones(true);
}

void GameManager::DisableSafeZone() {
    setSafeZones(false);
}

void GameManager::setSafeZones(bool enabled) {
    // A safe zone's box collider is its switch: disabled, the zone ignores the player.
    for (std::size_t i = 0; i < safeZone.size(); ++i)
        setBoxColliderEnabled(at(safeZone, i, "safeZone"), enabled);
}

void GameManager::EnableFarmer() {
    callFarmer(&FarmerOrders::OnEnterChasing);
    callDog(0, &GuardDogOrders::EnableHowling);
    callDog(1, &GuardDogOrders::EnableHowling);
    EnableSafeZone();
}

void GameManager::FarmerEnable() {
    engine::SceneObject& farmer = require(Famer, "Famer");
    setAgentEnabled(farmer, true);
    farmer.setActive(true);
    callFarmer(&FarmerOrders::OnEnterChasing);
    setActive(arrow, "arrow", true);
    PathLineOnMap(false);
    EnableSafeZone();
}

void GameManager::EnableDogs() {
    setDogsChasing(kDogChaseSpeed);
}

void GameManager::EnableDogsWithSlowSpeed() {
    setDogsChasing(kDogSlowChaseSpeed);
}

void GameManager::setDogsChasing(float speed) {
    callDog(0, &GuardDogOrders::EnterChasingStage);
    callDog(1, &GuardDogOrders::EnterChasingStage);
    // Set after the chase starts, which sets its own speed first.
    setAgentSpeed(at(Dogs, 0, "Dogs"), speed);
    setAgentSpeed(at(Dogs, 1, "Dogs"), speed);
}

void GameManager::CamTriger(engine::Vec3 pos) {
    call(Famer, "Famer", &FarmerOrders::CamTrigger, pos);
}

void GameManager::WarningPanel() {
    setActive(warningPanel, "warningPanel", true);
    if (currentMission != 2) return;
    // Mission 2: the farmer stands still at his first patrol point, in sight.
    engine::SceneObject& farmer = require(Famer, "Famer");
    setAgentEnabled(farmer, false);
    callFarmer(&FarmerOrders::SetPetrolingPoint);
    setAgentEnabled(farmer, false);
    farmer.setActive(true);
    setActive(horseCutScence, "horseCutScence", false);
}

void GameManager::InvokeSafeZoneMapNavigation() {
    setRouteShown(true);
}

void GameManager::DieAnimator() {
    setActive(Joystick, "Joystick", false);
    setAnimatorController(require(Player, "Player"), pudgelDieAnimator);
}

void GameManager::GameOver() {
    log().info("game over");
    clock().setTimeScale(kCapturedTimeScale);
    setActive(gameOverPanel, "gameOverPanel", true);
    at(Dogs, 0, "Dogs").setActive(false);
    at(Dogs, 1, "Dogs").setActive(false);
    setActive(map, "map", false);
    playAudio(object().child(1));
    reportToAnalytics(&AnalyticsReports::FailLevelEnvent, currentMission);
    // The farm animals vanish: collect first, since deactivating changes what is active.
    std::vector<engine::ObjectRef> animals;
    scene().visit([&](engine::SceneObject& o) {
        if (!o.activeInScene()) return;
        for (const auto& c : o.components()) {
            if (c->live() && c->classInfo().name == "AnimalAIController") {
                animals.emplace_back(&o);
                return;
            }
        }
    });
    for (const auto& animal : animals) {
        if (engine::SceneObject* o = animal.get()) o->setActive(false);
    }
    callInstance(scene(), &AdService::ShowAd);
    call(ReviewManager, "ReviewManager", &iOSReviewRequest::Request);
}

void GameManager::callFarmer(void (FarmerOrders::*order)()) {
    call(Famer, "Famer", order);
}

void GameManager::callDog(std::size_t index, void (GuardDogOrders::*order)()) {
    call(at(Dogs, index, "Dogs"), order);
}

}  // namespace game
