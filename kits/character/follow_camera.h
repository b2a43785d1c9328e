#pragma once
// The third-person follow camera: orbits its target at `distance`, looking at a point `height`
// above the target's feet, turned by a yaw (about the vertical, 0 looks along +Z) and a pitch
// (positive looks down from above), both in degrees. The camera drag pad turns it; the game can
// set either angle. A ray from the look point keeps the camera in front of walls.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace kits {

class FollowCamera : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<FollowCamera>& b);

    engine::ObjectRef target;
    engine::ObjectRef touchPad;
    float distance = 5.0F;
    float height = 1.5F;
    float lookSpeed = 0.15F;  // degrees per pixel of drag
    bool invertX = false;     // a drag to the right turns the camera left
    bool invertY = false;     // a drag upwards tilts the camera up
    float minPitch = -30.0F;
    float maxPitch = 70.0F;
    float wallMargin = 0.25F;

    float yaw() const { return yaw_; }
    void setYaw(float degrees);
    float pitch() const { return pitch_; }
    // Kept within minPitch..maxPitch.
    void setPitch(float degrees);
    // How far the camera stands from the look point after the wall check.
    float currentDistance() const { return currentDistance_; }

    void onStart() override;
    void onLateFrame() override;
    // Places the camera for the current angles now.
    void place();

  private:
    float yaw_ = 0.0F;
    float pitch_ = 15.0F;
    float currentDistance_ = 0.0F;
};

}  // namespace kits
