/*
 * Rebuilds the farm's collision objects, navigation mesh and crowd as private copies, then drives
 * them with recorded frames through direct library calls. The constructor copies the world first,
 * then the mesh, then the crowd, because the crowd runs on the copied mesh and places its targets
 * with the query made beside it. Two mappings tie a record to the copies: an object index points
 * straight into objects_, and a farm crowd slot goes through slots_. Each replayed frame updates
 * the crowd, steps the world and compares its touching pairs with those of the frame before.
 */
#include "bench/farm/raw_floor.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"

namespace farmbench {

namespace {

constexpr float kStep = engine::PhysicsWorld::kFixedStep;
constexpr int kFramesPerPath = 60;  // the route line asks once a second
// Half sizes of the box searched around a point for a polygon: 2 m to each side, 4 m up and down.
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

// Leaves the output as it was when the object is missing, so a path end without its object stays
// at the origin.
void positionOf(const engine::SceneObject* o, float* out) {
    if (!o) return;
    const engine::Vec3 p = o->transform().position();
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

}  // namespace

// Throws unless the farm has a physics world, a baked mesh and a crowd, since all three are
// dereferenced below.
RawFloor::RawFloor(engine::Engine& farm) {
    engine::Scene& scene = farm.scene();
    auto* physics = scene.system<engine::PhysicsWorld>();
    auto* nav = scene.system<engine::NavWorld>();
    if (!physics || !nav || !nav->mesh() || !nav->crowd())
        throw std::runtime_error("the farm has no physics world or navigation crowd");
    // The route line's query: from the player to where the farmer stands.
    positionOf(scene.findByTag("Player"), pathFrom_);
    positionOf(scene.findByPath("Famer"), pathTo_);
    copyWorld(physics->bullet());
    copyMesh(*nav->mesh()->detourMesh());
    copyCrowd(*nav->crowd());
}

// The objects are destroyed before the world, as members go in reverse order, and the world's
// destructor walks the objects it still holds; taking them out first keeps it from reaching freed
// memory. The crowd and the query point into the mesh, so the mesh goes last.
RawFloor::~RawFloor() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Returns a pointer owned by shapes_, which stays valid as that vector grows because the shapes
// themselves do not move. Bullet's objects and compounds do not own their shapes, so shapes_ has
// to keep them for as long as the world uses them.
btCollisionShape* RawFloor::copyShape(const btCollisionShape& shape) {
    std::unique_ptr<btCollisionShape> made;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            // The constructor takes the outer size and subtracts the margin itself, so the half
            // extents are read with the margin included.
            made = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            made = std::make_unique<btSphereShape>(
                static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // Bullet reports half the length of the cylindrical part but is built from the whole:
            // a half height of 0.5 becomes a height of 1.
            made = std::make_unique<btCapsuleShape>(capsule.getRadius(),
                                                    2.0F * capsule.getHalfHeight());
            break;
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            const auto& hull = static_cast<const btConvexHullShape&>(shape);
            // Points are added without updating the bounds, which are then worked out once for the
            // full set rather than after every point.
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
            // Bounds this large let every triangle through the callback.
            const btVector3 huge(1e30F, 1e30F, 1e30F);
            mesh.getMeshInterface()->InternalProcessAllTriangles(&copier, -huge, huge);
            made = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
            // The mesh shape keeps a pointer to its triangles without owning them, so they are
            // stored for the life of the floor.
            triangles_.push_back(std::move(triangles));
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            auto copy = std::make_unique<btCompoundShape>();
            // Children are copied by the same method and enter shapes_ before their parent; nested
            // compounds work the same way.
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                copy->addChildShape(compound.getChildTransform(i),
                                    copyShape(*compound.getChildShape(i)));
            }
            made = std::move(copy);
            break;
        }
        default:
            // A kind of shape not handled above becomes an empty one that touches nothing. The
            // object still exists, so the indexes of those after it stay right.
            made = std::make_unique<btEmptyShape>();
            break;
    }
    made->setLocalScaling(shape.getLocalScaling());
    made->setMargin(shape.getMargin());
    shapes_.push_back(std::move(made));
    return shapes_.back().get();
}

// Adds exactly one copy per farm object, in array order, which is what lets a recorded index
// address objects_ directly.
void RawFloor::copyWorld(btDiscreteDynamicsWorld& farm) {
    world_.setGravity(farm.getGravity());
    // A step then refreshes the bounds of active objects alone, which is why move() updates the
    // box of an object it has placed.
    world_.setForceUpdateAllAabbs(false);
    const btCollisionObjectArray& all = farm.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject& from = *all[i];
        const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
        // An object without a broadphase entry gets group and mask 0, so the copy collides with
        // nothing.
        const int group = proxy ? proxy->m_collisionFilterGroup : 0;
        const int mask = proxy ? proxy->m_collisionFilterMask : 0;
        btCollisionShape* shape = copyShape(*from.getCollisionShape());
        const btTransform pose = from.getWorldTransform();
        if (const btRigidBody* body = btRigidBody::upcast(&from)) {
            const float inverseMass = body->getInvMass();
            // Bullet stores the inverse: 0.5 gives a mass of 2, and 0 stands for a body that
            // forces do not move, for which the constructor also expects 0.
            const float mass = inverseMass > 0.0F ? 1.0F / inverseMass : 0.0F;
            motions_.push_back(std::make_unique<btDefaultMotionState>(pose));
            btRigidBody::btRigidBodyConstructionInfo info(mass, motions_.back().get(), shape,
                                                          body->getLocalInertia());
            auto copy = std::make_unique<btRigidBody>(info);
            // Flags are set before the body is added, because Bullet looks at them then to tell
            // static and kinematic bodies from dynamic ones.
            copy->setCollisionFlags(body->getCollisionFlags());
            copy->setActivationState(body->getActivationState());
            copy->setFlags(body->getFlags());
            copy->setLinearVelocity(body->getLinearVelocity());
            copy->setAngularVelocity(body->getAngularVelocity());
            world_.addRigidBody(copy.get(), group, mask);
            // Adding a body can overwrite its gravity with the world's, so the body's own value is
            // restored afterwards.
            copy->setGravity(body->getGravity());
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

// Duplicates every filled tile, so the floor's mesh shares no memory with the farm's. Tiles may
// land in other slots than in the farm, so polygon references from the farm must not be used here;
// positions are looked up anew instead.
void RawFloor::copyMesh(const dtNavMesh& farm) {
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(farm.getParams())))
        throw std::runtime_error("raw floor: no Detour mesh");
    for (int i = 0; i < farm.getMaxTiles(); ++i) {
        const dtMeshTile* tile = farm.getTile(i);
        if (!tile || !tile->header || tile->dataSize <= 0) continue;
        auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
        std::memcpy(data, tile->data, static_cast<size_t>(tile->dataSize));
        // On success the mesh takes over the buffer and frees it with the tile; on failure it is
        // still ours to release.
        if (dtStatusFailed(mesh_->addTile(data, tile->dataSize, DT_TILE_FREE_DATA, 0, nullptr)))
            dtFree(data);
    }
    query_ = dtAllocNavMeshQuery();
    query_->init(mesh_, 2048);
}

void RawFloor::copyCrowd(dtCrowd& farm) {
    filter_ = *farm.getFilter(0);
    // Detour sizes its neighbour grid and search box from the largest radius. Agents of 0.3 and
    // 0.8 give 0.8; agents of 0.3 alone give the 0.5 minimum.
    float radius = 0.5F;
    for (int i = 0; i < farm.getAgentCount(); ++i) {
        const dtCrowdAgent* a = farm.getAgent(i);
        if (a && a->active) radius = std::max(radius, a->params.radius);
    }
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(farm.getAgentCount(), radius, mesh_))
        throw std::runtime_error("raw floor: no Detour crowd");
    *crowd_->getEditableFilter(0) = filter_;
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        crowd_->setObstacleAvoidanceParams(i, farm.getObstacleAvoidanceParams(i));
    // Every slot starts unmapped, so the first apply() for an active agent adds it instead of
    // updating it.
    slots_.assign(static_cast<size_t>(farm.getAgentCount()), -1);
    for (int i = 0; i < farm.getAgentCount(); ++i) {
        const dtCrowdAgent* a = farm.getAgent(i);
        if (a && a->active) apply(FarmRecorder::changeOf(i, *a));
    }
}

void RawFloor::replay(const std::vector<FrameRecord>& frames) {
    for (const FrameRecord& f : frames) frame(f);
}

// Brings one floor agent in line with a change. The recorded position matters only when the agent
// joins; one already present keeps the place its own simulation has given it.
void RawFloor::apply(const AgentChange& change) {
    // A reference, so that adding or removing an agent updates the mapping itself.
    int& slot = slots_[static_cast<size_t>(change.slot)];
    if (!change.active) {
        if (slot >= 0) crowd_->removeAgent(slot);
        slot = -1;
        return;
    }
    if (slot < 0) {
        slot = crowd_->addAgent(change.position, &change.params);
        // A full crowd returns -1, which leaves the slot unmapped; the next active change for it
        // tries again.
        if (slot < 0) return;
    } else {
        crowd_->updateAgentParameters(slot, &change.params);
    }
    switch (change.target) {
        case AgentChange::Target::None:
            crowd_->resetMoveTarget(slot);
            break;
        case AgentChange::Target::Velocity:
            crowd_->requestMoveVelocity(slot, change.targetPos);
            break;
        case AgentChange::Target::Position: {
            dtPolyRef ref = 0;
            float snapped[3];
            query_->findNearestPoly(change.targetPos, kExtents, &filter_, &ref, snapped);
            // With no polygon in reach no request is made, and any earlier target stands.
            if (ref) crowd_->requestMoveTarget(slot, ref, snapped);
            break;
        }
    }
}

void RawFloor::move(const ObjectMove& m) {
    btCollisionObject& o = *objects_[static_cast<size_t>(m.object)];
    // Bullet reads a kinematic body's pose from its motion state during a step, so the new pose
    // has to be there as well as on the object.
    if (btRigidBody* body = btRigidBody::upcast(&o))
        body->getMotionState()->setWorldTransform(m.pose);
    o.setWorldTransform(m.pose);
    world_.updateSingleAabb(&o);
}

// Agent changes come before the crowd update and object moves before the world step, so both take
// effect in the frame they were recorded for. Contacts are read last, from the step just made.
void RawFloor::frame(const FrameRecord& record) {
    for (const AgentChange& c : record.agents) apply(c);
    crowd_->update(kStep, nullptr);
    for (const ObjectMove& m : record.moves) move(m);
    // With zero substeps Bullet takes a single step of the full length given, with no left-over
    // time carried between frames.
    world_.stepSimulation(kStep, 0, kStep);
    collectPairs();
    if (++frames_ % kFramesPerPath == 0) askForPath();
}

void RawFloor::collectPairs() {
    pairs_.clear();
    const int count = dispatcher_.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        // A manifold can exist while two bounding boxes merely overlap; without contact points the
        // pair is not touching.
        if (m->getNumContacts() == 0) continue;
        const void* a = m->getBody0();
        const void* b = m->getBody1();
        // Bullet may give the two bodies in either order, so the lower address goes first and one
        // pair compares equal across frames.
        pairs_.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(pairs_.begin(), pairs_.end());
    changed_.clear();
    // Keeps pairs found in one frame but not the other, and needs both lists sorted. AB and CD
    // before, AB and EF now, leave CD and EF: one stop and one start, adding 2. Repeated pairs are
    // matched one for one.
    std::set_symmetric_difference(pairs_.begin(), pairs_.end(), lastPairs_.begin(),
                                  lastPairs_.end(), std::back_inserter(changed_));
    contactChanges_ += static_cast<long long>(changed_.size());
    // The current pairs become the next frame's comparison, and the older buffer is reused.
    std::swap(pairs_, lastPairs_);
}

void RawFloor::askForPath() {
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    float a[3];
    float b[3];
    query_->findNearestPoly(pathFrom_, kExtents, &filter_, &start, a);
    query_->findNearestPoly(pathTo_, kExtents, &filter_, &end, b);
    // Either end may lie too far from the mesh; then there is no path to ask for.
    if (!start || !end) return;
    dtPolyRef polys[256];
    int count = 0;
    query_->findPath(start, end, a, b, &filter_, polys, &count, 256);
    // Room for 64 corners of three floats, matching the limit passed below.
    float straight[3 * 64];
    query_->findStraightPath(a, b, polys, count, straight, nullptr, nullptr, &corners_, 64);
}

}  // namespace farmbench
