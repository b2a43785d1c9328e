#pragma once
// A baked navigation mesh in memory: the Detour mesh, the tile cache that rebuilds tiles around
// obstacles, and the query object for snapping points and finding paths.
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include "engine/core/math.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_settings.h"

namespace engine {

class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // False (and an empty mesh) when the layers cannot be loaded.
    bool build(const NavTileLayers& layers, const NavBakeSettings& settings);

    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return filter_; }

    // Nearest point on the mesh within `halfExtents` of `p`; false when there is none.
    bool snap(const Vec3& p, const Vec3& halfExtents, Vec3& out, dtPolyRef* ref = nullptr) const;
    // Corner points from `from` to `to` over every area; empty when no complete path exists.
    std::vector<Vec3> findPath(const Vec3& from, const Vec3& to, const Vec3& halfExtents) const;

    // Oriented box obstacles (yaw about +Y); 0 when the tile cache is full.
    dtObstacleRef addBox(const Vec3& centre, const Vec3& halfExtents, float yawRadians);
    void removeObstacle(dtObstacleRef ref);
    // Rebuilds every tile an obstacle change touched, now.
    void applyObstacleChanges();

  private:
    struct MeshProcess;
    void release();

    dtNavMesh* mesh_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    NavLayerCompressor compressor_;
    dtTileCacheAlloc alloc_;
    std::unique_ptr<MeshProcess> process_;
};

inline constexpr unsigned short kNavWalkFlag = 1;

}  // namespace engine
