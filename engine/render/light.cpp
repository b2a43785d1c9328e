/*
 * Keeps a live light listed in the scene's RenderWorld and takes it out when it goes dormant;
 * sceneSun asks that same system, so a scene without one has no sun and gives null.
 */
#include "engine/render/light.h"

#include "engine/core/scene.h"
#include "engine/render/render_world.h"

namespace engine {

void Light::reflect(ClassBuilder<Light>& b) {
    b.field("colour", &Light::colour);
    b.field("intensity", &Light::intensity);
    b.field("shadows", &Light::shadows);
}

Vec3 Light::direction() const {
    return glm::normalize(object().transform().forward());
}

Light* sceneSun(const Scene& scene) {
    const auto* world = scene.system<RenderWorld>();
    return world ? world->sun() : nullptr;
}

void Light::wentLive() {
    if (auto* world = scene().system<RenderWorld>()) world->add(*this);
}

void Light::wentDormant() {
    if (auto* world = scene().system<RenderWorld>()) world->remove(*this);
}

}  // namespace engine
