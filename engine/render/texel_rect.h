#pragma once
// Blocks of texels of a square map drawn through a view-projection (the shadow map): where a
// world box lands in it, so the map can be patched only where something was drawn.
#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace engine {

// [x0, x1) by [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The texels of a `size` x `size` map that a world box may cover under `viewProjection`, with a
// texel to spare on each side; empty when the box misses the map.
TexelRect texelsUnder(const Bounds& world, const Mat4& viewProjection, int size);

}  // namespace engine
