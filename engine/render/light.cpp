#include "engine/render/light.h"

#include "engine/core/scene.h"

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
    Light* sun = nullptr;
    scene.visit([&](SceneObject& o) {
        if (sun || !o.activeInHierarchy()) return;
        for (Light* l : o.findAll<Light>()) {
            if (l->live()) {
                sun = l;
                break;
            }
        }
    });
    return sun;
}

}  // namespace engine
