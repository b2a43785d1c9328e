#pragma once
// The sun: a directional light shining along its object's forward, with a colour, an intensity
// and an optional shadow map. The first live light in scene order lights the scene.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Scene;

class Light final : public Component {
  public:
    static void reflect(ClassBuilder<Light>& b);

    Colour colour{1.0F, 0.96F, 0.88F, 1.0F};
    float intensity = 1.0F;
    bool shadows = true;

    // Unit vector the light travels along.
    Vec3 direction() const;

  private:
    // Live lights are listed in the scene's RenderWorld.
    void wentLive() override;
    void wentDormant() override;
};

Light* sceneSun(const Scene& scene);

}  // namespace engine
