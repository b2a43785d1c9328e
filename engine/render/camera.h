#pragma once
// A perspective camera looking along its object's forward (+Z). Of all live cameras the one of
// highest priority draws (the first in scene order on a tie); a disabled camera never draws.
//
// View and projection are built for the engine's left-handed axes (+X right, +Y up, +Z
// forward): what lies to the camera's right is drawn on the right of the screen. Screen points
// are pixels with the origin at the top-left corner and y growing downwards, as touches are.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Scene;

// A ray from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin{0.0F};
    Vec3 direction{0.0F, 0.0F, 1.0F};
};

class Camera final : public Component {
  public:
    static void reflect(ClassBuilder<Camera>& b);

    int priority = 0;
    float fov = 60.0F;  // vertical, degrees
    float nearPlane = 0.3F;
    float farPlane = 1000.0F;

    Mat4 view() const;
    Mat4 projection(float aspect) const;
    // What the renderer draws with on a screen of `size` pixels.
    Mat4 viewProjection(Vec2 screenSize) const;

    // Where `world` shows on a screen of `size` pixels; empty when it is not in front of the
    // camera.
    std::optional<Vec2> worldToScreen(const Vec3& world, Vec2 screenSize) const;
    // The ray from the near plane through a screen point into the world (picking).
    Ray screenRay(Vec2 screenPoint, Vec2 screenSize) const;

  private:
    // Live cameras are listed in the scene's RenderWorld.
    void wentLive() override;
    void wentDormant() override;
};

// The camera that draws the scene, or null when no camera is live (or the scene has no
// RenderWorld).
Camera* drawingCamera(const Scene& scene);

}  // namespace engine
