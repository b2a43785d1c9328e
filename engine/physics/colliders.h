#pragma once
// The concrete collider shapes: box, sphere, capsule (along Y) and mesh.
#include "engine/physics/collider.h"

namespace engine {

// A box. Added to an object that has a mesh, it fits the mesh's bounds until a size or centre
// is set.
class BoxCollider : public Collider {
  public:
    static void reflect(ClassBuilder<BoxCollider>& b);
    Vec3 size() const { return size_; }
    void setSize(const Vec3& size);
    // A size or centre set by the scene or a script ends fitting to the mesh.
    void setCentre(const Vec3& centre) override;
    ShapeSpec shape() const override;

  protected:
    void attached() override;
    void wentLive() override;

  private:
    // Fits the box to the object's mesh; false when there is no mesh yet.
    bool fitToMesh();
    Vec3 size_{1.0F};
    bool fitPending_ = true;
};

class SphereCollider : public Collider {
  public:
    static void reflect(ClassBuilder<SphereCollider>& b);
    float radius() const { return radius_; }
    void setRadius(float radius);
    ShapeSpec shape() const override;

  private:
    float radius_ = 0.5F;
};

// A capsule along the object's Y axis; height is the total length, caps included.
class CapsuleCollider : public Collider {
  public:
    static void reflect(ClassBuilder<CapsuleCollider>& b);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    ShapeSpec shape() const override;

  private:
    float radius_ = 0.5F;
    float height_ = 2.0F;
};

// The object's own mesh (from its MeshProvider): a triangle mesh on static and kinematic
// objects, a convex hull on dynamic bodies or when `convex` is set. No mesh, no volume.
class MeshCollider : public Collider {
  public:
    static void reflect(ClassBuilder<MeshCollider>& b);
    bool convex() const { return convex_; }
    void setConvex(bool convex);
    ShapeSpec shape() const override;

  private:
    bool convex_ = false;
};

}  // namespace engine
