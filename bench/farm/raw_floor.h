#pragma once
// What the farm's frame would cost on the raw libraries alone: a hand-written loop over Bullet
// and DetourCrowd holding copies of the farm's own collision objects (same shapes, flags, groups
// and poses), of its Detour mesh and of its crowd's agents (same parameters, positions and
// targets). It replays what the farm's frames asked of the libraries (see farm_recorder.h):
// each floor frame applies one farm frame's agent changes, moves the crowd, moves the objects
// the farm's code moved, steps the world once, walks the contact manifolds for pairs that start
// and stop, and once a second asks for a path, as the route line does.
#include <memory>
#include <utility>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include "bench/farm/farm_recorder.h"
#include "engine/core/engine.h"

namespace farmbench {

class RawFloor {
  public:
    // Copies what the farm's physics world and crowd hold right now.
    explicit RawFloor(engine::Engine& farm);
    ~RawFloor();
    RawFloor(const RawFloor&) = delete;
    RawFloor& operator=(const RawFloor&) = delete;

    // One floor frame per recorded farm frame.
    void replay(const std::vector<FrameRecord>& frames);
    int agentCount() const { return crowd_->getAgentCount(); }
    int objectCount() const { return world_.getNumCollisionObjects(); }
    // Contact starts and stops seen so far (kept so the work cannot be optimised away).
    long long contactChanges() const { return contactChanges_; }

  private:
    using Pair = std::pair<const void*, const void*>;

    void copyWorld(btDiscreteDynamicsWorld& farm);
    void copyMesh(const dtNavMesh& farm);
    void copyCrowd(dtCrowd& farm);
    btCollisionShape* copyShape(const btCollisionShape& shape);
    void frame(const FrameRecord& record);
    void apply(const AgentChange& change);
    void move(const ObjectMove& m);
    void collectPairs();
    void askForPath();

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btTriangleMesh>> triangles_;
    std::vector<std::unique_ptr<btMotionState>> motions_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;  // in the farm world's order

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    std::vector<int> slots_;  // the floor crowd's slot for each farm crowd slot, or -1
    float pathFrom_[3] = {0, 0, 0};
    float pathTo_[3] = {0, 0, 0};

    std::vector<Pair> pairs_, lastPairs_, changed_;
    long long contactChanges_ = 0;
    long long frames_ = 0;
    int corners_ = 0;
};

}  // namespace farmbench
