/*
 * Makes a coarser mesh by laying a grid over the bounds, merging the vertices in each cell into
 * their mean, and rebuilding the triangles on the merged points. Triangles that collapse, repeat
 * or turn over are left out. The result has positions and indices only, and fewer cells give a
 * coarser shape; with one cell no triangle survives.
 */
#include "engine/render/far_mesh.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace engine {

MeshData farMesh(const MeshData& mesh, int cells) {
    const Bounds box = mesh.bounds();
    // A flat mesh has no size along one axis, and this avoids dividing by zero there.
    const Vec3 size = glm::max(box.size(), Vec3{1e-6F});
    const float n = static_cast<float>(std::max(cells, 1));
    auto cellOf = [&](const Vec3& p) {
        // The clamp brings the far edge into the last cell: with 4 cells over 0 to 8, x = 3 falls
        // in cell 1, and x = 8 would give 4 but becomes 3.
        const Vec3 c = glm::clamp((p - box.min) / size * n, Vec3{0.0F}, Vec3{n - 1.0F});
        return std::array<int, 3>{static_cast<int>(c.x), static_cast<int>(c.y),
                                  static_cast<int>(c.z)};
    };
    // Each cell's corners become one, at their mean.
    std::map<std::array<int, 3>, std::uint32_t> index;
    std::vector<std::uint32_t> merged(mesh.positions.size());
    std::vector<Vec3> sums;
    std::vector<float> counts;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        auto [it, fresh] =
            index.try_emplace(cellOf(mesh.positions[i]), static_cast<std::uint32_t>(sums.size()));
        if (fresh) {
            sums.emplace_back(0.0F);
            counts.push_back(0.0F);
        }
        merged[i] = it->second;
        sums[it->second] += mesh.positions[i];
        counts[it->second] += 1.0F;
    }
    MeshData out;
    // No count is zero, since a cell is made only when a vertex falls in it. Points that end up in
    // no triangle stay in the list.
    for (size_t i = 0; i < sums.size(); ++i) out.positions.push_back(sums[i] / counts[i]);
    // The triangles still spanning three cells, each once.
    std::set<std::array<std::uint32_t, 3>> kept;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = merged[mesh.indices[t]];
        const std::uint32_t b = merged[mesh.indices[t + 1]];
        const std::uint32_t c = merged[mesh.indices[t + 2]];
        if (a == b || b == c || a == c) continue;
        // One order per triangle whatever corner it starts from (the winding stays).
        const std::array<std::uint32_t, 3> key = a < b && a < c   ? std::array{a, b, c}
                                                 : b < a && b < c ? std::array{b, c, a}
                                                                  : std::array{c, a, b};
        if (!kept.insert(key).second) continue;
        // A triangle the merging turned over would face in: it goes too.
        const Vec3& p = mesh.positions[mesh.indices[t]];
        const Vec3 before = glm::cross(mesh.positions[mesh.indices[t + 1]] - p,
                                       mesh.positions[mesh.indices[t + 2]] - p);
        const Vec3 after =
            glm::cross(out.positions[b] - out.positions[a], out.positions[c] - out.positions[a]);
        // Zero also covers triangles whose merged corners lie on one line and have no area.
        if (glm::dot(after, before) <= 0.0F) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    return out;
}

}  // namespace engine
