/*
 * Switches the canvas component on or off each frame from the gamepad state, leaving the object
 * itself active; without an input service the canvas shows.
 */
#include "kits/touch/touch_controls.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace kits {

void TouchControls::reflect(engine::ClassBuilder<TouchControls>& b) {
    b.readOnly("shown", &TouchControls::shown);
    b.field("hideForGamepad", &TouchControls::hideForGamepad);
}

void TouchControls::onFrame() {
    const engine::Input* in = engine().findService<engine::Input>();
    shown_ = !(hideForGamepad && in && in->gamepadInUse());
    object().get<engine::Canvas>().setEnabled(shown_);
}

}  // namespace kits
