/*
 * Holds each shape's own dimensions and turns them into the ShapeSpec that the physics world
 * builds from. Setters store a value and call shapeChanged, which marks the object for a rebuild
 * once the collider has a world. The box can also take its dimensions from the object's mesh,
 * tried on attachment and again on going live while fitPending_ holds.
 */
#include "engine/physics/colliders.h"

#include "engine/core/scene_object.h"

namespace engine {

// Box ------------------------------------------------------------------------------------------

void BoxCollider::reflect(ClassBuilder<BoxCollider>& b) {
    b.inherit<Collider>();
    b.property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    fitPending_ = false;
    shapeChanged();
}

void BoxCollider::setCentre(const Vec3& centre) {
    // Cleared even if the centre is unchanged: an explicit call is what ends fitting, or the next
    // wentLive would overwrite the caller's value.
    fitPending_ = false;
    Collider::setCentre(centre);
}

ShapeSpec BoxCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeKind::Box;
    s.centre = centre();
    s.size = size_;
    return s;
}

bool BoxCollider::fitToMesh() {
    const auto* provider = object().find<MeshProvider>();
    const MeshData* mesh = provider ? provider->meshData() : nullptr;
    // fitPending_ stays as it was on this path, so a box still waiting for its mesh tries again in
    // wentLive.
    if (!mesh || mesh->positions.empty()) return false;
    const Bounds b = mesh->bounds();
    size_ = b.size();
    // Bounds from (0,0,0) to (2,4,2) give size (2,4,2) and centre (1,2,1). Going through setCentre
    // clears fitPending_ and reports the change, which covers the size_ assigned just before.
    setCentre(b.centre());
    return true;
}

void BoxCollider::attached() {
    Collider::attached();
    fitToMesh();
}

void BoxCollider::wentLive() {
    // The mesh may have arrived after the box (components added in either order).
    if (fitPending_) fitToMesh();
    // Runs after the fit, so the object is marked dirty with the fitted box already in place.
    Collider::wentLive();
}

// Sphere ---------------------------------------------------------------------------------------

void SphereCollider::reflect(ClassBuilder<SphereCollider>& b) {
    b.inherit<Collider>();
    b.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

ShapeSpec SphereCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeKind::Sphere;
    s.centre = centre();
    s.radius = radius_;
    return s;
}

// Capsule --------------------------------------------------------------------------------------

void CapsuleCollider::reflect(ClassBuilder<CapsuleCollider>& b) {
    b.inherit<Collider>();
    b.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    b.property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

ShapeSpec CapsuleCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeKind::Capsule;
    s.centre = centre();
    s.radius = radius_;
    s.height = height_;
    return s;
}

// Mesh -----------------------------------------------------------------------------------------

void MeshCollider::reflect(ClassBuilder<MeshCollider>& b) {
    b.inherit<Collider>();
    b.property("convex", &MeshCollider::convex, &MeshCollider::setConvex);
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    shapeChanged();
}

ShapeSpec MeshCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeKind::Mesh;
    const auto* provider = object().find<MeshProvider>();
    // The mesh is looked up on each call and only pointed to, not copied; a null pointer means
    // there is no volume to build.
    s.mesh = provider ? provider->meshData() : nullptr;
    s.convex = convex_;
    return s;
}

}  // namespace engine
