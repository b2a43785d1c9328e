#pragma once
namespace engine {
class Engine;
}

namespace kits {
// MapMarker (kind "marker") and Minimap.
void registerMinimapKit(engine::Engine& engine);
}  // namespace kits
