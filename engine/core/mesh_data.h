#pragma once
// Triangle meshes as plain data: what renderers draw and what mesh colliders, fitted box
// colliders and the navigation bake read. No graphics library is involved here.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec3 min{0.0F};
    Vec3 max{0.0F};
    Vec3 centre() const { return (min + max) * 0.5F; }
    Vec3 size() const { return max - min; }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
               p.z <= max.z;
    }
    // The point of the box nearest to `p` (p itself when inside).
    Vec3 closestPoint(const Vec3& p) const { return glm::clamp(p, min, max); }
};

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    // Three per triangle, a-b-c with cross(b - a, c - a) the outward normal: in the engine's
    // left-handed axes the corners run clockwise seen from outside.
    std::vector<std::uint32_t> indices;

    Bounds bounds() const;
    size_t triangleCount() const { return indices.size() / 3; }
};

// Unit-sized primitives centred on the origin, as scene files name them: "box" (1 m cube),
// "plane" (10 x 10 m, facing +Y), "sphere" (diameter 1), "cylinder" and "capsule" (height 2,
// diameter 1, along Y), "cone" (height 1, base diameter 1).
MeshData makeBox(const Vec3& size = Vec3{1.0F});
MeshData makePlane(float size = 10.0F);
MeshData makeSphere(float radius = 0.5F, int segments = 16, int rings = 12);
MeshData makeCylinder(float radius = 0.5F, float height = 2.0F, int segments = 16);
MeshData makeCapsule(float radius = 0.5F, float height = 2.0F, int segments = 16, int rings = 6);
MeshData makeCone(float radius = 0.5F, float height = 1.0F, int segments = 16);
// By scene-file name; false when `name` is not a primitive.
bool makePrimitive(std::string_view name, MeshData& out);

// Implemented by components that hold a mesh (renderers), so other modules can read it.
class MeshProvider {
  public:
    virtual ~MeshProvider() = default;
    // Null when the component has no mesh yet.
    virtual const MeshData* meshData() const = 0;
};

}  // namespace engine
