#pragma once
// An axis-aligned rectangle in screen pixels (origin top-left, y down).
#include "engine/core/math.h"

namespace engine {

struct ScreenRect {
    Vec2 min{0.0F};
    Vec2 max{0.0F};

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5F; }
    // Edges included at the top-left, excluded at the bottom-right, so neighbours never share a
    // pixel.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
    // The point at `fraction` (0..1 per axis) of the rectangle.
    Vec2 at(Vec2 fraction) const { return min + fraction * size(); }
};

}  // namespace engine
