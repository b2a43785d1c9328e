/*
 * Computes new rectangles from copies, leaving the authored input untouched.
 */
#include "game/settings/hud_layout.h"

#include <utility>

namespace game {

RectValues scaledAboutCentre(const RectValues& r, float factor) {
    RectValues out = r;
    // Offsets x 100 to 300 with factor 1.5 have centre 200 and half-width 150, giving 50 to 350.
    const engine::Vec3 centre = (r.offsetMin + r.offsetMax) * 0.5F;
    const engine::Vec3 half = (r.offsetMax - r.offsetMin) * 0.5F * factor;
    out.offsetMin = engine::Vec3{centre.x - half.x, centre.y - half.y, r.offsetMin.z};
    out.offsetMax = engine::Vec3{centre.x + half.x, centre.y + half.y, r.offsetMax.z};
    return out;
}

RectValues mirroredLeftRight(const RectValues& r) {
    RectValues out = r;
    // Anchors 0 to 0.25 become 0.75 to 1; swapping keeps min below max.
    out.anchorMin.x = 1.0F - r.anchorMax.x;
    out.anchorMax.x = 1.0F - r.anchorMin.x;
    out.offsetMin.x = -r.offsetMax.x;
    out.offsetMax.x = -r.offsetMin.x;
    return out;
}

}  // namespace game
