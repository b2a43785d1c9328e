#pragma once
// A perspective camera looking along its object's forward (+Z). Of all live cameras the one of
// highest priority draws (the first in scene order on a tie); a disabled camera never draws.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Scene;

class Camera final : public Component {
  public:
    static void reflect(ClassBuilder<Camera>& b);

    int priority = 0;
    float fov = 60.0F;  // vertical, degrees
    float nearPlane = 0.3F;
    float farPlane = 1000.0F;

    Mat4 view() const;
    Mat4 projection(float aspect) const;

  private:
    // Live cameras are listed in the scene's RenderWorld.
    void wentLive() override;
    void wentDormant() override;
};

// The camera that draws the scene, or null when no camera is live (or the scene has no
// RenderWorld).
Camera* drawingCamera(const Scene& scene);

}  // namespace engine
