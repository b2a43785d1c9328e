#pragma once
// The six planes of a view-projection's clip volume, to skip what a view cannot see: boxes
// wholly outside one plane are culled (a box that straddles a corner may pass; that only costs a
// draw, never a missing object).
#include <array>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace engine {

class Frustum {
  public:
    // From any view-projection matrix mapping the visible volume to OpenGL's clip cube.
    explicit Frustum(const Mat4& viewProjection);
    bool mayShow(const Bounds& worldBox) const;

  private:
    std::array<Vec4, 6> planes_;  // inside where dot(plane, (p, 1)) >= 0
};

// The world-space box around `local` carried by `model`.
Bounds transformBounds(const Bounds& local, const Mat4& model);

}  // namespace engine
