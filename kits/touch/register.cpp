/*
 * Adds the five touch control types to the engine's type registry by name; the joystick and the
 * touch pad also get a second string, the others do not.
 */
#include "kits/touch/register.h"

#include "engine/core/engine.h"
#include "kits/touch/control_button.h"
#include "kits/touch/control_hints.h"
#include "kits/touch/joystick.h"
#include "kits/touch/touch_controls.h"
#include "kits/touch/touch_pad.h"

namespace kits {

void registerTouchKit(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<Joystick>("Joystick", "joystick");
    types.add<TouchPad>("TouchPad", "touchPad");
    types.add<ControlButton>("ControlButton");
    types.add<TouchControls>("TouchControls");
    types.add<ControlHints>("ControlHints");
}

}  // namespace kits
