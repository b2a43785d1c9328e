#include "engine/render/frustum.h"

#include <algorithm>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix combined (Gribb and Hartmann): -w <= x, y, z <= w in clip space.
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool Frustum::mayShow(const Bounds& box) const {
    for (const Vec4& p : planes_) {
        // The box corner furthest along the plane's normal: outside if even that one is.
        const Vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                       p.z >= 0 ? box.max.z : box.min.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0F) return false;
    }
    return true;
}

Bounds transformBounds(const Bounds& local, const Mat4& model) {
    // The centre moves; the half size grows by the absolute rotation and scale.
    const Vec3 centre = Vec3(model * Vec4(local.centre(), 1.0F));
    const Vec3 half = local.size() * 0.5F;
    Vec3 extent{0.0F};
    for (int i = 0; i < 3; ++i) extent += glm::abs(Vec3(model[i])) * half[i];
    return {centre - extent, centre + extent};
}

}  // namespace engine
