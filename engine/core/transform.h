#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world-space views
// computed through the parent chain.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerDegrees() const { return eulerDegreesFromQuat(localRotation_); }
    void setLocalEulerDegrees(const Vec3& degrees) {
        setLocalRotation(quatFromEulerDegrees(degrees));
    }

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    void setPositionAndRotation(const Vec3& world, const Quat& rot);
    Vec3 eulerDegrees() const { return eulerDegreesFromQuat(rotation()); }
    void setEulerDegrees(const Vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }
    // Product of the scales up the chain (ignores rotation skew, as the scenes use uniform scales).
    Vec3 worldScale() const;

    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 forward() const { return rotation() * kForward; }

    // Turns the object so its forward points at `target`, its up toward `upHint`.
    void lookAt(const Vec3& target, const Vec3& upHint = kUp);
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotateAround(const Vec3& axis, float degrees);

    Mat4 localMatrix() const;
    Mat4 worldMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    // Bumped whenever code sets this transform; lets modules notice moves made by scripts.
    std::uint64_t version() const { return version_; }

    // The module that mirrors world poses elsewhere (the physics world) marks the transforms
    // its copies hang from, each under a number of its own, after Scene::startMirrorMarks.
    // While those marks hold (until the hierarchy changes or new marks start), every change to
    // a marked transform is noted in the scene's list of mirrored moves, so the module looks at
    // what moved instead of at everything it mirrors.
    void markMirrored(std::uint32_t slot);
    bool mirrored() const;
    std::uint32_t mirrorSlot() const { return mirrorSlot_; }

  private:
    // The world-space views are kept until this object or a parent moves or is moved under
    // another parent: a change marks this transform and everything under it, so a view that
    // still holds is read without looking up the chain, and one moving object does not make any
    // other work its views out again. They are computed exactly as without the cache.
    enum View : std::uint8_t {
        kMatrix = 1,
        kInverse = 2,
        kRotation = 4,
        kScale = 8,
        kEveryView = 15,
    };
    bool fresh(View view) const { return (stale_ & view) == 0; }
    void keep(View view) const { stale_ = static_cast<std::uint8_t>(stale_ & ~view); }
    // Marks the views of this transform and of everything under it as out of date. Whatever
    // is under a transform with every view out of date has every view out of date too, so the
    // walk stops there.
    void worldChanged();
    void changed();

    friend class Scene;        // clears noted_ as it hands the mirrored moves over
    friend class SceneObject;  // tells of a new parent

    SceneObject& owner_;
    Vec3 localPosition_{0.0F};
    Quat localRotation_{1.0F, 0.0F, 0.0F, 0.0F};
    Vec3 localScale_{1.0F};
    std::uint64_t version_ = 0;
    std::uint64_t mirroredIn_ = 0;  // the scene's mirror marks this was marked under
    std::uint32_t mirrorSlot_ = 0;
    bool noted_ = false;  // in the scene's list of mirrored moves

    mutable std::uint8_t stale_ = kEveryView;
    mutable Mat4 worldMatrix_{1.0F};
    mutable Mat4 inverseMatrix_{1.0F};
    mutable Quat worldRotation_{1.0F, 0.0F, 0.0F, 0.0F};
    mutable Vec3 worldScale_{1.0F};
};

}  // namespace engine
