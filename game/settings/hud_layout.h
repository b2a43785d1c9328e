#pragma once
// The two ways the settings re-shape the on-screen controls, on a rectangle's authored values:
// growing or shrinking it about its own centre, and mirroring it left to right across its
// parent (the stick and the buttons change sides for a left-handed player).
#include "engine/core/math.h"

namespace game {

struct RectValues {
    engine::Vec3 anchorMin{0.0F};
    engine::Vec3 anchorMax{1.0F};
    engine::Vec3 offsetMin{0.0F};
    engine::Vec3 offsetMax{0.0F};
};

// The offsets (reference pixels) grow by `factor` about the rectangle's centre; anchors stay.
RectValues scaledAboutCentre(const RectValues& r, float factor);
// x mirrored across the parent's middle: anchors a -> 1 - a, offsets o -> -o, min and max swap.
RectValues mirroredLeftRight(const RectValues& r);

}  // namespace game
