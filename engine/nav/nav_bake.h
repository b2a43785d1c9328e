#pragma once
// The bake: voxelises the build input tile by tile (Recast) into height-field layers that the
// tile cache turns into navigation mesh tiles, and rebuilds around obstacles later.
#include <cstdint>
#include <vector>

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include "engine/nav/nav_build_input.h"
#include "engine/nav/nav_settings.h"

namespace engine {

// Where the tiles lie: the grid that covers the build input's bounds.
struct NavTileGrid {
    float origin[3] = {0.0F, 0.0F, 0.0F};  // minimum corner of the tile grid
    int tilesX = 0;
    int tilesZ = 0;
};

struct NavTileLayers : NavTileGrid {
    // One blob per (tile, layer), in the tile cache's layer format.
    std::vector<std::vector<std::uint8_t>> layers;
};

// The grid the bake lays over `input` (empty for an empty input).
NavTileGrid navTileGrid(const NavBuildInput& input, const NavBakeSettings& settings);

// Layers are stored as they are: they are small, and the cache file is read once per load.
class NavLayerCompressor final : public dtTileCacheCompressor {
  public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;
};

// Empty result when the input has no triangles.
NavTileLayers bakeNavLayers(const NavBuildInput& input, const NavBakeSettings& settings);

// Voxel-unit values shared by the bake and the tile cache.
int navWalkableHeightCells(const NavBakeSettings& s);
int navWalkableClimbCells(const NavBakeSettings& s);
int navWalkableRadiusCells(const NavBakeSettings& s);
inline constexpr float kNavMaxSimplificationError = 1.3F;

}  // namespace engine
