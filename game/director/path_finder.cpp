#include "game/director/path_finder.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_world.h"
#include "engine/render/line_renderer.h"
#include "game/common/component_access.h"
#include "game/common/script_access.h"

namespace game {

void PathFinder::reflect(engine::ClassBuilder<PathFinder>& b) {
    b.field("target", &PathFinder::target);
    b.field("path", &PathFinder::path);
    b.field("elapsed", &PathFinder::elapsed);
    b.field("lr", &PathFinder::lr);
    b.field("isTargetIsSet", &PathFinder::isTargetIsSet);
    b.op("SetTargets", &PathFinder::SetTargets);
}

void PathFinder::onStart() {
    path.clear();
    elapsed = 0.0F;
}

void PathFinder::SetTargets(bool a) {
    isTargetIsSet = a;
    line().setEnabled(a);
}

void PathFinder::onFrame() {
    if (!isTargetIsSet && !rewardPending()) return;
    elapsed += clock().dt();
    if (elapsed > kQueryInterval) {
        elapsed -= kQueryInterval;
        queryPath();
    }
    // Fewer than two corners (an unreachable target): the line keeps its last good route.
    if (path.size() >= 2) line().setPoints(path);
}

void PathFinder::queryPath() {
    const engine::SceneObject& to = require(target, "target");
    const engine::NavWorld* nav = scene().system<engine::NavWorld>();
    if (!nav || !nav->hasMesh()) throw engine::SceneError("no navigation mesh in the scene");
    path = nav->findPath(object().transform().position(), to.transform().position());
}

bool PathFinder::rewardPending() {
    // The ad manager outlives scene loads but may be absent (a yard without ads): no reward then,
    // said once rather than every frame.
    const engine::Component* ads = scene().findScriptByClass("adManager");
    if (!ads) {
        if (!warnedNoAds_) log().warning("PathFinder: no adManager, no ad reward for the route");
        warnedNoAds_ = true;
        return false;
    }
    return engine::toBool(scriptField(*ads, "isReward"));
}

engine::LineRenderer& PathFinder::line() const {
    const engine::SceneObject* holder = lr.get();
    return (holder ? *holder : object()).get<engine::LineRenderer>();
}

}  // namespace game
