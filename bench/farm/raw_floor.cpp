#include "bench/farm/raw_floor.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"

namespace farmbench {

namespace {

constexpr float kStep = engine::PhysicsWorld::kFixedStep;
constexpr int kFramesPerPath = 60;  // the route line asks once a second
constexpr float kArrived = 0.3F;
const float kExtents[3] = {2.0F, 4.0F, 2.0F};

// Copies a triangle mesh shape's triangles as Bullet hands them out.
class TriangleCopier : public btInternalTriangleIndexCallback {
  public:
    explicit TriangleCopier(btTriangleMesh& out) : out_(out) {}
    void internalProcessTriangleIndex(btVector3* t, int /*part*/, int /*index*/) override {
        out_.addTriangle(t[0], t[1], t[2]);
    }

  private:
    btTriangleMesh& out_;
};

bool near(const btVector3& a, const engine::Vec3& b, float within) {
    return std::abs(a.x() - b.x) < within && std::abs(a.y() - b.y) < within &&
           std::abs(a.z() - b.z) < within;
}

}  // namespace

RawFloor::RawFloor(engine::Engine& farm) {
    engine::Scene& scene = farm.scene();
    auto* physics = scene.system<engine::PhysicsWorld>();
    auto* nav = scene.system<engine::NavWorld>();
    if (!physics || !nav || !nav->mesh() || !nav->crowd())
        throw std::runtime_error("the farm has no physics world or navigation crowd");
    std::vector<engine::Vec3> agentSpots;
    scene.visit([&](engine::SceneObject& o) {
        if (const auto* a = o.find<engine::NavAgent>(); a && a->live() && a->onMesh())
            agentSpots.push_back(o.transform().position());
    });
    if (engine::SceneObject* player = scene.findByTag("Player")) {
        const engine::Vec3 p = player->transform().position();
        pathFrom_[0] = p.x;
        pathFrom_[1] = p.y;
        pathFrom_[2] = p.z;
    }
    copyWorld(physics->bullet(), agentSpots);
    copyMesh(*nav->mesh()->detourMesh());
    copyCrowd(*nav->crowd());
}

RawFloor::~RawFloor() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

btCollisionShape* RawFloor::copyShape(const btCollisionShape& shape) {
    std::unique_ptr<btCollisionShape> made;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            made = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            made = std::make_unique<btSphereShape>(
                static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            made = std::make_unique<btCapsuleShape>(capsule.getRadius(),
                                                    2.0F * capsule.getHalfHeight());
            break;
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            const auto& hull = static_cast<const btConvexHullShape&>(shape);
            auto copy = std::make_unique<btConvexHullShape>();
            for (int i = 0; i < hull.getNumPoints(); ++i)
                copy->addPoint(hull.getUnscaledPoints()[i], false);
            copy->recalcLocalAabb();
            made = std::move(copy);
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            const auto& mesh = static_cast<const btBvhTriangleMeshShape&>(shape);
            auto triangles = std::make_unique<btTriangleMesh>();
            TriangleCopier copier(*triangles);
            const btVector3 huge(1e30F, 1e30F, 1e30F);
            mesh.getMeshInterface()->InternalProcessAllTriangles(&copier, -huge, huge);
            made = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
            triangles_.push_back(std::move(triangles));
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            auto copy = std::make_unique<btCompoundShape>();
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                copy->addChildShape(compound.getChildTransform(i),
                                    copyShape(*compound.getChildShape(i)));
            }
            made = std::move(copy);
            break;
        }
        default:
            made = std::make_unique<btEmptyShape>();
            break;
    }
    made->setLocalScaling(shape.getLocalScaling());
    made->setMargin(shape.getMargin());
    shapes_.push_back(std::move(made));
    return shapes_.back().get();
}

void RawFloor::copyWorld(btDiscreteDynamicsWorld& farm,
                         const std::vector<engine::Vec3>& agentSpots) {
    world_.setGravity(farm.getGravity());
    world_.setForceUpdateAllAabbs(false);
    const btCollisionObjectArray& all = farm.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject& from = *all[i];
        const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
        const int group = proxy ? proxy->m_collisionFilterGroup : 0;
        const int mask = proxy ? proxy->m_collisionFilterMask : 0;
        btCollisionShape* shape = copyShape(*from.getCollisionShape());
        const btTransform pose = from.getWorldTransform();
        if (const btRigidBody* body = btRigidBody::upcast(&from)) {
            const float inverseMass = body->getInvMass();
            const float mass = inverseMass > 0.0F ? 1.0F / inverseMass : 0.0F;
            motions_.push_back(std::make_unique<btDefaultMotionState>(pose));
            btRigidBody::btRigidBodyConstructionInfo info(mass, motions_.back().get(), shape,
                                                          body->getLocalInertia());
            auto copy = std::make_unique<btRigidBody>(info);
            copy->setCollisionFlags(body->getCollisionFlags());
            copy->setActivationState(body->getActivationState());
            copy->setFlags(body->getFlags());
            copy->setLinearVelocity(body->getLinearVelocity());
            copy->setAngularVelocity(body->getAngularVelocity());
            world_.addRigidBody(copy.get(), group, mask);
            copy->setGravity(body->getGravity());
            if (copy->isKinematicObject()) {
                for (const engine::Vec3& spot : agentSpots) {
                    if (near(pose.getOrigin(), spot, 1e-3F))
                        kinematic_.emplace_back(copy.get(), spot);
                }
            }
            objects_.push_back(std::move(copy));
        } else {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(shape);
            copy->setWorldTransform(pose);
            copy->setCollisionFlags(from.getCollisionFlags());
            copy->setActivationState(from.getActivationState());
            world_.addCollisionObject(copy.get(), group, mask);
            objects_.push_back(std::move(copy));
        }
    }
}

void RawFloor::copyMesh(const dtNavMesh& farm) {
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(farm.getParams())))
        throw std::runtime_error("raw floor: no Detour mesh");
    for (int i = 0; i < farm.getMaxTiles(); ++i) {
        const dtMeshTile* tile = farm.getTile(i);
        if (!tile || !tile->header || tile->dataSize <= 0) continue;
        auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
        std::memcpy(data, tile->data, static_cast<size_t>(tile->dataSize));
        if (dtStatusFailed(mesh_->addTile(data, tile->dataSize, DT_TILE_FREE_DATA, 0, nullptr)))
            dtFree(data);
    }
    query_ = dtAllocNavMeshQuery();
    query_->init(mesh_, 2048);
}

void RawFloor::copyCrowd(dtCrowd& farm) {
    filter_ = *farm.getFilter(0);
    float radius = 0.0F;
    std::vector<const dtCrowdAgent*> agents;
    for (int i = 0; i < farm.getAgentCount(); ++i) {
        const dtCrowdAgent* a = farm.getAgent(i);
        if (!a || !a->active) continue;
        agents.push_back(a);
        radius = std::max(radius, a->params.radius);
    }
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(farm.getAgentCount(), std::max(radius, 0.5F), mesh_))
        throw std::runtime_error("raw floor: no Detour crowd");
    *crowd_->getEditableFilter(0) = filter_;
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        crowd_->setObstacleAvoidanceParams(i, farm.getObstacleAvoidanceParams(i));
    for (const dtCrowdAgent* a : agents) {
        dtCrowdAgentParams params = a->params;
        params.userData = nullptr;
        const int index = crowd_->addAgent(a->npos, &params);
        if (index < 0) continue;
        Walker w{index, nullptr, {}, {}, false};
        std::copy(a->npos, a->npos + 3, w.from);
        std::copy(a->targetPos, a->targetPos + 3, w.to);
        // An agent heading somewhere keeps walking there and back; a standing one stands.
        w.walking = a->targetState != DT_CROWDAGENT_TARGET_NONE && a->params.maxSpeed > 0.0F;
        for (const auto& [body, spot] : kinematic_) {
            if (near(btVector3(a->npos[0], a->npos[1], a->npos[2]), spot, 0.05F)) w.body = body;
        }
        if (w.walking) {
            dtPolyRef ref = 0;
            float snapped[3];
            query_->findNearestPoly(w.to, kExtents, &filter_, &ref, snapped);
            if (ref) crowd_->requestMoveTarget(index, ref, snapped);
        }
        walkers_.push_back(w);
        std::copy(a->targetPos, a->targetPos + 3, pathTo_);
    }
}

void RawFloor::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) frame();
}

void RawFloor::frame() {
    crowd_->update(kStep, nullptr);
    for (Walker& w : walkers_) {
        const dtCrowdAgent* a = crowd_->getAgent(w.agent);
        if (w.body) {
            // The agent moves its object and the body follows it, turned toward its motion.
            btTransform pose = w.body->getWorldTransform();
            pose.setOrigin(btVector3(a->npos[0], a->npos[1], a->npos[2]));
            if (a->vel[0] * a->vel[0] + a->vel[2] * a->vel[2] > 1e-8F)
                pose.setRotation(
                    btQuaternion(btVector3(0, 1, 0), std::atan2(a->vel[0], a->vel[2])));
            w.body->getMotionState()->setWorldTransform(pose);
            w.body->setWorldTransform(pose);
            world_.updateSingleAabb(w.body);
        }
        if (!w.walking) continue;
        const float dx = a->npos[0] - w.to[0];
        const float dz = a->npos[2] - w.to[2];
        if (dx * dx + dz * dz > kArrived * kArrived) continue;
        std::swap(w.from, w.to);
        dtPolyRef ref = 0;
        float snapped[3];
        query_->findNearestPoly(w.to, kExtents, &filter_, &ref, snapped);
        if (ref) crowd_->requestMoveTarget(w.agent, ref, snapped);
    }
    world_.stepSimulation(kStep, 0, kStep);
    collectPairs();
    if (++frames_ % kFramesPerPath == 0) askForPath();
}

void RawFloor::collectPairs() {
    pairs_.clear();
    const int count = dispatcher_.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const void* a = m->getBody0();
        const void* b = m->getBody1();
        pairs_.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(pairs_.begin(), pairs_.end());
    changed_.clear();
    std::set_symmetric_difference(pairs_.begin(), pairs_.end(), lastPairs_.begin(),
                                  lastPairs_.end(), std::back_inserter(changed_));
    contactChanges_ += static_cast<long long>(changed_.size());
    std::swap(pairs_, lastPairs_);
}

void RawFloor::askForPath() {
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    float a[3];
    float b[3];
    query_->findNearestPoly(pathFrom_, kExtents, &filter_, &start, a);
    query_->findNearestPoly(pathTo_, kExtents, &filter_, &end, b);
    if (!start || !end) return;
    dtPolyRef polys[256];
    int count = 0;
    query_->findPath(start, end, a, b, &filter_, polys, &count, 256);
    float straight[3 * 64];
    query_->findStraightPath(a, b, polys, count, straight, nullptr, nullptr, &corners_, 64);
}

}  // namespace farmbench
