#pragma once
// A nav agent moves its object over the navigation mesh toward a destination, turns it toward
// its motion, and steers around other agents. It is a thin adapter over one crowd slot of the
// scene's NavWorld.
//
// When a path is pending: a new destination is pending from the setDestination call until the
// navigation update of that same frame has planned it (the frame stage runs after the scripts);
// a long search the crowd's path queue has to finish keeps it pending into later frames, never
// past the update that delivers the path. Setting the destination the agent already heads for,
// or one it can reach by sliding its current path's end along the surface (a walking target),
// changes the path at once and is not pending. So a script that sets its destination every
// frame and then applies the arrival test sees a settled answer.
//
// Arrival: once the remaining distance is within the stopping distance (or the agent is within
// one frame's step of the path's end, where it is put exactly on it) the agent stops, its
// velocity becomes exactly zero and stays zero while it stays there. Other agents may nudge it;
// pushed further than a little past its stopping distance it walks back.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

struct dtCrowdAgentParams;

namespace engine {

class NavWorld;

class NavAgent final : public Component {
  public:
    static void reflect(ClassBuilder<NavAgent>& b);

    float speed() const { return speed_; }
    // Takes effect at once: a faster agent is slowed to the new speed this instant.
    void setSpeed(float speed);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float acceleration);
    // Degrees per second.
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float distance) { stoppingDistance_ = distance; }
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);

    // Asks the agent to walk to `target` (snapped to the mesh). A disabled agent, or one not on
    // a mesh, writes a console error, changes nothing and returns false; so does a target with
    // no mesh near it.
    bool setDestination(const Vec3& target);
    // The snapped destination (the object's position when none was set).
    Vec3 destination() const;
    // Along the path's corners to its end; 0 without a destination.
    float remainingDistance() const { return remaining_; }
    bool pathPending() const { return pending_; }
    bool hasPath() const { return hasPath_; }
    Vec3 velocity() const { return velocity_; }

    // A stopped agent keeps its path but does not move along it.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    void stop() { setStopped(true); }
    // Forgets the destination and stands still.
    void resetPath();
    // Puts the agent (and its object) at `position` snapped to the mesh, keeping its
    // destination; false when there is no mesh there.
    bool warp(const Vec3& position);

    // Placed on the mesh (live, and the scene has a mesh under it).
    bool onMesh() const { return slot_ >= 0; }

  private:
    friend class NavWorld;
    void wentLive() override;
    void wentDormant() override;
    void detached() override;
    NavWorld* world() const;

    // Called by the world.
    void join(NavWorld& world);
    void leave();
    void beforeStep();
    void afterStep(float dt);

    void setDestinationOp(Vec3 target) { setDestination(target); }
    void warpOp(Vec3 position) { warp(position); }
    void fillParams(dtCrowdAgentParams& p) const;
    void applyParams();
    void requestTarget();
    // The world's snap of a destination, remembered for the last target asked for.
    bool snapTarget(const Vec3& target, Vec3& snapped);
    void arrive(bool placeAtEnd);
    void clearPath();
    void writeTransform(const Vec3& position, float dt);
    float measureRemaining() const;

    float speed_ = 3.5F;
    float acceleration_ = 8.0F;
    float angularSpeed_ = 120.0F;
    float stoppingDistance_ = 0.0F;
    float radius_ = 0.5F;
    float height_ = 2.0F;

    NavWorld* world_ = nullptr;
    bool registered_ = false;
    int slot_ = -1;
    bool hasDestination_ = false;
    Vec3 destination_{0.0F};
    Vec3 pathEnd_{0.0F};
    bool pending_ = false;
    bool hasPath_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
    float remaining_ = 0.0F;
    Vec3 velocity_{0.0F};
    std::uint64_t writtenVersion_ = 0;
    Vec3 snapTarget_{0.0F};
    Vec3 snapResult_{0.0F};
    std::uint64_t snapRevision_ = ~std::uint64_t{0};
};

}  // namespace engine
