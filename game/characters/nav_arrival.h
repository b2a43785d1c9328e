#pragma once
// The characters' arrival test, applied right after setting the destination in the same frame:
// no path pending, within the stopping distance, and either no path or standing exactly still.
#include "engine/nav/nav_agent.h"

namespace game {

inline bool hasArrived(const engine::NavAgent& agent) {
    const engine::Vec3 v = agent.velocity();
    return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance() &&
           (!agent.hasPath() || (v.x * v.x + v.y * v.y + v.z * v.z) == 0.0F);
}

}  // namespace game
