/*
 * Turns a collider description and its object's scale into a Bullet shape, or into the local box
 * around it. Both functions treat scale alike: primitives use its absolute value, spheres and
 * capsules take the larger of the axes that widen them. buildShape does not apply spec.centre, so
 * the caller has to place the shape, whereas localBox returns the centre unscaled.
 */
#include "engine/physics/shape_builder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>

#include "engine/physics/bullet_convert.h"

namespace engine::physics {

namespace {
// Keeps a zero size or scale from making a shape without thickness.
constexpr float kMinExtent = 1e-4F;
// Hulls keep a thin margin so they do not float visibly above what they rest on.
constexpr float kHullMargin = 0.01F;

// A sphere cannot stretch, so its largest axis counts: radius 0.5 at scale (1, 2, 3) becomes 1.5.
float maxAbs(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}
}  // namespace

BuiltShape buildShape(const ShapeSpec& spec, const Vec3& scale, bool dynamic) {
    BuiltShape out;
    const Vec3 s = glm::abs(scale);
    switch (spec.kind) {
        case ShapeKind::Box: {
            const Vec3 half = glm::max(glm::abs(spec.size) * s * 0.5F, Vec3(kMinExtent));
            out.shape = std::make_unique<btBoxShape>(toBt(half));
            break;
        }
        case ShapeKind::Sphere:
            out.shape =
                std::make_unique<btSphereShape>(std::max(spec.radius * maxAbs(s), kMinExtent));
            break;
        case ShapeKind::Capsule: {
            const float r = std::max(spec.radius * std::max(s.x, s.z), kMinExtent);
            // spec.height includes both caps, while Bullet wants only the length between their
            // centres. Radius 0.5 and height 2 give 1; height 0.8 would give -0.2, so it is held
            // at 0 and a sphere remains.
            const float h = std::max(spec.height * s.y - 2.0F * r, 0.0F);
            out.shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case ShapeKind::Mesh: {
            const MeshData* mesh = spec.mesh;
            if (!mesh || mesh->triangleCount() == 0) break;
            if (dynamic || spec.convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Mesh points take the signed scale, so a negative axis mirrors them. Passing
                // false puts off the box update, which then runs once after the last point.
                for (const Vec3& p : mesh->positions) hull->addPoint(toBt(p * scale), false);
                hull->recalcLocalAabb();
                hull->setMargin(kHullMargin);
                out.shape = std::move(hull);
            } else {
                out.triangles = std::make_unique<btTriangleMesh>();
                const auto& pos = mesh->positions;
                // An incomplete triangle at the end of the indices is skipped.
                for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                    out.triangles->addTriangle(toBt(pos[mesh->indices[i]] * scale),
                                               toBt(pos[mesh->indices[i + 1]] * scale),
                                               toBt(pos[mesh->indices[i + 2]] * scale));
                }
                // The shape refers to these triangles without copying them, so they have to live
                // as long as it does.
                out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
            }
            break;
        }
    }
    return out;
}

LocalBox localBox(const ShapeSpec& spec, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    switch (spec.kind) {
        case ShapeKind::Box:
            return {spec.centre, glm::abs(spec.size) * s * 0.5F};
        case ShapeKind::Sphere:
            return {spec.centre, Vec3(spec.radius * maxAbs(s))};
        case ShapeKind::Capsule: {
            const float r = spec.radius * std::max(s.x, s.z);
            // Never below the radius, which matches the sphere a too short capsule turns into:
            // height 0.8 with radius 0.5 gives 0.5.
            const float halfHeight = std::max(spec.height * s.y * 0.5F, r);
            return {spec.centre, Vec3(r, halfHeight, r)};
        }
        case ShapeKind::Mesh: {
            if (!spec.mesh || spec.mesh->positions.empty()) return {};
            const Bounds b = spec.mesh->bounds();
            // A mesh brings its own centre from its bounds; spec.centre plays no part.
            return {b.centre(), b.size() * s * 0.5F};
        }
    }
    return {};
}

}  // namespace engine::physics
