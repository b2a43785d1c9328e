// Route guidance as the director drives it: the route line's target and switch on the player's
// PathFinder, the ad reward it uses up, and the minimap markers by index.
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "game/common/component_access.h"
#include "game/common/script_access.h"
#include "game/director/game_manager.h"
#include "game/director/path_finder.h"
#include "kits/minimap/map_marker.h"

namespace game {

void GameManager::CurrentPathTarget(engine::SceneObject* obj) {
    if (!obj) throw engine::SceneError("no route target object");
    // An obstacle on the target would keep the path query from reaching it.
    disableObstacleIfAny(*obj);
    scriptOn<PathFinder>(require(Player, "Player")).target = obj;
}

void GameManager::PathLineOnMap(bool a) {
    setRouteShown(a);
    if (!a) {
        engine::Component& ads = requireInstance(scene(), "adManager");
        if (engine::toBool(scriptField(ads, "isReward"))) setScriptField(ads, "isReward", false);
    }
    if (!require(Famer, "Famer").activeInScene()) log().info("farmer not active");
}

void GameManager::setRouteShown(bool shown) {
    call(Player, "Player", &PathFinder::SetTargets, shown);
}

// The marker component's enabled flag shows and hides it; removing takes its icon off the map
// for good, so a removed marker stays off even when shown again.
kits::MapMarker& GameManager::marker(std::size_t index) {
    engine::SceneObject& holder = at(MapPointers, index, "MapPointers");
    if (auto* m = holder.find<kits::MapMarker>()) return *m;
    throw engine::SceneError("no marker on " + holder.path());
}

void GameManager::showMarker(std::size_t index) {
    marker(index).setEnabled(true);
}

void GameManager::hideMarker(std::size_t index) {
    marker(index).setEnabled(false);
}

void GameManager::removeMarker(std::size_t index) {
    // An object without a marker has nothing on the map to take off.
    auto* found = at(MapPointers, index, "MapPointers").find<kits::MapMarker>();
    if (!found) return;
    kits::MapMarker& m = *found;
    // A marker still hidden that never ran has no icon to take off; it keeps the right to show
    // later, so clearing the map and then showing a new marker still gives that one its icon.
    if (!m.started() && !m.enabled()) {
        log().info("MapMarker on " + m.object().name() + ": no icon to remove");
        return;
    }
    m.Remove();
}

void GameManager::clearMap() {
    for (std::size_t i = 0; i < MapPointers.size(); ++i) {
        hideMarker(i);
        removeMarker(i);
    }
}

void GameManager::targetMarker(std::size_t index) {
    CurrentPathTarget(&at(MapPointers, index, "MapPointers"));
}

}  // namespace game
