#pragma once
// A route drawn as a flat ribbon laid on the ground through a list of world points (the path's
// corners), slightly lifted so it does not fight with the ground.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class LineRenderer final : public Component {
  public:
    static void reflect(ClassBuilder<LineRenderer>& b);

    const std::vector<Vec3>& points() const { return points_; }
    void setPoints(std::vector<Vec3> points) { points_ = std::move(points); }
    size_t pointCount() const { return points_.size(); }

    float width = 0.3F;
    Colour colour{0.2F, 0.75F, 1.0F, 1.0F};
    float lift = 0.05F;

    // Two triangles per segment, in world space; empty with fewer than two points.
    std::vector<Vec3> ribbon() const;

  private:
    // Live ribbons are listed in the scene's RenderWorld.
    void wentLive() override;
    void wentDormant() override;

    std::vector<Vec3> points_;
};

}  // namespace engine
