/*
 * Gathers meshes into one world-space triangle list for the bake and reduces that list, with the
 * bake settings, to a 64-bit key. Each add() extends three arrays that must stay in step:
 * vertices, the triangles that index them, and one mark per triangle. navInputHash() reads the
 * arrays as stored, so the order of the add() calls counts too.
 */
#include "engine/nav/nav_build_input.h"

#include <cstring>
#include <limits>

#include <glm/mat3x3.hpp>

#include "engine/nav/fnv_hash.h"

namespace engine {

using Mat3 = glm::mat3;

namespace {

// Bumped when the baked data or its file layout changes, so old cache files are not read.
constexpr std::uint32_t kNavFormatVersion = 1;

}  // namespace

Bounds NavBuildInput::bounds() const {
    Bounds b;
    if (vertices.empty()) return b;
    // The box starts inside out so that the first vertex replaces both corners; lowest() is needed
    // because a float's min() is a tiny positive number.
    b.min = Vec3{std::numeric_limits<float>::max()};
    b.max = Vec3{std::numeric_limits<float>::lowest()};
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vec3 v{vertices[i], vertices[i + 1], vertices[i + 2]};
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

void NavBuildInput::add(const MeshData& mesh, const Mat4& toWorld, bool isWalkable) {
    // Taken before the vertices go in, so the mesh's own indices, which start at 0, land on its
    // vertices and not on an earlier mesh's.
    const int base = vertexCount();
    for (const Vec3& p : mesh.positions) {
        const Vec4 w = toWorld * Vec4(p, 1.0F);
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    // A mirroring transform turns the winding over; the bake reads up-facing triangles by it.
    const bool mirrored = glm::determinant(Mat3(toWorld)) < 0.0F;
    // Rounds down to whole triangles: 8 indices give 6, and the last two are ignored.
    const size_t whole = mesh.indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; i += 3) {
        const int a = base + static_cast<int>(mesh.indices[i]);
        const int b = base + static_cast<int>(mesh.indices[i + 1]);
        const int c = base + static_cast<int>(mesh.indices[i + 2]);
        triangles.insert(triangles.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
    walkable.insert(walkable.end(), whole / 3, isWalkable ? 1 : 0);
}

std::uint64_t navInputHash(const NavBuildInput& input, const NavBakeSettings& s) {
    Fnv1a h;
    h.value(kNavFormatVersion);
    h.value(s.agentRadius);
    h.value(s.agentHeight);
    h.value(s.agentClimb);
    h.value(s.agentSlopeDegrees);
    h.value(s.cellSize);
    h.value(s.cellHeight);
    h.value(s.tileCells);
    // The lengths go in ahead of the bytes so that the split between the arrays is part of the
    // key.
    h.value(input.vertices.size());
    h.bytes(input.vertices.data(), input.vertices.size() * sizeof(float));
    h.value(input.triangles.size());
    h.bytes(input.triangles.data(), input.triangles.size() * sizeof(int));
    h.bytes(input.walkable.data(), input.walkable.size());
    return h.result();
}

}  // namespace engine
