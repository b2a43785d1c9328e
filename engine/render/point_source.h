#pragma once
// The hook for particle effects (fire, blood): a component that hands the renderer round points
// with colours and sizes each frame implements this and, while it is live, is listed in the
// scene's RenderWorld (add() as it goes live, remove() as it goes dormant); the renderer draws
// their points after the opaque scene, blended. Nothing here knows how the points move.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct PointSprite {
    Vec3 position{0.0F};
    Colour colour{1.0F};
    float size = 0.1F;  // diameter in metres
};

class PointSource {
  public:
    virtual ~PointSource() = default;
    // Appends this frame's points (world space) to `out`.
    virtual void collectPoints(std::vector<PointSprite>& out) const = 0;
    // Additive blending suits fire; plain alpha blending suits blood and smoke.
    virtual bool additive() const { return false; }
};

}  // namespace engine
