// Route guidance as the director drives it: the route line's target and switch on the player's
// PathFinder, the ad reward it uses up, and the minimap markers by index.
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "game/common/component_access.h"
#include "game/common/script_access.h"
#include "game/director/game_manager.h"

namespace game {

void GameManager::CurrentPathTarget(engine::SceneObject* obj) {
    if (!obj) throw engine::SceneError("no route target object");
    // An obstacle on the target would keep the path query from reaching it.
    disableObstacleIfAny(*obj);
    setScriptField(require(Player, "Player"), "PathFinder", "target", engine::ObjectRef(obj));
}

void GameManager::PathLineOnMap(bool a) {
    setRouteShown(a);
    if (!a) {
        engine::Component& ads = requireInstance(scene(), "adManager");
        if (engine::toBool(readField(ads, "isReward"))) setScriptField(ads, "isReward", false);
    }
    if (!require(Famer, "Famer").activeInHierarchy()) log().info("farmer not active");
}

void GameManager::setRouteShown(bool shown) {
    engine::callScript(require(Player, "Player"), "PathFinder", "SetTargets", engine::Value(shown));
}

void GameManager::showMarker(std::size_t index) {
    game::showMarker(at(MapPointers, index, "MapPointers"));
}

void GameManager::removeMarker(std::size_t index) {
    game::removeMarker(at(MapPointers, index, "MapPointers"));
}

void GameManager::targetMarker(std::size_t index) {
    CurrentPathTarget(&at(MapPointers, index, "MapPointers"));
}

}  // namespace game
