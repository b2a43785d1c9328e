/*
 * Owns a scene's navigation mesh and crowd and keeps agents and obstacles placed on them. bake()
 * collects the geometry, takes layers from the cache or bakes them, builds the mesh, places the
 * obstacles and then creates the crowd. Agents and obstacles may register before a mesh exists;
 * they stay in the lists and are placed when one does. Each frame moved obstacles are updated
 * first, then the crowd is stepped between the agents' two hooks.
 */
#include "engine/nav/nav_world.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_layer_check.h"
#include "engine/nav/nav_obstacle.h"

namespace engine {

namespace {
constexpr int kMinCrowdCapacity = 64;
}

NavWorld::NavWorld(Scene& scene) : SceneSystem(stageSet(FrameStage::Navigation)), scene_(scene) {}

NavWorld::~NavWorld() {
    // The agents leave while crowd_ and mesh_ still exist, since members are destroyed only after
    // this body.
    for (NavAgent* a : agents_) a->leave();
}

std::filesystem::path NavWorld::cacheDir() const {
    const auto& dataDir = scene_.engine().options().dataDir;
    if (!dataDir.empty()) return dataDir / "navcache";
    std::error_code ec;
    // The error-code overload does not throw; if there is no temporary directory, the working
    // directory is used.
    auto temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = ".";
    return temp / "barnbreak-navcache";
}

// The crowd was set up with a raw pointer to the mesh, so agents leave first, then the crowd goes,
// then the mesh. Both lists stay filled, and zeroed obstacle references let the next bake() place
// the same boxes again.
void NavWorld::dropMesh() {
    ++meshRevision_;
    for (NavAgent* a : agents_) a->leave();
    crowd_.reset();
    crowdCapacity_ = 0;
    for (NavObstacle* o : obstacles_) o->ref_ = 0;
    mesh_.reset();
}

void NavWorld::sceneUnloading() {
    dropMesh();
}

void NavWorld::bake() {
    dropMesh();
    const NavBuildInput input = collectNavGeometry(scene_);
    lastFromCache_ = false;
    if (input.empty()) return;

    const std::uint64_t hash = navInputHash(input, settings_);
    const NavCache cache(cacheDir());
    std::optional<NavTileLayers> layers = cache.read(hash);
    if (layers) {
        // The checksum proves only that the file holds what was written; this compares the content
        // with the scene's own grid.
        if (auto damage = findLayerDamage(*layers, navTileGrid(input, settings_), settings_)) {
            scene_.engine().log().warning("navigation mesh cache " + cache.fileFor(hash).string() +
                                          " holds " + *damage + "; baking the mesh again");
            layers.reset();
        }
    }
    // Set after the check, so a file that was read but refused does not count as a cache hit.
    lastFromCache_ = layers.has_value();
    if (!layers) {
        layers = bakeNavLayers(input, settings_);
        ++bakeCount_;
        if (!cache.write(hash, *layers)) {
            scene_.engine().log().warning("navigation mesh cache could not be written to " +
                                          cache.fileFor(hash).string());
        }
    }
    // Built aside and moved into mesh_ only on success; otherwise mesh_ stays null, which the
    // other methods test for.
    auto mesh = std::make_unique<NavMesh>();
    if (!mesh->build(*layers, settings_)) {
        scene_.engine().log().warning("navigation mesh is empty: no walkable surface was found");
        return;
    }
    mesh_ = std::move(mesh);
    ++meshRevision_;
    // Boxes are cut into the mesh before the crowd exists, so agents join a mesh that already has
    // its obstacles.
    for (NavObstacle* o : obstacles_) placeObstacle(*o);
    mesh_->applyObstacleChanges();
    rebuildCrowd();
}

std::vector<Vec3> NavWorld::findPath(const Vec3& from, const Vec3& to) const {
    if (!mesh_) return {};
    return mesh_->findPath(from, to, snapExtents_);
}

bool NavWorld::snap(const Vec3& p, Vec3& out, dtPolyRef* ref) const {
    return mesh_ && mesh_->snap(p, snapExtents_, out, ref);
}

// Agents ---------------------------------------------------------------------------------------

void NavWorld::rebuildCrowd() {
    for (NavAgent* a : agents_) a->leave();
    crowd_.reset();
    crowdCapacity_ = 0;
    if (!mesh_) return;
    // Doubling leaves room to grow without a rebuild per agent: 100 agents give a capacity of 128.
    int capacity = kMinCrowdCapacity;
    while (capacity < static_cast<int>(agents_.size())) capacity *= 2;
    // The crowd is created for a largest radius, so it must cover the widest agent as well as the
    // baked one.
    float radius = settings_.agentRadius;
    for (const NavAgent* a : agents_) radius = std::max(radius, a->radius());
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity, radius, mesh_->detourMesh())) {
        crowd_.reset();
        scene_.engine().log().error("navigation crowd could not be created");
        return;
    }
    *crowd_->getEditableFilter(0) = mesh_->filter();
    // Kept for addAgent() and agentRadiusChanged(), which compare against them to decide on a
    // rebuild.
    crowdCapacity_ = capacity;
    crowdRadius_ = radius;
    // A new crowd knows no agent: every one is placed again (lesson of every rebuilt mesh).
    for (NavAgent* a : agents_) a->join(*this);
}

void NavWorld::addAgent(NavAgent& agent) {
    agent.world_ = this;
    if (!agent.registered_) {
        agents_.push_back(&agent);
        agent.registered_ = true;
    }
    if (!mesh_) return;
    // The agent is already in the list, so a rebuild joins it with the others and join() is called
    // only in the other branch. With a capacity of 64, the 65th agent causes one.
    if (!crowd_ || static_cast<int>(agents_.size()) > crowdCapacity_ ||
        agent.radius() > crowdRadius_) {
        rebuildCrowd();
    } else {
        agent.join(*this);
    }
}

void NavWorld::removeAgent(NavAgent& agent) {
    agent.leave();
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
    agent.registered_ = false;
}

void NavWorld::agentRadiusChanged(const NavAgent& agent) {
    // Only growth past the crowd's limit needs a new crowd; a smaller radius still fits.
    if (crowd_ && agent.radius() > crowdRadius_) rebuildCrowd();
}

// Obstacles ------------------------------------------------------------------------------------

void NavWorld::placeObstacle(NavObstacle& o) {
    ++meshRevision_;
    const Transform& t = o.object().transform();
    const Vec3 centre = t.transformPoint(o.centre_);
    // abs() because a mirrored object has a negative scale: size 2 at scale -3 gives a half extent
    // of 3.
    const Vec3 half = glm::abs(o.size_ * t.worldScale()) * 0.5F;
    const Vec3 f = t.rotation() * kForward;
    // Only the turn about +Y is kept, as the box cannot tilt: a forward of +Z gives 0 and +X gives
    // a quarter turn.
    o.ref_ = mesh_->addBox(centre, half, std::atan2(f.x, f.z));
    // frameStage() compares this with the transform's current version to notice a move.
    o.placedVersion_ = t.version();
    if (o.ref_ == 0) {
        scene_.engine().log().warning("nav obstacle on \"" + o.object().path() +
                                      "\" could not be added: too many obstacles");
    }
}

void NavWorld::addObstacle(NavObstacle& obstacle) {
    if (!obstacle.registered_) {
        obstacles_.push_back(&obstacle);
        obstacle.registered_ = true;
    }
    // Without a mesh the obstacle is only listed, and bake() places it later. A reference that is
    // already set means the box is in place.
    if (!mesh_ || obstacle.ref_) return;
    placeObstacle(obstacle);
    mesh_->applyObstacleChanges();
}

void NavWorld::removeObstacle(NavObstacle& obstacle) {
    if (mesh_ && obstacle.ref_) {
        mesh_->removeObstacle(obstacle.ref_);
        mesh_->applyObstacleChanges();
        ++meshRevision_;
    }
    obstacle.ref_ = 0;
    obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), &obstacle),
                     obstacles_.end());
    obstacle.registered_ = false;
}

// Frame ----------------------------------------------------------------------------------------

void NavWorld::frameStage(FrameStage stage, const FrameTime& time) {
    if (stage != FrameStage::Navigation || !mesh_) return;
    bool reshaped = false;
    for (NavObstacle* o : obstacles_) {
        // A box that has no reference is skipped, so one that could not be added is not tried
        // again on each move.
        if (o->ref_ && o->object().transform().version() != o->placedVersion_) {
            // Goes to the mesh directly, because removeObstacle() of this class would erase from
            // the list being looped over.
            mesh_->removeObstacle(o->ref_);
            placeObstacle(*o);
            reshaped = true;
        }
    }
    // Done before the agents step, so they plan and move on the changed mesh.
    if (reshaped) mesh_->applyObstacleChanges();
    if (!crowd_) return;
    for (NavAgent* a : agents_) a->beforeStep();
    // At time scale 0 nothing moves, and plans wait too.
    if (time.dt <= 0.0F) return;
    crowd_->update(time.dt, nullptr);
    for (NavAgent* a : agents_) a->afterStep(time.dt);
}

}  // namespace engine
