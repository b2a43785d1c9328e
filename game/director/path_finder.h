#pragma once
// The route line on the player: while the route is switched on, or while a rewarded ad's reward
// is pending, it asks the navigation mesh for the way from the player to the target once a
// second and lays the line renderer along the path's corners. An unreachable target keeps the
// last good route on screen.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace engine {
class LineRenderer;
}

namespace game {

class PathFinder : public engine::Script {
  public:
    static constexpr float kQueryInterval = 1.0F;

    static void reflect(engine::ClassBuilder<PathFinder>& b);

    engine::ObjectRef target;
    // The last path's corner points.
    std::vector<engine::Vec3> path;
    float elapsed = 0.0F;
    // The object carrying the route's line renderer; the player's own object when unset.
    engine::ObjectRef lr;
    bool isTargetIsSet = false;

    void SetTargets(bool a);

    void onStart() override;
    void onFrame() override;

  private:
    engine::LineRenderer& line() const;
    bool rewardPending();
    void queryPath();

    bool warnedNoAds_ = false;
};

}  // namespace game
