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
    Vec3 eye = t.position();
    return glm::lookAt(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projection(float aspect) const {
    float nearZ = glm::max(nearPlane, 0.001F);
    float farZ = glm::max(farPlane, nearZ * 2.0F);
    return glm::perspective(glm::radians(glm::clamp(fov, 1.0F, 179.0F)), aspect, nearZ, farZ);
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
