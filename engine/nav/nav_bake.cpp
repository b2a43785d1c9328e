/*
 * Bakes triangles into the layers a Detour tile cache is built from, one square tile at a time.
 * navTileGrid works out how many tiles cover the input, and bakeNavLayers sends one TileBaker over
 * them row by row. The baker sorts out slopes and footprints once, then takes each tile through
 * Recast: voxels, filters, erosion by the agent's radius, and a split into layers. It stops at
 * layers and builds no polygons. Grid and baker must use the same bounds and settings, or the
 * tiles would not line up.
 */
#include "engine/nav/nav_bake.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <Recast.h>

namespace engine {

// Stores the bytes unchanged, so the size written equals the size given. Data made here has to be
// read back with the matching decompress.
dtStatus NavLayerCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                      unsigned char* compressed, const int maxCompressedSize,
                                      int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

// The reverse copy; it fails without writing when the target buffer is too small.
dtStatus NavLayerCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize,
                                        int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Rounded up so the clearance is never below the agent's height: 1.75 over cells of 0.5 is 3.5, so
// 4 cells.
int navWalkableHeightCells(const NavBakeSettings& s) {
    return static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
}
// Rounded down so the agent never climbs more than it may: 0.7 over cells of 0.5 gives 1.
int navWalkableClimbCells(const NavBakeSettings& s) {
    return static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
}
// Rounded up to keep the agent's full radius away from walls: 0.5 over cells of 0.2 gives 3.
int navWalkableRadiusCells(const NavBakeSettings& s) {
    return static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
}

namespace {

// Recast objects must go back through Recast's own free functions. These deleters let the early
// returns in bakeTile release whatever was built so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// A triangle's extent on the ground plane, used to pick the triangles that touch a tile.
struct TriangleBox {
    float minX, minZ, maxX, maxZ;
};

class TileBaker {
  public:
    // Does the work that is the same for all tiles. The input is held by reference and must
    // outlive the baker.
    TileBaker(const NavBuildInput& input, const NavBakeSettings& s, const Bounds& bounds)
        : input_(input) {
        cfg_.cs = s.cellSize;
        cfg_.ch = s.cellHeight;
        cfg_.walkableSlopeAngle = s.agentSlopeDegrees;
        cfg_.walkableHeight = navWalkableHeightCells(s);
        cfg_.walkableClimb = navWalkableClimbCells(s);
        cfg_.walkableRadius = navWalkableRadiusCells(s);
        cfg_.maxEdgeLen = static_cast<int>(12.0F / s.cellSize);
        cfg_.maxSimplificationError = kNavMaxSimplificationError;
        cfg_.minRegionArea = 8 * 8;
        cfg_.mergeRegionArea = 20 * 20;
        cfg_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        cfg_.tileSize = s.tileCells;
        // The margin brings in geometry from neighbouring tiles, so erosion and filtering give
        // matching results on both sides of a tile edge. A radius of 2 cells gives a border of 5,
        // and a 48-cell tile becomes a 58-cell field.
        cfg_.borderSize = cfg_.walkableRadius + 3;
        cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
        cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
        rcVcopy(cfg_.bmin, &bounds.min.x);
        rcVcopy(cfg_.bmax, &bounds.max.x);

        const int triCount = input.triangleCount();
        boxes_.resize(static_cast<size_t>(triCount));
        areas_.assign(static_cast<size_t>(triCount), RC_NULL_AREA);
        for (int t = 0; t < triCount; ++t) {
            // Starts inside out so the first vertex sets all four sides.
            TriangleBox b{1e30F, 1e30F, -1e30F, -1e30F};
            for (int k = 0; k < 3; ++k) {
                const float* v =
                    &input.vertices[static_cast<size_t>(input.triangles[t * 3 + k]) * 3];
                b.minX = std::min(b.minX, v[0]);
                b.maxX = std::max(b.maxX, v[0]);
                b.minZ = std::min(b.minZ, v[2]);
                b.maxZ = std::max(b.maxZ, v[2]);
            }
            boxes_[static_cast<size_t>(t)] = b;
        }
        // Blocking geometry stays RC_NULL_AREA: it still fills voxels, so it blocks, but its
        // surfaces are never walked on.
        for (int t = 0; t < triCount; ++t) {
            if (!input.walkable[static_cast<size_t>(t)]) continue;
            // Recast writes the area only for triangles flat enough to walk on and leaves it alone
            // otherwise, so it must start as null.
            unsigned char area = RC_NULL_AREA;
            rcMarkWalkableTriangles(&ctx_, cfg_.walkableSlopeAngle, input.vertices.data(),
                                    input.vertexCount(),
                                    &input.triangles[static_cast<size_t>(t) * 3], 1, &area);
            areas_[static_cast<size_t>(t)] = area;
        }
    }

    // Appends the layers of one tile to out. A tile with no triangles, or one where a Recast step
    // fails, adds nothing.
    void bakeTile(int tx, int tz, NavTileLayers& out) {
        rcConfig cfg = cfg_;
        const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
        // With 48 cells of 0.25 a tile is 12 wide, so tile 2 covers 24 to 36 from the origin; a
        // border of 5 cells widens that to 22.75 to 37.25. Height keeps the bounds of the whole
        // input.
        cfg.bmin[0] = cfg_.bmin[0] + static_cast<float>(tx) * tileWorld;
        cfg.bmin[2] = cfg_.bmin[2] + static_cast<float>(tz) * tileWorld;
        cfg.bmax[0] = cfg.bmin[0] + tileWorld;
        cfg.bmax[2] = cfg.bmin[2] + tileWorld;
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmin[0] -= border;
        cfg.bmin[2] -= border;
        cfg.bmax[0] += border;
        cfg.bmax[2] += border;

        tileTris_.clear();
        tileAreas_.clear();
        for (size_t t = 0; t < boxes_.size(); ++t) {
            const TriangleBox& b = boxes_[t];
            // Tested against the widened box, so a triangle near an edge is used by several tiles.
            if (b.maxX < cfg.bmin[0] || b.minX > cfg.bmax[0] || b.maxZ < cfg.bmin[2] ||
                b.minZ > cfg.bmax[2]) {
                continue;
            }
            tileTris_.insert(tileTris_.end(), &input_.triangles[t * 3],
                             &input_.triangles[t * 3 + 3]);
            tileAreas_.push_back(areas_[t]);
        }
        if (tileAreas_.empty()) return;

        std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                           cfg.cs, cfg.ch)) {
            return;
        }
        if (!rcRasterizeTriangles(&ctx_, input_.vertices.data(), input_.vertexCount(),
                                  tileTris_.data(), tileAreas_.data(),
                                  static_cast<int>(tileAreas_.size()), *solid, cfg.walkableClimb)) {
            return;
        }
        // The order matters: this filter makes low obstacles such as kerbs walkable and would undo
        // the ledge filter if it ran after it.
        rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                               *chf)) {
            return;
        }
        // Shrinks the walkable area by the agent's radius, so paths can later treat the agent as a
        // point.
        if (!rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf)) return;

        // A layer holds one height per cell, so floors above one another end up in separate
        // layers.
        std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
        if (!lset ||
            !rcBuildHeightfieldLayers(&ctx_, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) {
            return;
        }
        for (int i = 0; i < std::min(lset->nlayers, 255); ++i) {
            const rcHeightfieldLayer& layer = lset->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            // The tile cache calls its second ground axis y; here that is z.
            header.ty = tz;
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            // The header keeps sizes in single bytes, so a tile may be at most 255 cells wide.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int size = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor_, &header, layer.heights,
                                                     layer.areas, layer.cons, &data, &size))) {
                // Skips just this layer; the later ones keep their own index.
                continue;
            }
            // Detour allocated the buffer, so it is copied into the result and then freed with
            // dtFree.
            out.layers.emplace_back(data, data + size);
            dtFree(data);
        }
    }

  private:
    const NavBuildInput& input_;
    // Created with false, which turns off Recast's logging and timers.
    rcContext ctx_{false};
    rcConfig cfg_{};
    NavLayerCompressor compressor_;
    std::vector<TriangleBox> boxes_;
    std::vector<unsigned char> areas_;
    // Scratch lists refilled for each tile to reuse their memory, so one baker can bake only one
    // tile at a time.
    std::vector<int> tileTris_;
    std::vector<unsigned char> tileAreas_;
};

}  // namespace

NavTileGrid navTileGrid(const NavBuildInput& input, const NavBakeSettings& settings) {
    NavTileGrid grid;
    if (input.empty()) return grid;
    const Bounds bounds = input.bounds();
    int gw = 0;
    int gh = 0;
    rcCalcGridSize(&bounds.min.x, &bounds.max.x, settings.cellSize, &gw, &gh);
    // Rounds up so a partly filled last tile still counts: 100 cells in tiles of 48 give 147 / 48,
    // which is 3.
    grid.tilesX = (gw + settings.tileCells - 1) / settings.tileCells;
    grid.tilesZ = (gh + settings.tileCells - 1) / settings.tileCells;
    grid.origin[0] = bounds.min.x;
    grid.origin[1] = bounds.min.y;
    grid.origin[2] = bounds.min.z;
    return grid;
}

NavTileLayers bakeNavLayers(const NavBuildInput& input, const NavBakeSettings& settings) {
    NavTileLayers out;
    if (input.empty()) return out;
    // Fills only the grid part that the result inherits; the layers are added tile by tile below.
    static_cast<NavTileGrid&>(out) = navTileGrid(input, settings);
    TileBaker baker(input, settings, input.bounds());
    for (int tz = 0; tz < out.tilesZ; ++tz) {
        for (int tx = 0; tx < out.tilesX; ++tx) baker.bakeTile(tx, tz, out);
    }
    return out;
}

}  // namespace engine
