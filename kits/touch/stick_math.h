#pragma once
// The arithmetic of an analog stick, shared by the on-screen joystick, the keyboard and the
// gamepad so that all three feel the same.
#include "engine/core/math.h"

namespace kits {

// A raw deflection (any length) to a stick value: clamped to the unit circle, zero inside the
// dead zone (a fraction 0..1 of full travel), and rescaled so that the value grows from 0 at the
// dead zone's edge to 1 at full travel, keeping its direction.
engine::Vec2 applyDeadZone(engine::Vec2 raw, float deadZone);

// Keeps a floating stick's centre far enough from the screen's edges that the whole stick
// (radius `radius`) stays inside the safe area (`inset` pixels in from every edge).
engine::Vec2 clampIntoSafeArea(engine::Vec2 centre, float radius, float inset,
                               engine::Vec2 screenSize);

}  // namespace kits
