/*
 * Turns baked layers into a Detour navigation mesh and answers snapping and path queries on it.
 * build() loads the layers into the tile cache, which then generates the mesh tiles; the query
 * object reads that same mesh. Obstacles go to the tile cache as requests, and the mesh follows
 * once applyObstacleChanges() has run. Before a successful build() the three Detour pointers are
 * null, and the queries and obstacle calls then do nothing or report failure.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

namespace engine {

namespace {
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
constexpr int kMaxObstacles = 256;
constexpr int kExpectedLayersPerTile = 4;

// Smallest power of two not below v: 400 gives 512, and 0 or 1 gives 1. v must not exceed 2^31, or
// the shift would never reach it.
unsigned int nextPow2(unsigned int v) {
    unsigned int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds down, so it is exact only for powers of two; build() passes it the result of nextPow2().
int log2i(unsigned int v) {
    int r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}
}  // namespace

// Every walkable polygon gets the walk flag, which the query filter passes.
struct NavMesh::MeshProcess final : dtTileCacheMeshProcess {
    // The tile cache calls this for each mesh tile it generates, rebuilds around obstacles
    // included, so the flags must be set here and not once after build(). A polygon with flag 0 is
    // never passed by the filter.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kNavWalkFlag : 0;
        }
    }
};

NavMesh::NavMesh() : process_(std::make_unique<MeshProcess>()) {
    filter_.setIncludeFlags(kNavWalkFlag);
    filter_.setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    release();
}

// The query goes first because it points into the mesh. Detour's free functions accept null, so
// this also clears up a build that stopped halfway, and nulling the pointers lets it run again.
void NavMesh::release() {
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(tileCache_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    tileCache_ = nullptr;
    mesh_ = nullptr;
}

bool NavMesh::build(const NavTileLayers& layers, const NavBakeSettings& s) {
    release();
    // The old mesh is already gone here, so a failed build leaves the object empty and not on its
    // previous mesh.
    if (layers.layers.empty()) return false;
    const float tileWorld = static_cast<float>(s.tileCells) * s.cellSize;
    // Counted wide: a grid of any size must not wrap the tile count around.
    const auto tileSlots = static_cast<unsigned int>(std::clamp<long long>(
        static_cast<long long>(layers.tilesX) * layers.tilesZ * kExpectedLayersPerTile, 1,
        1LL << 20));

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, layers.origin);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileCells;
    tcp.height = s.tileCells;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = kNavMaxSimplificationError;
    // At least one slot per layer, in case the tiles average more than the expected four.
    tcp.maxTiles = static_cast<int>(std::max<size_t>(tileSlots, layers.layers.size()));
    tcp.maxObstacles = kMaxObstacles;

    // 32-bit polygon references: tile bits + polygon bits leave at least 10 salt bits.
    const int tileBits = std::min(log2i(nextPow2(tileSlots)), 14);
    // A 10 by 10 grid asks for 400 slots, rounded up to 512: 9 tile bits and 13 polygon bits, so
    // 8192 polygons per tile. At the cap of 14 tile bits, 8 bits or 256 polygons per tile remain.
    const int polyBits = 22 - tileBits;
    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, layers.origin);
    nmp.tileWidth = tileWorld;
    nmp.tileHeight = tileWorld;
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << polyBits;

    tileCache_ = dtAllocTileCache();
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!tileCache_ || !mesh_ || !query_ ||
        dtStatusFailed(tileCache_->init(&tcp, &alloc_, &compressor_, process_.get())) ||
        dtStatusFailed(mesh_->init(&nmp)) || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        release();
        return false;
    }
    for (const auto& blob : layers.layers) {
        // The tile cache owns and frees what it is given, so it gets its own copy.
        auto* data =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.size()), DT_ALLOC_PERM));
        std::copy(blob.begin(), blob.end(), data);
        // With the free-data flag the cache takes the buffer over only on success; after a failure
        // it is still ours to free.
        if (dtStatusFailed(tileCache_->addTile(data, static_cast<int>(blob.size()),
                                               DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
        }
    }
    // Adding a layer only stores it. This pass creates the mesh polygons, for all layers of each
    // grid column.
    for (int tz = 0; tz < layers.tilesZ; ++tz) {
        for (int tx = 0; tx < layers.tilesX; ++tx) tileCache_->buildNavMeshTilesAt(tx, tz, mesh_);
    }
    return true;
}

bool NavMesh::snap(const Vec3& p, const Vec3& halfExtents, Vec3& out, dtPolyRef* ref) const {
    if (!query_) return false;
    dtPolyRef found = 0;
    float nearest[3];
    // Detour reports success with reference 0 when no polygon lies in the search box, so the
    // status alone is not enough.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &found, nearest)) ||
        found == 0) {
        return false;
    }
    // Written only on success; after a false return `out` and `ref` keep what they held.
    out = Vec3{nearest[0], nearest[1], nearest[2]};
    if (ref) *ref = found;
    return true;
}

std::vector<Vec3> NavMesh::findPath(const Vec3& from, const Vec3& to,
                                    const Vec3& halfExtents) const {
    std::vector<Vec3> corners;
    Vec3 start;
    Vec3 end;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    if (!snap(from, halfExtents, start, &startRef) || !snap(to, halfExtents, end, &endRef)) {
        return corners;
    }
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    // A route of more than 512 polygons is cut to fit the buffer, so it does not end in endRef and
    // gives an empty result too.
    const dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys,
                                             &polyCount, kMaxPathPolys);
    // A partial path ends somewhere else than asked: the target is unreachable.
    if (dtStatusFailed(status) || polyCount == 0 || polys[polyCount - 1] != endRef) return corners;
    float points[kMaxCorners * 3];
    int count = 0;
    // Runs between the snapped points, so the first and last corners can differ from the positions
    // the caller asked for.
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, polyCount, points, nullptr,
                                                nullptr, &count, kMaxCorners, 0))) {
        return corners;
    }
    corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        corners.emplace_back(points[static_cast<ptrdiff_t>(i) * 3],
                             points[static_cast<ptrdiff_t>(i) * 3 + 1],
                             points[static_cast<ptrdiff_t>(i) * 3 + 2]);
    return corners;
}

dtObstacleRef NavMesh::addBox(const Vec3& centre, const Vec3& halfExtents, float yawRadians) {
    if (!tileCache_) return 0;
    dtObstacleRef ref = 0;
    // Only queues the box; the mesh stays as it was until applyObstacleChanges().
    if (dtStatusFailed(tileCache_->addBoxObstacle(&centre.x, &halfExtents.x, yawRadians, &ref)))
        return 0;
    return ref;
}

void NavMesh::removeObstacle(dtObstacleRef ref) {
    // Reference 0 stands for no obstacle, so the result of a failed addBox() can be passed here.
    if (tileCache_ && ref) tileCache_->removeObstacle(ref);
}

void NavMesh::applyObstacleChanges() {
    if (!tileCache_) return;
    // update() first takes in the queued requests, then rebuilds the affected tiles, and sets
    // upToDate once nothing is pending. The guard ends the loop if that never happens.
    bool upToDate = false;
    // One tile per call; a handful of calls covers any obstacle of a sane size.
    for (int guard = 0; guard < 100000 && !upToDate; ++guard) {
        if (dtStatusFailed(tileCache_->update(0.0F, mesh_, &upToDate))) break;
    }
}

}  // namespace engine
