/*
 * Keeps yaw and pitch as the only orbit state and derives the camera's position from them anew on
 * each placement. onLateFrame feeds pad drag through the setters, so wrapping and limits apply to
 * it as well, then calls place even without a drag because the target may have moved.
 */
#include "kits/character/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "kits/touch/touch_pad.h"

namespace kits {

namespace {
constexpr float kRadians = 0.017453292519943295F;
}

void FollowCamera::reflect(engine::ClassBuilder<FollowCamera>& b) {
    b.kind("followCamera");
    b.field("target", &FollowCamera::target);
    b.field("touchPad", &FollowCamera::touchPad);
    b.field("distance", &FollowCamera::distance);
    b.field("height", &FollowCamera::height);
    b.field("lookSpeed", &FollowCamera::lookSpeed);
    b.field("invertX", &FollowCamera::invertX);
    b.field("invertY", &FollowCamera::invertY);
    b.field("minPitch", &FollowCamera::minPitch);
    b.field("maxPitch", &FollowCamera::maxPitch);
    b.field("wallMargin", &FollowCamera::wallMargin);
    b.property("yaw", &FollowCamera::yaw, &FollowCamera::setYaw);
    b.property("pitch", &FollowCamera::pitch, &FollowCamera::setPitch);
    b.readOnly("currentDistance", &FollowCamera::currentDistance);
    b.op("setYaw", &FollowCamera::setYaw);
    b.op("setPitch", &FollowCamera::setPitch);
}

void FollowCamera::setYaw(float degrees) {
    // The sign survives: 725 becomes 5 and -370 becomes -10, so the result lies between -360 and
    // 360.
    yaw_ = std::fmod(degrees, 360.0F);
}

void FollowCamera::setPitch(float degrees) {
    // Ordering the limits first keeps std::clamp valid even if minPitch is set above maxPitch.
    pitch_ = std::clamp(degrees, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
}

void FollowCamera::onStart() {
    place();
}

void FollowCamera::onLateFrame() {
    if (engine::SceneObject* padObject = touchPad.get()) {
        if (const auto* pad = padObject->find<TouchPad>()) {
            const engine::Vec2 drag = pad->dragDelta();
            if (drag != engine::Vec2{0.0F}) {
                // At the default speed a drag of 100 pixels turns the camera by 15 degrees.
                setYaw(yaw_ + drag.x * lookSpeed * (invertX ? -1.0F : 1.0F));
                setPitch(pitch_ + drag.y * lookSpeed * (invertY ? -1.0F : 1.0F));
            }
        }
    }
    place();
}

void FollowCamera::place() {
    engine::SceneObject* t = target.get();
    // Without a target the camera and currentDistance_ stay as they were.
    if (!t) return;
    const engine::Vec3 pivot = t->transform().position() + engine::kUp * height;
    const float y = yaw_ * kRadians;
    const float p = pitch_ * kRadians;
    // A unit vector from camera to pivot. Yaw 0 and pitch 30 give about (0, -0.5, 0.87), placing
    // the camera 2.5 above and 4.33 behind the pivot at distance 5.
    const engine::Vec3 look{std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
    // The ray runs wallMargin past the full distance, so a wall just behind the camera counts too.
    // With the defaults a hit at 3 gives 2.75 and one at 5.1 gives 4.85; very near hits stop at
    // 0.2, so the camera never reaches the pivot it must look at.
    float d = distance;
    if (auto* world = scene().system<engine::PhysicsWorld>()) {
        // Anything solid between the look point and the camera pulls the camera in front of it.
        if (auto hit = world->rayCast(pivot, -look, distance + wallMargin, t))
            d = std::max(0.2F, std::min(distance, hit->distance - wallMargin));
    }
    currentDistance_ = d;
    object().transform().setPosition(pivot - look * d);
    object().transform().lookAt(pivot);
}

}  // namespace kits
