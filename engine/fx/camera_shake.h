#pragma once
// The camera shake component (kind "shake"), beside a camera: a knock sets the eye trembling by
// up to `strength` metres, dying away over `seconds`. Knocks that overlap take the stronger one.
// It moves the camera's eye offset only, never its object, so whatever places the camera keeps
// doing so undisturbed.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class CameraShake final : public Component {
  public:
    static void reflect(ClassBuilder<CameraShake>& b);

    float frequency = 22.0F;  // trembles per second

    void knock(float strength, float seconds);
    // Moves on by `dt` and sets the camera's offset (zero once the shake has died away).
    void advance(float dt);
    // How far the eye is off now, in metres.
    float amplitude() const;

  protected:
    void wentLive() override;
    void wentDormant() override;
    void detached() override;

  private:
    void setOffset(const Vec3& offset) const;

    float strength_ = 0.0F;
    float seconds_ = 0.0F;
    float left_ = 0.0F;
    float phase_ = 0.0F;
};

}  // namespace engine
