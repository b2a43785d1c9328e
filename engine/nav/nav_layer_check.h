#pragma once
// Checks layers read back from the cache before the tile cache sees them: Detour trusts every
// byte of a layer, so a damaged one would crash or hang the load instead of being baked again.
#include <optional>
#include <string>

#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_settings.h"

namespace engine {

// What is wrong with `layers` as the bake of a scene whose tiles lie on `expected`, or nothing
// when they could have come from that bake.
std::optional<std::string> findLayerDamage(const NavTileLayers& layers, const NavTileGrid& expected,
                                           const NavBakeSettings& settings);

}  // namespace engine
