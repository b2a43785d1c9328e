/*
 * Settings such as mass or kinematic are stored here and mark the object dirty, so the world
 * rebuilds its Bullet body later. Velocities, forces, impulses and torques gather in requests_
 * instead, until takeRequests hands them over and clears them. Both routes need world_, which is
 * set at first activation and cleared on detach; without it a call changes only the stored state.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

void RigidBody::reflect(ClassBuilder<RigidBody>& b) {
    b.property("mass", &RigidBody::mass, &RigidBody::setMass);
    b.property("kinematic", &RigidBody::kinematic, &RigidBody::setKinematic);
    b.property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity);
    b.property("freezeRotation", &RigidBody::freezeRotation, &RigidBody::setFreezeRotation);
    b.readOnly("velocity", &RigidBody::velocity);
    b.op("setVelocity", &RigidBody::setVelocity);
    b.op("applyForce", &RigidBody::applyForce);
    b.op("applyImpulse", &RigidBody::applyImpulse);
    b.op("applyTorque", &RigidBody::applyTorque);
}

void RigidBody::setMass(float mass) {
    // An equal value stops here, as changed() would cost a rebuild for nothing.
    if (mass == mass_) return;
    mass_ = mass;
    changed();
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    changed();
}

void RigidBody::setUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    changed();
}

void RigidBody::setFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    changed();
}

Vec3 RigidBody::velocity() const {
    // A pending force or impulse is not added in; only a set velocity shows before the step.
    if (requests_.velocity) return *requests_.velocity;
    return world_ ? world_->bodyVelocity(*this) : Vec3(0.0F);
}

void RigidBody::setVelocity(const Vec3& velocity) {
    // The last call before a step wins, while forces, impulses and torques sum up.
    requests_.velocity = velocity;
    requested();
}

Vec3 RigidBody::angularVelocity() const {
    if (requests_.angularVelocity) return *requests_.angularVelocity;
    return world_ ? world_->bodyAngularVelocity(*this) : Vec3(0.0F);
}

void RigidBody::setAngularVelocity(const Vec3& velocity) {
    requests_.angularVelocity = velocity;
    requested();
}

void RigidBody::applyForce(const Vec3& force) {
    requests_.force += force;
    requested();
}

void RigidBody::applyImpulse(const Vec3& impulse) {
    requests_.impulse += impulse;
    requested();
}

void RigidBody::applyTorque(const Vec3& torque) {
    requests_.torque += torque;
    requested();
}

RigidBody::Requests RigidBody::takeRequests() {
    Requests r = requests_;
    // Without this reset the same forces would act again on a later step, and `any` would stay set
    // and keep requested() from telling the world.
    requests_ = Requests{};
    return r;
}

void RigidBody::requested() {
    if (requests_.any) return;
    requests_.any = true;
    if (world_) world_->bodyRequested(*this);
}

void RigidBody::changed() {
    if (world_) world_->markDirty(object());
}

void RigidBody::firstActivated() {
    world_ = scene().system<PhysicsWorld>();
    if (world_) world_->addBody(*this);
}

void RigidBody::wentLive() {
    changed();
}

void RigidBody::wentDormant() {
    // Its colliders stay and turn static; what they touch is unchanged, so no events follow.
    requests_ = Requests{};
    changed();
}

void RigidBody::detached() {
    if (!world_) return;
    // Must come before world_ is cleared; later setters then leave the world alone.
    world_->removeBody(*this);
    world_ = nullptr;
}

}  // namespace engine
