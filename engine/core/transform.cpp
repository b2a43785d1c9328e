/*
 * Stores a local pose and derives world-space views from it on demand. Each view has a bit in
 * stale_: a getter recomputes its view through the parent when the bit is set, then clears it.
 * Setters funnel into changed, which marks the subtree stale, tells the scene, and notes the move
 * if the transform is mirrored.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

Transform::~Transform() {
    // Removes the scene's reference to this transform before it dangles; the scene must therefore
    // outlive its objects.
    if (noted_) owner_.scene().forgetMirroredMove(*this);
}

void Transform::worldChanged() {
    // Stopping here is sound because computing a child's view also refreshes a view of every
    // ancestor. A fresh view below would mean a cleared bit here.
    if (stale_ == kEveryView) return;
    stale_ = kEveryView;
    for (const auto& child : owner_.children()) child->transform().worldChanged();
}

void Transform::changed() {
    ++version_;
    worldChanged();
    Scene& scene = owner_.scene();
    scene.poseChanged();
    // Zero means never marked, and marks from an earlier round no longer match. noted_ keeps
    // repeated changes to one entry. Children moved along with this transform are not noted, as
    // they only get worldChanged.
    if (!noted_ && mirroredIn_ != 0 && mirroredIn_ == scene.mirrorMarks()) {
        noted_ = true;
        scene.noteMirroredMove(*this);
    }
}

void Transform::markMirrored(std::uint32_t slot) {
    mirroredIn_ = owner_.scene().mirrorMarks();
    mirrorSlot_ = slot;
}

bool Transform::mirrored() const {
    return mirroredIn_ != 0 && mirroredIn_ == owner_.scene().mirrorMarks();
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

// Scales first, then rotates, then translates: with scale 2, no rotation and position (5,0,0), the
// point (1,0,0) lands at (7,0,0).
Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0F), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::worldMatrix() const {
    if (fresh(kMatrix)) return worldMatrix_;
    const SceneObject* parent = owner_.parent();
    worldMatrix_ = parent ? parent->transform().worldMatrix() * localMatrix() : localMatrix();
    keep(kMatrix);
    return worldMatrix_;
}

// Needs only the parent's matrix, so this object's own matrix is not computed.
Vec3 Transform::position() const {
    const SceneObject* parent = owner_.parent();
    return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    if (fresh(kRotation)) return worldRotation_;
    const SceneObject* parent = owner_.parent();
    worldRotation_ = parent ? parent->transform().rotation() * localRotation_ : localRotation_;
    keep(kRotation);
    return worldRotation_;
}

Vec3 Transform::worldScale() const {
    if (fresh(kScale)) return worldScale_;
    const SceneObject* parent = owner_.parent();
    worldScale_ = parent ? parent->transform().worldScale() * localScale_ : localScale_;
    keep(kScale);
    return worldScale_;
}

void Transform::setPosition(const Vec3& world) {
    const SceneObject* parent = owner_.parent();
    setLocalPosition(parent ? parent->transform().inverseTransformPoint(world) : world);
}

// Undoes the parent's turn: under a parent at 90 degrees about an axis, a world rotation of 120
// about it is stored as 30.
void Transform::setRotation(const Quat& world) {
    const SceneObject* parent = owner_.parent();
    setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * world : world);
}

void Transform::setPositionAndRotation(const Vec3& world, const Quat& rot) {
    // One change where two would say the same: the local rotation does not depend on the
    // position, so both are worked out as setPosition and setRotation would.
    const SceneObject* parent = owner_.parent();
    localPosition_ = parent ? parent->transform().inverseTransformPoint(world) : world;
    localRotation_ =
        glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * rot : rot);
    changed();
}

void Transform::lookAt(const Vec3& target, const Vec3& upHint) {
    const Vec3 dir = target - position();
    // Compares squared length, so a target within about 1e-6 units gives no usable direction and
    // the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12F) return;
    setRotation(lookRotation(dir, upHint));
}

// Multiplying on the left makes the axis a world axis. The object turns in place; the axis must
// not be zero.
void Transform::rotateAround(const Vec3& axis, float degrees) {
    setRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(worldMatrix() * Vec4(local, 1.0F));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    if (!fresh(kInverse)) {
        inverseMatrix_ = glm::inverse(worldMatrix());
        keep(kInverse);
    }
    return Vec3(inverseMatrix_ * Vec4(world, 1.0F));
}

}  // namespace engine
