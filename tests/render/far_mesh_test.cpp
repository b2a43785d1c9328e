// Coarser meshes for far away: corners merged per cell of a grid over the mesh, folded
// triangles gone, the rest still facing out and inside the mesh's box.
#include "engine/render/far_mesh.h"

#include <gtest/gtest.h>

using engine::MeshData;
using engine::Vec3;

namespace {

struct Case {
    const char* what;
    MeshData mesh;
    int cells;
    size_t atMost, atLeast;  // triangles kept
};

TEST(FarMesh, MergesCornersPerCellAndKeepsTheFacesOutward) {
    const Case cases[] = {
        {"a box: one corner to a cell", engine::makeBox(Vec3{1.0F, 2.0F, 0.5F}), 2, 12, 12},
        {"a sphere", engine::makeSphere(0.5F, 16, 12), 4, 120, 20},
        {"a cylinder", engine::makeCylinder(0.5F, 2.0F, 16), 4, 48, 12},
        {"one cell: nothing is left", engine::makeSphere(), 1, 0, 0},
    };
    for (const Case& c : cases) {
        const MeshData far = engine::farMesh(c.mesh, c.cells);
        const size_t kept = far.triangleCount();
        EXPECT_LE(kept, c.atMost) << c.what;
        EXPECT_GE(kept, c.atLeast) << c.what;
        const engine::Bounds box = c.mesh.bounds();
        const Vec3 centre = box.centre();
        for (size_t t = 0; t < far.indices.size(); t += 3) {
            const Vec3& a = far.positions[far.indices[t]];
            const Vec3& b = far.positions[far.indices[t + 1]];
            const Vec3& d = far.positions[far.indices[t + 2]];
            const Vec3 normal = glm::cross(b - a, d - a);
            EXPECT_GT(glm::dot(normal, (a + b + d) / 3.0F - centre), 0.0F)
                << c.what << ": triangle " << t / 3 << " faces in";
            for (const Vec3& p : {a, b, d}) EXPECT_TRUE(box.contains(p)) << c.what;
        }
    }
}

}  // namespace
