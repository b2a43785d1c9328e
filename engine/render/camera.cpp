/*
 * Builds the view and projection matrices from the object's transform and the lens fields, and
 * uses their product to go from world to screen and back. Nothing is cached, so each call sees the
 * current pose. Going live or dormant adds the camera to or removes it from the RenderWorld, which
 * picks the one that draws.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/render/render_world.h"

namespace engine {

void Camera::reflect(ClassBuilder<Camera>& b) {
    b.field("priority", &Camera::priority);
    b.field("fov", &Camera::fov);
    b.field("near", &Camera::nearPlane);
    b.field("far", &Camera::farPlane);
}

Mat4 Camera::view() const {
    const Transform& t = object().transform();
    const Vec3 eye = t.position();
    // Left-handed like the scene: a right-handed look-at would mirror the world left to right.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projection(float aspect) const {
    const float nearZ = glm::max(nearPlane, 0.001F);
    // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives far 0.6.
    const float farZ = glm::max(farPlane, nearZ * 2.0F);
    return glm::perspectiveLH_NO(glm::radians(glm::clamp(fov, 1.0F, 179.0F)), aspect, nearZ, farZ);
}

Mat4 Camera::viewProjection(Vec2 screenSize) const {
    // A screen of zero size would otherwise divide by zero in the aspect.
    const Vec2 size = glm::max(screenSize, Vec2{1.0F});
    return projection(size.x / size.y) * view();
}

std::optional<Vec2> Camera::worldToScreen(const Vec3& world, Vec2 screenSize) const {
    const Vec4 clip = viewProjection(screenSize) * Vec4(world, 1.0F);
    // w is the depth along forward, so zero or less lies beside or behind the eye. Points outside
    // the screen's edges still get a position.
    if (clip.w <= 1e-6F) return std::nullopt;
    const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    return Vec2{(ndc.x * 0.5F + 0.5F) * screenSize.x, (0.5F - ndc.y * 0.5F) * screenSize.y};
}

Ray Camera::screenRay(Vec2 screenPoint, Vec2 screenSize) const {
    const Vec2 size = glm::max(screenSize, Vec2{1.0F});
    const Mat4 inverse = glm::inverse(viewProjection(size));
    const Vec2 ndc{screenPoint.x / size.x * 2.0F - 1.0F, 1.0F - screenPoint.y / size.y * 2.0F};
    // Depth runs from -1 at the near plane to 1 at the far plane, matching the NO projection;
    // dividing by w undoes the perspective.
    const Vec4 nearPoint = inverse * Vec4(ndc, -1.0F, 1.0F);
    const Vec4 farPoint = inverse * Vec4(ndc, 1.0F, 1.0F);
    const Vec3 from = Vec3(nearPoint) / nearPoint.w;
    const Vec3 to = Vec3(farPoint) / farPoint.w;
    return Ray{from, glm::normalize(to - from)};
}

Camera* drawingCamera(const Scene& scene) {
    const auto* world = scene.system<RenderWorld>();
    return world ? world->drawingCamera() : nullptr;
}

void Camera::wentLive() {
    if (auto* world = scene().system<RenderWorld>()) world->add(*this);
}

void Camera::wentDormant() {
    if (auto* world = scene().system<RenderWorld>()) world->remove(*this);
}

}  // namespace engine
