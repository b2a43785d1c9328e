/*
 * Projects a world box onto a square map and returns the block of texels that its eight corners
 * span, widened by one texel and clipped to the map.
 */
#include "engine/render/texel_rect.h"

#include <algorithm>
#include <cmath>

namespace engine {

TexelRect texelsUnder(const Bounds& world, const Mat4& viewProjection, int size) {
    Vec2 min{1.0F}, max{-1.0F};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 clip = viewProjection * Vec4{corner & 1 ? world.max.x : world.min.x,
                                                corner & 2 ? world.max.y : world.min.y,
                                                corner & 4 ? world.max.z : world.min.z, 1.0F};
        const Vec2 ndc = Vec2(clip) / clip.w;
        min = corner == 0 ? ndc : glm::min(min, ndc);
        max = corner == 0 ? ndc : glm::max(max, ndc);
    }
    const auto texel = [size](float ndc) { return (ndc * 0.5F + 0.5F) * static_cast<float>(size); };
    const auto clamp = [size](float t) {
        return static_cast<int>(std::clamp(t, 0.0F, static_cast<float>(size)));
    };
    // A box projecting to the single point 0 on a 1024 map lands on texel 512 and gives 511 to
    // 513. Well beyond an edge, both ends clamp to the same value and the block is empty.
    TexelRect r{clamp(std::floor(texel(min.x)) - 1.0F), clamp(std::floor(texel(min.y)) - 1.0F),
                clamp(std::ceil(texel(max.x)) + 1.0F), clamp(std::ceil(texel(max.y)) + 1.0F)};
    return r.empty() ? TexelRect{} : r;
}

}  // namespace engine
