/*
 * Compares cached layers with the grid and settings the current scene would bake with, and returns
 * the first mismatch as a phrase for a log message. The grid and layer count are checked first,
 * then each blob's header against its tile, its length and its bounds. The cell data itself is not
 * inspected.
 */
#include "engine/nav/nav_layer_check.h"

#include <cmath>
#include <cstring>

#include <DetourCommon.h>

namespace engine {

namespace {

// The bake keeps at most this many layers per tile (the tile cache's layer index is a byte).
constexpr long long kMaxLayersPerTile = 255;

// The order matters: magic and version come first because the other fields mean nothing in another
// format, and the size is computed only once width and height are known to match the settings.
std::optional<std::string> headerDamage(const dtTileCacheLayerHeader& h, std::size_t size,
                                        const NavTileGrid& grid, const NavBakeSettings& s) {
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION)
        return "a layer of another format";
    if (h.tx < 0 || h.tx >= grid.tilesX || h.ty < 0 || h.ty >= grid.tilesZ || h.tlayer < 0 ||
        h.tlayer >= kMaxLayersPerTile) {
        return "a layer outside the tile grid";
    }
    // The max fields are inclusive cell indices, so with 48 cells per tile the largest accepted
    // maxx is 47.
    if (h.width != s.tileCells || h.height != s.tileCells || h.minx > h.maxx || h.maxx >= h.width ||
        h.miny > h.maxy || h.maxy >= h.height || h.hmin > h.hmax) {
        return "a layer of the wrong size";
    }
    // For a 48 by 48 tile this is 2304 cells, so 6912 bytes must follow the aligned header.
    const std::size_t cells = static_cast<std::size_t>(h.width) * h.height;
    // Heights, areas and connections, one byte per cell each, stored as they are.
    if (size != dtAlign4(sizeof(dtTileCacheLayerHeader)) + cells * 3)
        return "a layer whose length does not match its header";
    // With 48 cells of 0.2 a tile is 9.6 wide, and the tile with tx = 2 starts 19.2 from the
    // origin.
    const float tileWorld = static_cast<float>(s.tileCells) * s.cellSize;
    const float edge[2] = {grid.origin[0] + static_cast<float>(h.tx) * tileWorld,
                           grid.origin[2] + static_cast<float>(h.ty) * tileWorld};
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(h.bmin[axis]) || !std::isfinite(h.bmax[axis]) ||
            h.bmin[axis] > h.bmax[axis]) {
            return "a layer with broken bounds";
        }
    }
    // One cell of slack absorbs float rounding. Only x and z are compared, because the height
    // range depends on the geometry and not on the grid.
    if (std::abs(h.bmin[0] - edge[0]) > s.cellSize || std::abs(h.bmin[2] - edge[1]) > s.cellSize ||
        std::abs(h.bmax[0] - h.bmin[0] - tileWorld) > s.cellSize ||
        std::abs(h.bmax[2] - h.bmin[2] - tileWorld) > s.cellSize) {
        return "a layer away from its tile";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findLayerDamage(const NavTileLayers& layers, const NavTileGrid& expected,
                                           const NavBakeSettings& settings) {
    for (int axis = 0; axis < 3; ++axis) {
        // The bake starts its grid at the input's exact minimum; NaN matches nothing.
        if (!(layers.origin[axis] == expected.origin[axis])) return "another tile grid";
    }
    if (layers.tilesX != expected.tilesX || layers.tilesZ != expected.tilesZ)
        return "another tile grid";
    // Widened before multiplying so that a large grid does not overflow int; 3 by 2 tiles allow
    // 1530 layers.
    const long long tiles = static_cast<long long>(expected.tilesX) * expected.tilesZ;
    if (static_cast<long long>(layers.layers.size()) > tiles * kMaxLayersPerTile)
        return "more layers than tiles can hold";
    for (const auto& blob : layers.layers) {
        if (blob.size() < sizeof(dtTileCacheLayerHeader)) return "a layer shorter than its header";
        dtTileCacheLayerHeader header{};
        // Copied out because a byte buffer is not a header object to read in place; the length
        // check above keeps the copy within the blob.
        std::memcpy(&header, blob.data(), sizeof header);
        if (auto damage = headerDamage(header, blob.size(), expected, settings)) return damage;
    }
    return std::nullopt;
}

}  // namespace engine
