#pragma once
// Walks a planned path corner by corner: the corner the walker heads for only moves forward, so
// a corner once reached (the path's own start among them) is never walked back to, and reaching
// a later corner passes every one before it.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace app::bot {

class PathFollower {
  public:
    // A corner this near (on the ground plane) counts as reached.
    static constexpr float kCornerReached = 0.4F;

    void follow(std::vector<engine::Vec3> corners);
    void clear();
    bool empty() const { return corners_.empty(); }
    // Where to head from `from`: the next corner not yet reached, or `goal` once the last one
    // is (the goal itself may stand off the mesh, where the path ends at its nearest point).
    engine::Vec3 next(const engine::Vec3& from, const engine::Vec3& goal);

  private:
    std::vector<engine::Vec3> corners_;
    std::size_t at_ = 0;
};

}  // namespace app::bot
