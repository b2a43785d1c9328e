#pragma once
// One finger (or the mouse, as touch 0) on the screen during one frame. Screen pixels, origin at
// the top-left corner, y growing downwards.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// "began", "moved", "stationary", "ended", "cancelled".
std::string_view touchPhaseName(TouchPhase phase);
std::optional<TouchPhase> parseTouchPhase(std::string_view name);

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0F};
    // Movement since the previous frame.
    Vec2 delta{0.0F};
    Vec2 startPosition{0.0F};

    // Ended and cancelled touches are reported for one frame, then gone.
    bool finished() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

}  // namespace engine
