#include "engine/physics/collider.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_builder.h"

namespace engine {

void Collider::reflect(ClassBuilder<Collider>& b) {
    b.property("trigger", &Collider::trigger, &Collider::setTrigger);
    b.property("centre", &Collider::centre, &Collider::setCentre);
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    // Its pairs change kind: the old ones end now, the new ones start with the next step.
    if (world_ && live()) world_->colliderLeaving(*this, true);
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCentre(const Vec3& centre) {
    centre_ = centre;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (world_) world_->markDirty(object());
}

Bounds Collider::bounds() const {
    const Transform& t = object().transform();
    const physics::LocalBox box = physics::localBox(shape(), t.lossyScale());
    const Vec3 centre = t.transformPoint(box.centre);
    const glm::mat3 rotation = glm::mat3_cast(t.rotation());
    Vec3 half{0.0F};
    for (int axis = 0; axis < 3; ++axis) half += glm::abs(rotation[axis]) * box.half[axis];
    return Bounds{centre - half, centre + half};
}

RigidBody* Collider::attachedBody() const {
    RigidBody* body = object().find<RigidBody>();
    return body && body->live() ? body : nullptr;
}

void Collider::attached() {
    // The id is taken now, so events keep creation order; the world hears of the collider only
    // once its object is in the scene and active.
    if (auto* world = scene().system<PhysicsWorld>()) id_ = world->nextId();
}

void Collider::firstActivated() {
    world_ = scene().system<PhysicsWorld>();
    if (world_) world_->addCollider(*this);
}

void Collider::wentLive() {
    if (world_) world_->markDirty(object());
}

void Collider::wentDormant() {
    if (!world_) return;
    // Enabled, kept and on an active object, yet no longer live: the whole scene is being torn
    // down. Its pairs end without events, since the scripts that would hear them are going too.
    const bool sceneGoing = enabled() && !removed() && object().activeInHierarchy();
    world_->colliderLeaving(*this, !sceneGoing);
}

void Collider::detached() {
    if (!world_) return;
    world_->removeCollider(*this);
    world_ = nullptr;
}

}  // namespace engine
