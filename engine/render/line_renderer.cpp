/*
 * Turns a list of points into flat triangles and keeps live ribbons listed in the scene's
 * RenderWorld. The triangles are worked out anew at each call, so changed points or width show in
 * the next one.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/scene.h"
#include "engine/render/render_world.h"

namespace engine {

void LineRenderer::reflect(ClassBuilder<LineRenderer>& b) {
    b.property("points", &LineRenderer::points, &LineRenderer::setPoints);
    b.field("width", &LineRenderer::width);
    b.field("colour", &LineRenderer::colour);
}

std::vector<Vec3> LineRenderer::ribbon() const {
    std::vector<Vec3> out;
    if (points_.size() < 2) return out;
    out.reserve((points_.size() - 1) * 6);
    const float half = width * 0.5F;
    const Vec3 lifted{0.0F, lift, 0.0F};
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        Vec3 a = points_[i] + lifted;
        Vec3 b = points_[i + 1] + lifted;
        // Height is left out, so the ribbon keeps its ground width on a slope; two points straight
        // above each other give no segment.
        Vec3 along{b.x - a.x, 0.0F, b.z - a.z};
        float len = glm::length(along);
        if (len < 1e-5F) continue;
        // A quarter turn in the ground plane: for a segment along +X and a width of 0.3 this is
        // (0, 0, 0.15).
        Vec3 side = Vec3{-along.z, 0.0F, along.x} / len * half;
        // Each segment runs half a width past its ends so the corners have no gaps.
        Vec3 ext = along / len * half;
        Vec3 a0 = a - ext - side, a1 = a - ext + side, b0 = b + ext - side, b1 = b + ext + side;
        out.insert(out.end(), {a0, b0, b1, a0, b1, a1});
    }
    return out;
}

void LineRenderer::wentLive() {
    if (auto* world = scene().system<RenderWorld>()) world->add(*this);
}

void LineRenderer::wentDormant() {
    if (auto* world = scene().system<RenderWorld>()) world->remove(*this);
}

}  // namespace engine
