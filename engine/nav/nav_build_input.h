#pragma once
// The triangles a bake reads, in world space, each marked walkable or blocking, and the hash
// that keys the baked mesh in the on-disk cache.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"
#include "engine/nav/nav_settings.h"

namespace engine {

struct NavBuildInput {
    std::vector<float> vertices;         // x, y, z per vertex
    std::vector<int> triangles;          // three vertex indices per triangle
    std::vector<std::uint8_t> walkable;  // per triangle: 1 walkable surface, 0 blocking only

    bool empty() const { return triangles.empty(); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    Bounds bounds() const;

    // Appends `mesh` transformed by `toWorld`.
    void add(const MeshData& mesh, const Mat4& toWorld, bool isWalkable);
};

// Changes whenever any triangle, mark or bake setting changes (or the cache format does).
std::uint64_t navInputHash(const NavBuildInput& input, const NavBakeSettings& settings);

}  // namespace engine
