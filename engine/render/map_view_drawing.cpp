/*
 * Fits a square around the settled bounds and redraws the live sprites whose picture is stale for
 * that area.
 */
#include "engine/render/map_view_drawing.h"

#include <algorithm>

#include "engine/render/map_views.h"
#include "engine/render/renderer.h"

namespace engine {

void drawMapViews(Renderer& renderer, const MapViews& views) {
    constexpr int kMapSize = 1024;
    const Bounds world = renderer.settledBounds();
    const Vec3 size = world.size();
    // Half the longer ground side, so the square holds both: 80 by 50 gives 40.
    const float halfExtent = std::max(size.x, size.z) * 0.5F;
    if (halfExtent <= 0.0F) return;  // nothing has settled yet
    const Vec3 centre = world.centre();
    for (const MapViewRequest* view : views.live()) {
        if (renderer.topDownStale(view->sprite, centre, halfExtent, kMapSize)) {
            renderer.drawTopDown(view->sprite, centre, halfExtent, kMapSize,
                                 Renderer::TopDownContent::SettledOnly);
        }
        // Outside the staleness check, so it runs even when the old picture was kept.
        if (view->shown) view->shown(centre, halfExtent);
    }
}

}  // namespace engine
