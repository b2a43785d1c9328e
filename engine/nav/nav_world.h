#pragma once
// The scene's navigation: it bakes the mesh from the scene's marked geometry (or reads it from
// the on-disk cache), owns the Detour mesh, tile cache and crowd, answers path queries, and moves
// the agents once per frame on scaled game time. Components are thin adapters over it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <DetourCrowd.h>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_settings.h"

namespace engine {

class Scene;
class NavAgent;
class NavObstacle;

class NavWorld final : public SceneSystem {
  public:
    explicit NavWorld(Scene& scene);
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Read at the next bake.
    const NavBakeSettings& bakeSettings() const { return settings_; }
    void setBakeSettings(const NavBakeSettings& settings) { settings_ = settings; }

    // Builds the mesh from every enabled NavGeometry on an active object, or reads it from the
    // cache when nothing it depends on has changed; then places every obstacle and agent on it.
    void bake();
    bool hasMesh() const { return mesh_ != nullptr; }
    // Bakes that ran Recast (cache reads do not count).
    int bakeCount() const { return bakeCount_; }
    bool lastBakeFromCache() const { return lastFromCache_; }
    std::filesystem::path cacheDir() const;

    // Corner points of the shortest path from `from` to `to` (both snapped to the mesh); fewer
    // than two when `to` cannot be reached.
    std::vector<Vec3> findPath(const Vec3& from, const Vec3& to) const;
    // Nearest mesh point within the snap extents; false when there is none.
    bool snap(const Vec3& p, Vec3& out, dtPolyRef* ref = nullptr) const;
    // How far a point may be from the mesh and still be snapped onto it (half box extents).
    const Vec3& snapExtents() const { return snapExtents_; }
    void setSnapExtents(const Vec3& halfExtents) {
        snapExtents_ = halfExtents;
        ++meshRevision_;
    }

    NavMesh* mesh() const { return mesh_.get(); }
    // Moves on whenever the mesh is baked, dropped or reshaped by obstacles, or the snap
    // extents change: what a point snaps to may have changed.
    std::uint64_t meshRevision() const { return meshRevision_; }
    dtCrowd* crowd() const { return crowd_.get(); }

    // Called by the components when they go live or dormant.
    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    // An agent's radius grew past what the crowd was built for.
    void agentRadiusChanged(const NavAgent& agent);
    void addObstacle(NavObstacle& obstacle);
    void removeObstacle(NavObstacle& obstacle);

    void frameStage(FrameStage stage, const FrameTime& time) override;
    void sceneLoaded() override { bake(); }
    void sceneUnloading() override;

  private:
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    void dropMesh();
    // (Re)creates the crowd for the current agents and places every agent in it.
    void rebuildCrowd();
    void placeObstacle(NavObstacle& obstacle);

    Scene& scene_;
    NavBakeSettings settings_;
    Vec3 snapExtents_{2.0F, 4.0F, 2.0F};
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int crowdCapacity_ = 0;
    float crowdRadius_ = 0.0F;
    std::vector<NavAgent*> agents_;
    std::vector<NavObstacle*> obstacles_;
    int bakeCount_ = 0;
    bool lastFromCache_ = false;
    std::uint64_t meshRevision_ = 0;
};

}  // namespace engine
