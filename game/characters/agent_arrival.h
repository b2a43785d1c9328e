#pragma once
// When a character's nav agent counts as arrived: no path pending, within its stopping
// distance, and either without a path or standing exactly still. Characters apply it right after
// setting their destination in the same frame.
#include "engine/core/math.h"
#include "engine/nav/nav_agent.h"

namespace game {

inline bool agentArrived(const engine::NavAgent& agent) {
    const engine::Vec3 v = agent.velocity();
    return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance() &&
           (!agent.hasPath() || glm::dot(v, v) == 0.0F);
}

}  // namespace game
