#pragma once
// Sits on the canvas that carries the on-screen controls and hides that canvas (without
// deactivating anything) while the player uses a gamepad, so the joystick, pad and buttons
// keep reading the gamepad while their pictures are gone; the first touch or key brings them
// back. Scripts still show and hide each control by activating its object.
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace kits {

class TouchControls : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<TouchControls>& b);
    void onFrame() override;
    bool shown() const { return shown_; }

  private:
    bool shown_ = true;
};

}  // namespace kits
