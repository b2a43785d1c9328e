#pragma once
// Sits on the canvas that carries the on-screen controls and hides that canvas (without
// deactivating anything) while the player uses a gamepad, so the joystick, pad and buttons
// keep reading the gamepad while their pictures are gone; the first touch or key brings them
// back. Scripts still show and hide each control by activating its object. With
// `hideForGamepad` off the canvas stays (a HUD that also carries texts the player must read;
// its buttons then show the pad's buttons, see control_hints.h).
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace kits {

class TouchControls : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<TouchControls>& b);
    void onFrame() override;
    bool shown() const { return shown_; }

    bool hideForGamepad = true;

  private:
    bool shown_ = true;
};

}  // namespace kits
