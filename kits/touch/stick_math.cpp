/*
 * Pure arithmetic on a stick's deflection and placement, with no state kept between calls.
 */
#include "kits/touch/stick_math.h"

#include <algorithm>

namespace kits {

engine::Vec2 applyDeadZone(engine::Vec2 raw, float deadZone) {
    const float length = glm::length(raw);
    const float dz = std::clamp(deadZone, 0.0F, 0.99F);
    // Also catches a zero length, which the last line could not divide by.
    if (length <= dz || length <= 0.0F) return engine::Vec2{0.0F};
    const float clamped = std::min(length, 1.0F);
    // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5; the cap of 0.99 keeps the
    // divisor above zero.
    const float scaled = (clamped - dz) / (1.0F - dz);
    return raw / length * scaled;
}

engine::Vec2 clampIntoSafeArea(engine::Vec2 centre, float radius, float inset,
                               engine::Vec2 screenSize) {
    const float margin = radius + inset;
    const auto axis = [&](float v, float size) {
        // A screen too small for the stick puts it in the middle.
        if (size < 2.0F * margin) return size * 0.5F;
        return std::clamp(v, margin, size - margin);
    };
    return {axis(centre.x, screenSize.x), axis(centre.y, screenSize.y)};
}

}  // namespace kits
