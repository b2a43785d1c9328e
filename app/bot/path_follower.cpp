#include "app/bot/path_follower.h"

#include <cmath>

namespace app::bot {

namespace {
float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

void PathFollower::follow(std::vector<engine::Vec3> corners) {
    corners_ = std::move(corners);
    at_ = 0;
}

void PathFollower::clear() {
    corners_.clear();
    at_ = 0;
}

engine::Vec3 PathFollower::next(const engine::Vec3& from, const engine::Vec3& goal) {
    // Past the last corner within reach, also when the walk cut a corner before it.
    for (std::size_t i = corners_.size(); i > at_; --i) {
        if (flatDistance(from, corners_[i - 1]) <= kCornerReached) {
            at_ = i;
            break;
        }
    }
    if (corners_.empty() || at_ >= corners_.size()) return goal;
    // The last corner is the mesh's nearest point; the goal may stand off the mesh (in an
    // obstacle's cut-out). As near the goal as that corner, walk straight on, as a player
    // pushes up to what he wants to hit, instead of turning back to the corner.
    const engine::Vec3& last = corners_.back();
    if (flatDistance(from, goal) <= flatDistance(last, goal) + kCornerReached) return goal;
    return corners_[at_];
}

}  // namespace app::bot
