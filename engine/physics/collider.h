#pragma once
// The collider base: a solid or trigger volume on a scene object. Colliders are thin adapters:
// the scene's PhysicsWorld builds and owns the Bullet shapes and objects from what a collider
// describes. A collider on an object without a live rigid body is static (it still follows its
// object when a script moves it).
//
// A collider joins the world when its object is first active in the scene (objects built and
// never added, such as a checked template, never join) and leaves it when it is removed or its
// object destroyed, whether or not it ever joined.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/mesh_data.h"
#include "engine/core/type_registry.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// What the world builds a Bullet shape from, in the object's local, unscaled units.
struct ShapeSpec {
    ShapeKind kind = ShapeKind::Box;
    Vec3 centre{0.0F};
    Vec3 size{1.0F};  // box: full edge lengths
    float radius = 0.5F;
    float height = 2.0F;  // capsule: total height along Y, caps included
    const MeshData* mesh = nullptr;
    bool convex = false;  // mesh: a convex hull even on static objects
};

class Collider : public Component {
  public:
    static void reflect(ClassBuilder<Collider>& b);

    bool trigger() const { return trigger_; }
    void setTrigger(bool trigger);
    Vec3 centre() const { return centre_; }
    virtual void setCentre(const Vec3& centre);

    // Axis-aligned world bounds of the volume as its object stands now.
    Bounds bounds() const;
    // The point of bounds() nearest to `point` (the point itself when inside).
    Vec3 closestPoint(const Vec3& point) const { return bounds().closestPoint(point); }

    // The live rigid body on the same object, if any.
    RigidBody* attachedBody() const;
    // Stable id in creation order; contact events are ordered by it.
    std::uint64_t id() const { return id_; }

    virtual ShapeSpec shape() const = 0;

  protected:
    void attached() override;
    void firstActivated() override;
    void wentLive() override;
    void wentDormant() override;
    void detached() override;
    // The shape's description changed: the world rebuilds it before its next use.
    void shapeChanged();
    PhysicsWorld* world() const { return world_; }

  private:
    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
    bool trigger_ = false;
    Vec3 centre_{0.0F};
};

}  // namespace engine
