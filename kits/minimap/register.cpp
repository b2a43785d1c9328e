/*
 * Adds the marker and the map panel to the engine's type registry, each with two names.
 */
#include "kits/minimap/register.h"

#include "engine/core/engine.h"
#include "kits/minimap/map_marker.h"
#include "kits/minimap/minimap.h"

namespace kits {

void registerMinimapKit(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<MapMarker>("MapMarker", "marker");
    types.add<Minimap>("Minimap", "minimap");
}

}  // namespace kits
