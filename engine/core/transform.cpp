#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

void Transform::changed() {
    ++version_;
    owner_.scene().poseChanged();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    changed();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    changed();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    changed();
}

Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0F), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

bool Transform::stillHolds(Kept& kept) const {
    const Scene& scene = owner_.scene();
    if (kept.poses == scene.poseVersion() && kept.structure == scene.structureVersion())
        return true;
    kept.poses = scene.poseVersion();
    kept.structure = scene.structureVersion();
    return false;
}

Mat4 Transform::worldMatrix() const {
    if (stillHolds(matrixKept_)) return worldMatrix_;
    const SceneObject* parent = owner_.parent();
    worldMatrix_ = parent ? parent->transform().worldMatrix() * localMatrix() : localMatrix();
    return worldMatrix_;
}

Vec3 Transform::position() const {
    const SceneObject* parent = owner_.parent();
    return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    if (stillHolds(rotationKept_)) return worldRotation_;
    const SceneObject* parent = owner_.parent();
    worldRotation_ = parent ? parent->transform().rotation() * localRotation_ : localRotation_;
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    if (stillHolds(scaleKept_)) return worldScale_;
    const SceneObject* parent = owner_.parent();
    worldScale_ = parent ? parent->transform().lossyScale() * localScale_ : localScale_;
    return worldScale_;
}

void Transform::setPosition(const Vec3& world) {
    const SceneObject* parent = owner_.parent();
    setLocalPosition(parent ? parent->transform().inverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
    const SceneObject* parent = owner_.parent();
    setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * world : world);
}

void Transform::setPositionAndRotation(const Vec3& world, const Quat& rot) {
    setPosition(world);
    setRotation(rot);
}

void Transform::lookAt(const Vec3& target, const Vec3& upHint) {
    const Vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12F) return;
    setRotation(lookRotation(dir, upHint));
}

void Transform::rotateAround(const Vec3& axis, float degrees) {
    setRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(worldMatrix() * Vec4(local, 1.0F));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0F));
}

}  // namespace engine
