#pragma once
namespace engine {
class Engine;
}

namespace kits {
// Joystick, TouchPad, ControlButton and TouchControls.
void registerTouchKit(engine::Engine& engine);
}  // namespace kits
