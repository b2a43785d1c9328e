#pragma once
// When a character's nav agent counts as arrived: no path pending, the remaining distance
// within the stopping distance, and either no path at all or a velocity of exactly zero. The
// characters apply it right after setting their destination in the same frame.
#include "engine/nav/nav_agent.h"

namespace game {

inline bool navArrived(const engine::NavAgent& agent) {
    const engine::Vec3 v = agent.velocity();
    return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance() &&
           (!agent.hasPath() || v.x * v.x + v.y * v.y + v.z * v.z == 0.0F);
}

}  // namespace game
