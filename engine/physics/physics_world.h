#pragma once
// The scene's physics world. It owns every Bullet object: the dynamics world and, per scene
// object that carries colliders or a rigid body, the shapes and collision objects built from
// those components. It steps at a fixed 1/60 s on scaled game time (time scale 0 advances
// nothing), keeps Bullet and the scene objects in step both ways, and after the steps sends the
// contact events to the scripts on the objects involved.
//
// Who pairs with whom: solid colliders when at least one is on a dynamic body; a trigger with
// bodies (dynamic or kinematic) and with static colliders; and a trigger with a trigger when
// either of the two is on an object with a live rigid body (two triggers without bodies never
// pair, however scripts move them). A trigger pair sends enter and leave to the scripts on both
// sides, as a trigger and a body do. An object's own colliders never pair with each other.
//
// Structure changes (components added, removed, enabled, disabled, kinematic switches, shape
// edits) only mark the object dirty; the world rebuilds dirty objects before it next steps or
// answers a query, never inside a step or a contact dispatch.
//
// A pair that was touching when one side goes away (collider disabled or removed, object
// deactivated or destroyed) ends at that moment: the tracker drops it and queues its stop (or
// leave) event, which is delivered at the next safe point — the next physics stage, the end of
// the frame, or, when the collider is about to be destroyed, before it goes. The side that went
// away is still passed as `other`, so a destroyed body's partners get their stop event. Its own
// scripts get the event too while they are live; a destroyed or deactivated object's scripts
// are not.
//
// Triggers pair with bodies and with static colliders. A trigger touching another trigger pairs
// only when either of the two objects carries a rigid body (kinematic or not): a moving thing's
// volume meets a zone, two zones lying in each other never do.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/physics/contact_tracker.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btTransform;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class ParticleEmitter;
class RigidBody;
class Scene;
class SceneObject;
class Transform;

struct RayHit {
    Collider* collider = nullptr;
    Vec3 point{0.0F};
    Vec3 normal{0.0F};
    float distance = 0.0F;
};

class PhysicsWorld : public SceneSystem {
  public:
    static constexpr float kFixedStep = 1.0F / 60.0F;
    // A slow frame is caught up with at most this many steps; the rest of the backlog is dropped.
    static constexpr int kMaxStepsPerFrame = 4;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& gravity);

    // The nearest solid collider along the ray (triggers only when asked), skipping `ignore`.
    std::optional<RayHit> rayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                  const SceneObject* ignore = nullptr, bool hitTriggers = false);

    void frameStage(FrameStage stage, const FrameTime& time) override;

    std::uint64_t stepCount() const { return steps_; }
    // The live collider with this id, or null.
    Collider* findCollider(std::uint64_t id) const;
    // Whether the two colliders touch as of the last step.
    bool touching(const Collider& a, const Collider& b) const;
    btDiscreteDynamicsWorld& bullet() { return *world_; }

    // Used by the components -------------------------------------------------------------
    std::uint64_t nextId() { return nextId_++; }
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    // The collider stops taking part (disabled, object deactivated, about to be removed); its
    // pairs end, with stop events when `tell` is set.
    void colliderLeaving(Collider& collider, bool tell);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    // `body` has requests for the next step (RigidBody::requests).
    void bodyRequested(RigidBody& body);
    // A component of `object` changed in a way that needs its Bullet objects rebuilt.
    void markDirty(const SceneObject& object);
    Vec3 bodyVelocity(const RigidBody& body) const;
    Vec3 bodyAngularVelocity(const RigidBody& body) const;
    void addEmitter(ParticleEmitter& emitter);
    void removeEmitter(ParticleEmitter& emitter);

  private:
    friend class ParticleEmitter;  // casts its particles' moves without re-syncing per ray
    struct Entry;
    struct Link;
    class MotionState;

    Entry& entryFor(SceneObject& object);
    Entry* findEntry(const SceneObject& object) const;
    void dropEntryIfEmpty(Entry& entry);
    struct SolidChild;
    // Building one object's Bullet objects afresh: its colliders (solid ones of a body become
    // the body's shape, the others collision objects of their own), then its body.
    void rebuild(Entry& entry);
    std::vector<SolidChild> buildColliders(Entry& entry, const btTransform& pose, bool hasBody,
                                           bool dynamic);
    void addLoose(Entry& entry, const Collider& collider, btCollisionShape* shape,
                  const btTransform& local, const btTransform& pose, bool hasBody);
    btCollisionShape* bodyShape(Entry& entry, const std::vector<SolidChild>& solid);
    void addRigidBody(Entry& entry, const RigidBody& body, const std::vector<SolidChild>& solid,
                      const btTransform& pose, bool dynamic);
    void teardown(Entry& entry);
    void flushStructure();
    std::uint64_t poseStamp(Entry& entry) const;
    // Moves Bullet objects whose scene objects were moved by code since the last look.
    void syncFromScene();
    void placeIfMoved(Entry& entry);
    // Marks the transforms every built entry hangs from (Transform::markMirrored).
    void markMirrors();
    void applyRequests();
    void writeBack();
    void collectPairs();
    void deliverQueued();
    void deliver(const ContactEvent& event);
    void advanceParticles(float dt);
    std::optional<RayHit> castRay(const Vec3& from, const Vec3& to, const SceneObject* ignore,
                                  bool hitTriggers) const;

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vec3 gravity_{0.0F, -9.81F, 0.0F};

    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;  // creation order
    std::unordered_map<const SceneObject*, Entry*> byObject_;
    std::vector<Entry*> dirty_;
    std::vector<Entry*> moved_;
    // By mirror slot: the built entries hanging from that transform, when last marked.
    std::vector<std::vector<Entry*>> mirrors_;
    std::uint64_t mirrorMarks_ = 0;  // the scene's mirror marks when this world made them
    bool mirrorsStale_ = true;       // entries built or dropped since the marks were made
    std::vector<Transform*> movedTransforms_;
    std::vector<Entry*> candidates_;
    std::vector<RigidBody*> requested_;  // bodies with requests, as they asked
    std::unordered_map<std::uint64_t, Collider*> colliders_;
    std::vector<ParticleEmitter*> emitters_;  // creation order

    ContactTracker tracker_;
    std::vector<ContactEvent> queue_;
    // Pairs whose start reached nobody because a side was switched off first; their stop is
    // dropped too.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> unstarted_;
    bool dispatching_ = false;
    bool stepping_ = false;
    double accumulator_ = 0.0;
    std::uint64_t steps_ = 0;
    // The scene's pose and structure versions at the last syncFromScene.
    std::uint64_t syncedPoses_ = ~std::uint64_t{0};
    std::uint64_t syncedStructure_ = ~std::uint64_t{0};
};

}  // namespace engine
