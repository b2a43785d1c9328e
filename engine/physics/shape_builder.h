#pragma once
// Bullet shapes from collider descriptions, at the object's scale.
#include <memory>

#include "engine/physics/collider.h"

class btCollisionShape;
class btTriangleMesh;

namespace engine::physics {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // null when nothing can be built (mesh without data)
    std::unique_ptr<btTriangleMesh> triangles;  // the data a triangle-mesh shape points into
};

// `dynamic`: the shape goes on a dynamic body, where a mesh must be a convex hull.
BuiltShape buildShape(const ShapeSpec& spec, const Vec3& scale, bool dynamic);

// Half extents of the shape's local box at `scale`, and that box's centre in unscaled object space.
struct LocalBox {
    Vec3 centre{0.0F};
    Vec3 half{0.0F};
};
LocalBox localBox(const ShapeSpec& spec, const Vec3& scale);

}  // namespace engine::physics
