#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/dispatch.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/particle_emitter.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_builder.h"

namespace engine {

using physics::toBt;
using physics::toQuat;
using physics::toVec3;

namespace {
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
// A trigger on an object with a live rigid body: it also meets other triggers.
constexpr int kGroupBodyTrigger = 0x40;
constexpr int kAll = btBroadphaseProxy::AllFilter;

btTransform worldPose(const SceneObject& object) {
    return toBt(object.transform().position(), object.transform().rotation());
}
}  // namespace

// The user pointer of every Bullet object we make: whose it is and which colliders it stands for.
struct PhysicsWorld::Link {
    Entry* entry = nullptr;
    std::vector<std::uint64_t> colliders;  // by compound child index
    bool trigger = false;
    // The collider a contact or ray hit on child `index` belongs to.
    std::uint64_t pick(int index) const {
        if (colliders.size() > 1 && index >= 0 && index < static_cast<int>(colliders.size())) {
            return colliders[static_cast<size_t>(index)];
        }
        return colliders.empty() ? 0 : colliders.front();
    }
};

// Everything built for one scene object.
struct PhysicsWorld::Entry {
    struct Loose {  // a static or trigger collider as its own collision object
        std::unique_ptr<btCollisionObject> object;
        Link link;
        btTransform offset;
    };

    SceneObject* object = nullptr;
    std::uint64_t order = 0;
    RigidBody* body = nullptr;
    std::vector<Collider*> colliders;  // in the order they were added
    bool dirty = false;
    bool moved = false;

    std::vector<physics::BuiltShape> shapes;
    std::unique_ptr<btCollisionShape> bodyShape;  // compound or empty; else the one collider's
    std::unique_ptr<MotionState> motion;
    std::unique_ptr<btRigidBody> rigid;
    Link rigidLink;
    bool kinematic = false;
    std::vector<std::unique_ptr<Loose>> loose;

    // The transforms from the object up to its root, and the sum of their versions when the
    // Bullet objects were last placed: versions only grow, so the sum moves on whenever the
    // object or a parent is set by code. The chain is gathered again when the hierarchy changes.
    std::vector<Transform*> chain;
    std::uint64_t chainStructure = ~std::uint64_t{0};
    std::uint64_t stamp = 0;
    Vec3 scale{1.0F};

    bool built() const { return rigid || !loose.empty(); }
};

// Bullet reports each moving dynamic body here after a step; kinematic bodies read their target.
class PhysicsWorld::MotionState : public btMotionState {
  public:
    MotionState(Entry& entry, std::vector<Entry*>& moved, const btTransform& start)
        : pose(start), entry_(entry), moved_(moved) {}
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform& in) override {
        pose = in;
        if (!entry_.moved) {
            entry_.moved = true;
            moved_.push_back(&entry_);
        }
    }
    btTransform pose;

  private:
    Entry& entry_;
    std::vector<Entry*>& moved_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(stageSet(FrameStage::Physics, FrameStage::Late)),
      scene_(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(toBt(gravity_));
    // Only moving objects need new bounds each step; the world updates moved static ones itself.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : entries_) teardown(*e);
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(toBt(gravity));
    for (auto& e : entries_) {
        if (e->rigid && !e->kinematic) e->rigid->activate(true);
    }
}

// Registration ---------------------------------------------------------------------------------

PhysicsWorld::Entry* PhysicsWorld::findEntry(const SceneObject& object) const {
    auto it = byObject_.find(&object);
    return it == byObject_.end() ? nullptr : it->second;
}

PhysicsWorld::Entry& PhysicsWorld::entryFor(SceneObject& object) {
    if (Entry* e = findEntry(object)) return *e;
    auto entry = std::make_unique<Entry>();
    entry->object = &object;
    entry->order = nextId();
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    byObject_[&object] = &ref;
    return ref;
}

void PhysicsWorld::dropEntryIfEmpty(Entry& entry) {
    if (entry.body || !entry.colliders.empty()) return;
    teardown(entry);
    mirrorsStale_ = true;
    std::erase(dirty_, &entry);
    std::erase(moved_, &entry);
    byObject_.erase(entry.object);
    std::erase_if(entries_, [&](const auto& e) { return e.get() == &entry; });
}

void PhysicsWorld::markDirty(const SceneObject& object) {
    Entry* e = findEntry(object);
    if (!e || e->dirty) return;
    e->dirty = true;
    dirty_.push_back(e);
}

void PhysicsWorld::addCollider(Collider& collider) {
    Entry& e = entryFor(collider.object());
    e.colliders.push_back(&collider);
    colliders_[collider.id()] = &collider;
    markDirty(collider.object());
}

void PhysicsWorld::removeCollider(Collider& collider) {
    // Already ended by wentDormant when it was live; this catches nothing else but is cheap.
    colliderLeaving(collider, true);
    // Last chance for its partners to hear that it went: it is about to be destroyed.
    deliverQueued();
    colliders_.erase(collider.id());
    Entry* e = findEntry(collider.object());
    if (!e) return;
    std::erase(e->colliders, &collider);
    markDirty(collider.object());
    dropEntryIfEmpty(*e);
}

void PhysicsWorld::colliderLeaving(Collider& collider, bool tell) {
    if (tell) {
        tracker_.remove(collider.id(), queue_);
    } else {
        std::vector<ContactEvent> untold;
        tracker_.remove(collider.id(), untold);
    }
    markDirty(collider.object());
}

Collider* PhysicsWorld::findCollider(std::uint64_t id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second;
}

bool PhysicsWorld::touching(const Collider& a, const Collider& b) const {
    return tracker_.touching(a.id(), b.id());
}

void PhysicsWorld::addBody(RigidBody& body) {
    Entry& e = entryFor(body.object());
    if (!e.body) e.body = &body;
    markDirty(body.object());
    // Asked for before it joined: applied at the first step it takes part in.
    if (body.requests().any) bodyRequested(body);
}

void PhysicsWorld::bodyRequested(RigidBody& body) {
    requested_.push_back(&body);
}

void PhysicsWorld::removeBody(RigidBody& body) {
    std::erase(requested_, &body);
    Entry* e = findEntry(body.object());
    if (!e || e->body != &body) return;
    e->body = nullptr;
    markDirty(body.object());
    dropEntryIfEmpty(*e);
}

Vec3 PhysicsWorld::bodyVelocity(const RigidBody& body) const {
    const Entry* e = findEntry(body.object());
    if (!e || e->body != &body || !e->rigid) return Vec3(0.0F);
    return toVec3(e->rigid->getLinearVelocity());
}

Vec3 PhysicsWorld::bodyAngularVelocity(const RigidBody& body) const {
    const Entry* e = findEntry(body.object());
    if (!e || e->body != &body || !e->rigid) return Vec3(0.0F);
    return toVec3(e->rigid->getAngularVelocity());
}

void PhysicsWorld::addEmitter(ParticleEmitter& emitter) {
    emitters_.push_back(&emitter);
}

void PhysicsWorld::removeEmitter(ParticleEmitter& emitter) {
    std::erase(emitters_, &emitter);
}

// Building -------------------------------------------------------------------------------------

void PhysicsWorld::teardown(Entry& e) {
    if (e.rigid) {
        world_->removeRigidBody(e.rigid.get());
        e.rigid.reset();
    }
    for (auto& l : e.loose) world_->removeCollisionObject(l->object.get());
    e.loose.clear();
    e.motion.reset();
    e.bodyShape.reset();
    e.shapes.clear();
    e.rigidLink.colliders.clear();
    if (e.moved) {
        std::erase(moved_, &e);
        e.moved = false;
    }
}

// A solid collider of an object with a body, one child of the body's shape.
struct PhysicsWorld::SolidChild {
    std::uint64_t id;
    btCollisionShape* shape;
    btTransform local;
};

void PhysicsWorld::rebuild(Entry& e) {
    // A dynamic body that stays dynamic keeps its motion through the rebuild.
    const bool wasDynamic = e.rigid && !e.kinematic;
    const btVector3 linear = wasDynamic ? e.rigid->getLinearVelocity() : btVector3(0, 0, 0);
    const btVector3 angular = wasDynamic ? e.rigid->getAngularVelocity() : btVector3(0, 0, 0);
    teardown(e);

    SceneObject& object = *e.object;
    if (!object.activeInScene()) return;
    const btTransform pose = worldPose(object);
    e.scale = object.transform().worldScale();
    e.stamp = poseStamp(e);
    mirrorsStale_ = true;

    RigidBody* body = e.body && e.body->live() ? e.body : nullptr;
    const bool dynamic = body && !body->kinematic();
    const std::vector<SolidChild> solid = buildColliders(e, pose, body != nullptr, dynamic);
    if (!body) return;
    addRigidBody(e, *body, solid, pose, dynamic);
    if (dynamic && wasDynamic) {
        e.rigid->setLinearVelocity(linear);
        e.rigid->setAngularVelocity(angular);
    }
}

std::vector<PhysicsWorld::SolidChild> PhysicsWorld::buildColliders(Entry& e,
                                                                   const btTransform& pose,
                                                                   bool hasBody, bool dynamic) {
    std::vector<SolidChild> solid;
    for (Collider* c : e.colliders) {
        if (!c->live()) continue;
        const ShapeSpec spec = c->shape();
        physics::BuiltShape built = physics::buildShape(spec, e.scale, dynamic && !c->trigger());
        if (!built.shape) continue;
        const Vec3 offset = spec.kind == ShapeKind::Mesh ? Vec3(0.0F) : spec.centre * e.scale;
        const btTransform local(btQuaternion::getIdentity(), toBt(offset));
        btCollisionShape* shape = built.shape.get();
        e.shapes.push_back(std::move(built));
        if (!c->trigger() && hasBody) {
            solid.push_back({c->id(), shape, local});
        } else {
            addLoose(e, *c, shape, local, pose, hasBody);
        }
    }
    return solid;
}

void PhysicsWorld::addLoose(Entry& e, const Collider& c, btCollisionShape* shape,
                            const btTransform& local, const btTransform& pose, bool hasBody) {
    auto l = std::make_unique<Entry::Loose>();
    l->object = std::make_unique<btCollisionObject>();
    l->object->setCollisionShape(shape);
    l->object->setWorldTransform(pose * local);
    l->offset = local;
    l->link = Link{&e, {c.id()}, c.trigger()};
    l->object->setUserPointer(&l->link);
    if (c.trigger()) {
        l->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
        l->object->setActivationState(DISABLE_DEACTIVATION);
        // Two triggers meet when either has a body: a body trigger takes everything, a
        // bodiless one everything but bodiless triggers.
        if (hasBody) {
            world_->addCollisionObject(l->object.get(), kGroupBodyTrigger, kAll);
        } else {
            world_->addCollisionObject(l->object.get(), kGroupTrigger, kAll ^ kGroupTrigger);
        }
    } else {
        l->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world_->addCollisionObject(l->object.get(), kGroupStatic, kAll ^ kGroupStatic);
    }
    e.loose.push_back(std::move(l));
}

btCollisionShape* PhysicsWorld::bodyShape(Entry& e, const std::vector<SolidChild>& solid) {
    if (solid.size() == 1 && solid.front().local.getOrigin().isZero()) return solid.front().shape;
    if (solid.empty()) {
        e.bodyShape = std::make_unique<btEmptyShape>();
        return e.bodyShape.get();
    }
    auto compound = std::make_unique<btCompoundShape>();
    for (const SolidChild& c : solid) compound->addChildShape(c.local, c.shape);
    btCollisionShape* shape = compound.get();
    e.bodyShape = std::move(compound);
    return shape;
}

void PhysicsWorld::addRigidBody(Entry& e, const RigidBody& body,
                                const std::vector<SolidChild>& solid, const btTransform& pose,
                                bool dynamic) {
    btCollisionShape* shape = bodyShape(e, solid);
    for (const SolidChild& c : solid) e.rigidLink.colliders.push_back(c.id);
    e.rigidLink.entry = &e;

    const float mass = dynamic ? std::max(body.mass(), 1e-3F) : 0.0F;
    btVector3 inertia(0, 0, 0);
    if (dynamic && !solid.empty()) shape->calculateLocalInertia(mass, inertia);
    e.motion = std::make_unique<MotionState>(e, moved_, pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, e.motion.get(), shape, inertia);
    e.rigid = std::make_unique<btRigidBody>(info);
    e.rigid->setUserPointer(&e.rigidLink);
    e.kinematic = !dynamic;
    int group = kGroupDynamic;
    int mask = kAll;
    if (!dynamic) {
        e.rigid->setCollisionFlags(e.rigid->getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
        e.rigid->setActivationState(DISABLE_DEACTIVATION);
        group = kGroupStatic;
        mask = kAll ^ kGroupStatic;
    }
    if (solid.empty()) {
        // A body with no solid volume moves but touches nothing.
        group = 0;
        mask = 0;
    }
    if (dynamic && body.freezeRotation()) e.rigid->setAngularFactor(btVector3(0, 0, 0));
    if (!body.useGravity()) e.rigid->setFlags(e.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world_->addRigidBody(e.rigid.get(), group, mask);
    if (!body.useGravity()) e.rigid->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::flushStructure() {
    if (dirty_.empty()) return;
    // Rebuild in creation order so Bullet's own order, and so the simulation, never depends on
    // the order in which things were changed.
    std::vector<Entry*> todo;
    todo.swap(dirty_);
    std::sort(todo.begin(), todo.end(),
              [](const Entry* a, const Entry* b) { return a->order < b->order; });
    for (Entry* e : todo) {
        e->dirty = false;
        rebuild(*e);
    }
}

// Stepping -------------------------------------------------------------------------------------

std::uint64_t PhysicsWorld::poseStamp(Entry& e) const {
    if (e.chainStructure != scene_.structureVersion()) {
        e.chainStructure = scene_.structureVersion();
        std::vector<Transform*> chain;
        for (SceneObject* p = e.object; p; p = p->parent()) chain.push_back(&p->transform());
        // Another parent chain may sum to the same by chance: place the object again. The same
        // chain (the hierarchy changed elsewhere) keeps its stamp, so nothing is woken for it.
        if (chain != e.chain) e.stamp = ~std::uint64_t{0};
        e.chain = std::move(chain);
    }
    std::uint64_t sum = 0;
    for (const Transform* t : e.chain) sum += t->version();
    return sum;
}

void PhysicsWorld::syncFromScene() {
    // Nothing set by code and nothing re-parented since the last look: every stamp still holds.
    if (scene_.poseVersion() == syncedPoses_ && scene_.structureVersion() == syncedStructure_)
        return;
    syncedPoses_ = scene_.poseVersion();
    syncedStructure_ = scene_.structureVersion();
    if (mirrorsStale_ || mirrorMarks_ == 0 || mirrorMarks_ != scene_.mirrorMarks()) {
        // Chains may have changed or entries been built since the transforms were marked: look
        // at every entry, and mark the chains as they stand now.
        for (auto& ptr : entries_) placeIfMoved(*ptr);
        markMirrors();
        return;
    }
    // Only the entries hanging from a transform set since the last look can have moved; they
    // are placed in creation order, as a look at every entry would place them.
    scene_.takeMirroredMoves(movedTransforms_);
    if (movedTransforms_.empty()) return;
    candidates_.clear();
    for (const Transform* t : movedTransforms_) {
        const auto& hanging = mirrors_[t->mirrorSlot()];
        candidates_.insert(candidates_.end(), hanging.begin(), hanging.end());
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Entry* a, const Entry* b) { return a->order < b->order; });
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    for (Entry* e : candidates_) placeIfMoved(*e);
}

void PhysicsWorld::placeIfMoved(Entry& e) {
    if (e.dirty || !e.built()) return;
    const SceneObject& object = *e.object;
    const std::uint64_t stamp = poseStamp(e);
    if (stamp == e.stamp) return;
    e.stamp = stamp;
    const Vec3 scale = object.transform().worldScale();
    if (glm::any(glm::greaterThan(glm::abs(scale - e.scale), Vec3(1e-5F)))) {
        markDirty(object);  // shapes are built at scale
        return;
    }
    const btTransform pose = worldPose(object);
    if (e.rigid) {
        // Kinematic bodies take this as the target of the next step; dynamic ones are placed.
        e.motion->pose = pose;
        e.rigid->setWorldTransform(pose);
        if (!e.kinematic) {
            e.rigid->setInterpolationWorldTransform(pose);
            e.rigid->activate(true);
        }
        world_->updateSingleAabb(e.rigid.get());
    }
    for (auto& l : e.loose) {
        l->object->setWorldTransform(pose * l->offset);
        world_->updateSingleAabb(l->object.get());
    }
}

void PhysicsWorld::markMirrors() {
    // Entries that are dirty or hold nothing are rebuilt before they next matter, and a rebuild
    // marks everything again: only the built ones need their chains marked now.
    mirrors_.clear();
    // New marks start with an empty list: what moved before was seen by the pass just made.
    mirrorMarks_ = scene_.startMirrorMarks();
    for (auto& ptr : entries_) {
        Entry& e = *ptr;
        if (e.dirty || !e.built()) continue;
        for (Transform* t : e.chain) {
            if (!t->mirrored()) {
                t->markMirrored(static_cast<std::uint32_t>(mirrors_.size()));
                mirrors_.emplace_back();
            }
            mirrors_[t->mirrorSlot()].push_back(&e);
        }
    }
    mirrorsStale_ = false;
}

void PhysicsWorld::applyRequests() {
    if (requested_.empty()) return;
    // Each entry's own body, in creation order, as a walk over every entry would meet them.
    candidates_.clear();
    for (RigidBody* body : requested_) {
        Entry* e = findEntry(body->object());
        if (e && e->body == body && body->requests().any) candidates_.push_back(e);
    }
    requested_.clear();
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Entry* a, const Entry* b) { return a->order < b->order; });
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    for (Entry* ptr : candidates_) {
        Entry& e = *ptr;
        const RigidBody::Requests r = e.body->takeRequests();
        if (!e.rigid || e.kinematic) continue;  // kinematic and switched-off bodies ignore pushes
        btRigidBody& b = *e.rigid;
        if (r.velocity) b.setLinearVelocity(toBt(*r.velocity));
        if (r.angularVelocity) b.setAngularVelocity(toBt(*r.angularVelocity));
        b.applyCentralForce(toBt(r.force));
        b.applyTorque(toBt(r.torque));
        b.applyCentralImpulse(toBt(r.impulse));
        b.activate(true);
    }
}

void PhysicsWorld::writeBack() {
    for (Entry* e : moved_) {
        e->moved = false;
        if (!e->rigid || e->kinematic) continue;
        const btTransform& pose = e->motion->pose;
        e->object->transform().setPositionAndRotation(toVec3(pose.getOrigin()),
                                                      toQuat(pose.getRotation()));
        for (auto& l : e->loose) {
            l->object->setWorldTransform(pose * l->offset);
            world_->updateSingleAabb(l->object.get());
        }
        e->stamp = poseStamp(*e);
    }
    moved_.clear();
}

void PhysicsWorld::collectPairs() {
    tracker_.beginStep();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto* a = static_cast<const Link*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const Link*>(m->getBody1()->getUserPointer());
        if (!a || !b || a->colliders.empty() || b->colliders.empty()) continue;
        // An object's own colliders are one thing: they never touch each other.
        if (a->entry == b->entry) continue;
        const bool trigger = a->trigger || b->trigger;
        if (trigger) {
            // Inside means overlapping, not merely within Bullet's contact margin.
            bool overlapping = false;
            for (int p = 0; p < points && !overlapping; ++p) {
                overlapping = m->getContactPoint(p).getDistance() < 0.0F;
            }
            if (!overlapping) continue;
        }
        const btManifoldPoint& first = m->getContactPoint(0);
        tracker_.add(a->pick(first.m_index0), b->pick(first.m_index1), trigger);
    }
    tracker_.endStep(queue_);
}

void PhysicsWorld::frameStage(FrameStage stage, const FrameTime& time) {
    if (stage == FrameStage::Late) {
        deliverQueued();
        return;
    }
    if (stage != FrameStage::Physics) return;
    deliverQueued();
    accumulator_ += time.dt;
    int steps = 0;
    // The small tolerance keeps a 1/60 s frame from falling just short of a 1/60 s step.
    while (accumulator_ + 1e-7 >= kFixedStep && steps < kMaxStepsPerFrame) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, double{kFixedStep});
    accumulator_ = std::max(accumulator_, 0.0);
    if (steps > 0) {
        syncFromScene();
        flushStructure();
        for (int i = 0; i < steps; ++i) {
            applyRequests();
            stepping_ = true;
            world_->stepSimulation(kFixedStep, 0, kFixedStep);
            stepping_ = false;
            ++steps_;
            collectPairs();
        }
        writeBack();
    }
    deliverQueued();
    if (time.dt > 0.0F) advanceParticles(time.dt);
}

// Contact events -------------------------------------------------------------------------------

void PhysicsWorld::deliverQueued() {
    if (dispatching_ || queue_.empty()) return;
    dispatching_ = true;
    // Handlers may queue more (a collider switched off ends its pairs): index, re-read size.
    for (size_t i = 0; i < queue_.size(); ++i) {
        const ContactEvent event = queue_[i];
        deliver(event);
    }
    queue_.clear();
    unstarted_.clear();
    dispatching_ = false;
}

namespace {
void callHandler(Script& s, ContactKind kind, Collider& other) {
    switch (kind) {
        case ContactKind::TriggerEnter:
            guarded(s, "onOverlapStart", [&] { s.onOverlapStart(other); });
            break;
        case ContactKind::TriggerLeave:
            guarded(s, "onOverlapStop", [&] { s.onOverlapStop(other); });
            break;
        case ContactKind::ContactStart:
            guarded(s, "onContactStart", [&] { s.onContactStart(other); });
            break;
        case ContactKind::ContactStop:
            guarded(s, "onContactStop", [&] { s.onContactStop(other); });
            break;
    }
}
}  // namespace

void PhysicsWorld::deliver(const ContactEvent& event) {
    const bool starting =
        event.kind == ContactKind::TriggerEnter || event.kind == ContactKind::ContactStart;
    for (int side = 0; side < 2; ++side) {
        const std::uint64_t self = side == 0 ? event.first : event.second;
        const std::uint64_t other = side == 0 ? event.second : event.first;
        Collider* me = findCollider(self);
        Collider* them = findCollider(other);
        if (!me || !them) continue;
        if (starting && (!me->live() || !them->live())) {
            // Switched off by an earlier handler: this side never hears of the pair.
            unstarted_.emplace_back(self, other);
            continue;
        }
        if (!starting) {
            auto it = std::find(unstarted_.begin(), unstarted_.end(), std::make_pair(self, other));
            if (it != unstarted_.end()) {
                unstarted_.erase(it);
                continue;
            }
        }
        SceneObject& owner = me->object();
        const std::weak_ptr<SceneObject> handle = owner.weak_from_this();
        std::vector<Script*> scripts;
        for (const auto& c : owner.components()) {
            if (c->classInfo().isScript) scripts.push_back(static_cast<Script*>(c.get()));
        }
        for (Script* s : scripts) {
            // Handlers destroy, deactivate and switch things off: look everything up again.
            if (handle.expired()) break;
            me = findCollider(self);
            them = findCollider(other);
            if (!me || !them) break;
            if (!s->live() || s->removed() || !owner.activeInScene()) continue;
            callHandler(*s, event.kind, *them);
        }
    }
}

// Queries --------------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::rayCast(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, const SceneObject* ignore,
                                            bool hitTriggers) {
    const float length = glm::length(direction);
    if (!(length > 1e-8F) || !(maxDistance > 0.0F)) return std::nullopt;
    if (!dispatching_ && !stepping_) {
        syncFromScene();
        flushStructure();
    }
    return castRay(origin, origin + direction / length * maxDistance, ignore, hitTriggers);
}

std::optional<RayHit> PhysicsWorld::castRay(const Vec3& from, const Vec3& to,
                                            const SceneObject* ignore, bool hitTriggers) const {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* link = static_cast<const Link*>(object->getUserPointer());
            if (!link || link->colliders.empty()) return false;
            if (link->trigger && !triggers) return false;
            return !ignore || link->entry->object != ignore;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
        const SceneObject* ignore = nullptr;
        bool triggers = false;
        int child = -1;
    };
    Callback cb(toBt(from), toBt(to));
    cb.ignore = ignore;
    cb.triggers = hitTriggers;
    world_->rayTest(toBt(from), toBt(to), cb);
    if (!cb.hasHit()) return std::nullopt;
    const auto* link = static_cast<const Link*>(cb.m_collisionObject->getUserPointer());
    Collider* collider = findCollider(link->pick(cb.child));
    if (!collider) return std::nullopt;
    RayHit hit;
    hit.collider = collider;
    hit.point = toVec3(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toVec3(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * glm::length(to - from);
    return hit;
}

// Particles ------------------------------------------------------------------------------------

void PhysicsWorld::advanceParticles(float dt) {
    const bool any = std::any_of(emitters_.begin(), emitters_.end(), [](const ParticleEmitter* e) {
        return e->live() || e->liveCount() > 0;
    });
    if (!any) return;
    syncFromScene();
    flushStructure();
    struct Hit {
        std::uint64_t emitter;
        std::weak_ptr<SceneObject> object;
    };
    std::vector<Hit> hits;
    std::vector<SceneObject*> found;
    const std::vector<ParticleEmitter*> emitters = emitters_;
    for (ParticleEmitter* e : emitters) {
        if (!e->live()) continue;
        found.clear();
        e->advance(*this, dt, found);
        for (SceneObject* o : found) hits.push_back({e->id(), o->weak_from_this()});
    }
    for (const Hit& h : hits) {
        auto findEmitter = [&]() -> ParticleEmitter* {
            for (ParticleEmitter* e : emitters_) {
                if (e->id() == h.emitter) return e;
            }
            return nullptr;
        };
        ParticleEmitter* e = findEmitter();
        if (!e) continue;
        SceneObject& owner = e->object();
        std::vector<Script*> scripts;
        for (const auto& c : owner.components()) {
            if (c->classInfo().isScript) scripts.push_back(static_cast<Script*>(c.get()));
        }
        for (Script* s : scripts) {
            auto target = h.object.lock();
            if (!target || !findEmitter() || !owner.activeInScene()) break;
            if (!s->live() || s->removed()) continue;
            guarded(*s, "onParticleHit", [&] { s->onParticleHit(*target); });
        }
    }
}

}  // namespace engine
