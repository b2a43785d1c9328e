/*
 * Drives one Detour crowd agent on behalf of a scene object and copies the result back to the
 * object's transform. Before the crowd steps, beforeStep re-places the agent if other code moved
 * the object; afterwards afterStep reads the slot, settles the pending, path and arrival flags,
 * and writes position and heading. New paths are asked for in requestTarget, and arrive ends them.
 * The destination lives in this component, not in the crowd, so it survives leaving and rejoining
 * a slot. A slot_ of -1 means the agent is not on a mesh.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_world.h"

namespace engine {

namespace {

// Within this of its path's end (or one frame's step, if larger) an agent is put on it.
constexpr float kArriveTolerance = 0.05F;
// Nudged this far past its stopping distance, an arrived agent walks back.
constexpr float kResumeSlack = 0.25F;
// Destinations closer than this to the current one are the same destination.
constexpr float kSameTarget = 1e-3F;
// A slid path end this close to the asked target counts as reaching it.
constexpr float kSlideReach = 0.01F;

// The states in which the crowd has a target but no finished path yet; afterStep reports them as
// pending.
bool planning(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vec3 toVec(const float* v) {
    return Vec3{v[0], v[1], v[2]};
}

// Clears the actual, the desired and the avoidance-adjusted velocity together, so no old speed
// carries into the next step.
void zeroMotion(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
}

// Brings an angle into [-pi, pi). fmod keeps the sign of its input, hence the extra turn for
// negatives: -4 becomes -0.858, then 5.425, and returns 2.283.
float wrapAngle(float a) {
    const float twoPi = glm::two_pi<float>();
    a = std::fmod(a + glm::pi<float>(), twoPi);
    if (a < 0.0F) a += twoPi;
    return a - glm::pi<float>();
}

}  // namespace

void NavAgent::reflect(ClassBuilder<NavAgent>& b) {
    b.property("speed", &NavAgent::speed, &NavAgent::setSpeed)
        .property("acceleration", &NavAgent::acceleration, &NavAgent::setAcceleration)
        .property("angularSpeed", &NavAgent::angularSpeed, &NavAgent::setAngularSpeed)
        .property("stoppingDistance", &NavAgent::stoppingDistance, &NavAgent::setStoppingDistance)
        .property("radius", &NavAgent::radius, &NavAgent::setRadius)
        .property("height", &NavAgent::height, &NavAgent::setHeight)
        .property("isStopped", &NavAgent::isStopped, &NavAgent::setStopped)
        .readOnly("destination", &NavAgent::destination)
        .readOnly("remainingDistance", &NavAgent::remainingDistance)
        .readOnly("pathPending", &NavAgent::pathPending)
        .readOnly("hasPath", &NavAgent::hasPath)
        .readOnly("velocity", &NavAgent::velocity)
        .op("setDestination", &NavAgent::setDestinationOp)
        .op("warp", &NavAgent::warpOp)
        .op("stop", &NavAgent::stop)
        .op("resetPath", &NavAgent::resetPath);
}

NavWorld* NavAgent::world() const {
    return scene().system<NavWorld>();
}

// Parameters ---------------------------------------------------------------------------------

void NavAgent::fillParams(dtCrowdAgentParams& p) const {
    // Starts from zeroed parameters so that a field not set below holds no garbage.
    p = dtCrowdAgentParams{};
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    // An arrived or stopped agent keeps its place instead of drifting with the avoidance.
    p.maxSpeed = (stopped_ || arrived_) ? 0.0F : speed_;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and
    // optimizes its path over 15.
    p.collisionQueryRange = radius_ * 12.0F;
    p.pathOptimizationRange = radius_ * 30.0F;
    p.separationWeight = 2.0F;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = const_cast<NavAgent*>(this);
}

// Without a slot there is nothing to update, and nothing is lost: join fills the parameters from
// the same fields.
void NavAgent::applyParams() {
    if (slot_ < 0) return;
    dtCrowdAgentParams p;
    fillParams(p);
    world_->crowd()->updateAgentParameters(slot_, &p);
}

void NavAgent::setSpeed(float speed) {
    speed_ = std::max(0.0F, speed);
    applyParams();
    const float now = glm::length(velocity_);
    // The new maximum alone would slow the agent only as fast as its acceleration allows, so both
    // the reported and the crowd's velocity are scaled down: 4 with a new limit of 1 is multiplied
    // by 0.25.
    if (now > speed_ && now > 0.0F) velocity_ *= speed_ / now;
    if (slot_ >= 0) {
        dtCrowdAgent* ag = world_->crowd()->getEditableAgent(slot_);
        const float v = dtVlen(ag->vel);
        if (v > speed_ && v > 0.0F) dtVscale(ag->vel, ag->vel, speed_ / v);
    }
}

void NavAgent::setAcceleration(float acceleration) {
    acceleration_ = std::max(0.0F, acceleration);
    applyParams();
}

void NavAgent::setRadius(float radius) {
    radius_ = std::max(0.01F, radius);
    applyParams();
    if (world_ && registered_) world_->agentRadiusChanged(*this);
}

void NavAgent::setHeight(float height) {
    height_ = std::max(0.01F, height);
    applyParams();
}

// Life ------------------------------------------------------------------------------------------

void NavAgent::wentLive() {
    if (NavWorld* w = world()) w->addAgent(*this);
}

// The destination is dropped before the agent leaves, so one that goes live again stands still
// until it is given a new one.
void NavAgent::wentDormant() {
    clearPath();
    if (NavWorld* w = world()) w->removeAgent(*this);
}

void NavAgent::detached() {
    if (registered_ && world_) world_->removeAgent(*this);
}

// Takes a crowd slot at the mesh point nearest the object. With no crowd, no mesh there or no free
// slot, the agent stays off the mesh but remembers the world. Calling it while a slot is held
// changes nothing.
void NavAgent::join(NavWorld& world) {
    world_ = &world;
    dtCrowd* crowd = world.crowd();
    if (!crowd || slot_ >= 0) return;
    Vec3 placed;
    if (!world.snap(object().transform().position(), placed)) return;
    dtCrowdAgentParams p;
    fillParams(p);
    slot_ = crowd->addAgent(&placed.x, &p);
    if (slot_ < 0) return;
    // Marks the present transform as known, or beforeStep would take it for an outside move and
    // join again.
    writtenVersion_ = object().transform().version();
    // Resumes a walk that was under way before the slot was given up. An arrived agent is left to
    // afterStep, which sends it back if it is now too far off.
    if (hasDestination_ && !arrived_) requestTarget();
}

// Gives up the slot only; destination and flags stay for a later join.
void NavAgent::leave() {
    if (slot_ >= 0 && world_ && world_->crowd()) world_->crowd()->removeAgent(slot_);
    slot_ = -1;
}

// Destination -----------------------------------------------------------------------------------

bool NavAgent::setDestination(const Vec3& target) {
    if (!live()) {
        engine().log().error("nav agent on \"" + object().path() +
                             "\" is disabled: its destination cannot be set");
        return false;
    }
    if (!onMesh()) {
        engine().log().error("nav agent on \"" + object().path() +
                             "\" is not on a navigation mesh: its destination cannot be set");
        return false;
    }
    Vec3 snapped;
    if (!snapTarget(target, snapped)) return false;
    // Keeps the current path when a script repeats its destination, instead of planning it afresh
    // each time.
    if (hasDestination_ && glm::distance(snapped, destination_) <= kSameTarget) return true;

    dtCrowd& crowd = *world_->crowd();
    dtCrowdAgent* ag = crowd.getEditableAgent(slot_);
    // Only a finished path has an end that can be slid; while one is being planned a new request
    // is needed.
    const bool walking =
        hasDestination_ && !arrived_ && !pending_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    destination_ = snapped;
    hasDestination_ = true;
    const Vec3 here = toVec(ag->npos);

    if (walking) {
        // A target that moved a little: slide the path's end to it along the surface.
        const NavMesh& mesh = *world_->mesh();
        ag->corridor.moveTargetPosition(&snapped.x, mesh.query(), &mesh.filter());
        if (dtVdist(ag->corridor.getTarget(), &snapped.x) <= kSlideReach) {
            // The crowd replans from these two fields, so they must follow the corridor's new end.
            // If the slide stopped short of the target, the code falls through to a full request
            // instead.
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            pathEnd_ = toVec(ag->targetPos);
            return true;
        }
    } else if (arrived_ && glm::distance(here, snapped) <= stoppingDistance_) {
        // Still within reach of where it stands: it stays arrived.
        pathEnd_ = snapped;
        remaining_ = glm::distance(here, snapped);
        return true;
    }
    requestTarget();
    return true;
}

// Remembers successful snaps only, so a target that found no mesh is looked up again next time.
// The comparison is exact: any change in the target or the mesh revision asks the world.
bool NavAgent::snapTarget(const Vec3& target, Vec3& snapped) {
    // Scripts that chase or patrol give the same target frame after frame: on an unchanged mesh
    // it snaps to the same point.
    const std::uint64_t revision = world_->meshRevision();
    if (snapRevision_ == revision && target == snapTarget_) {
        snapped = snapResult_;
        return true;
    }
    if (!world_->snap(target, snapped)) return false;
    snapTarget_ = target;
    snapResult_ = snapped;
    snapRevision_ = revision;
    return true;
}

void NavAgent::requestTarget() {
    if (slot_ < 0) return;
    Vec3 snapped;
    dtPolyRef ref = 0;
    // Snaps again even though destination_ is already a mesh point: the crowd needs the polygon as
    // well, and the mesh may have changed since. If no mesh is left there, the destination is
    // forgotten.
    if (!world_->snap(destination_, snapped, &ref)) {
        clearPath();
        return;
    }
    dtCrowd& crowd = *world_->crowd();
    crowd.requestMoveTarget(slot_, ref, &snapped.x);
    destination_ = snapped;
    pathEnd_ = snapped;
    pending_ = true;
    hasPath_ = false;
    arrived_ = false;
    // A straight-line estimate, used until the path arrives and its corners can be measured.
    remaining_ = glm::distance(toVec(crowd.getAgent(slot_)->npos), snapped);
    // Must follow the clearing of arrived_, since an arrived agent has a maximum speed of 0 and
    // would not set off.
    applyParams();
}

Vec3 NavAgent::destination() const {
    return hasDestination_ ? destination_ : object().transform().position();
}

// Resets this component's own state and does not cancel the crowd's target; resetPath does that
// first.
void NavAgent::clearPath() {
    hasDestination_ = false;
    pending_ = false;
    hasPath_ = false;
    arrived_ = false;
    remaining_ = 0.0F;
    velocity_ = Vec3{0.0F};
    applyParams();
}

void NavAgent::resetPath() {
    if (slot_ >= 0) {
        dtCrowd& crowd = *world_->crowd();
        crowd.resetMoveTarget(slot_);
        zeroMotion(*crowd.getEditableAgent(slot_));
    }
    clearPath();
}

// Stopping sets the maximum speed to 0 and leaves the target alone, so the path is still there on
// resuming. The velocities are cleared by hand because the agent would otherwise brake gradually.
void NavAgent::setStopped(bool stopped) {
    stopped_ = stopped;
    applyParams();
    if (!stopped) return;
    velocity_ = Vec3{0.0F};
    if (slot_ >= 0) zeroMotion(*world_->crowd()->getEditableAgent(slot_));
}

bool NavAgent::warp(const Vec3& position) {
    if (!live() || !world_ || !world_->crowd()) return false;
    Vec3 placed;
    if (!world_->snap(position, placed)) return false;
    // The object moves first because join places the agent from the object's position. Leaving and
    // joining gives it a fresh corridor, and join requests the kept destination again.
    object().transform().setPosition(placed);
    leave();
    join(*world_);
    return onMesh();
}

// Frame -----------------------------------------------------------------------------------------

void NavAgent::beforeStep() {
    // Code moved the object: the agent goes where the object now is.
    if (slot_ >= 0 && object().transform().version() != writtenVersion_) {
        // Cleared so that join asks for a path from the new place: an agent moved away after
        // arriving walks back to its destination.
        arrived_ = false;
        leave();
        join(*world_);
    }
}

// Sums the legs between the known corners. With legs of 3 and 4 the result is 7 if the second
// corner ends the path; if not, the straight distance from there to pathEnd_ is added. The caller
// must set pathEnd_ first.
float NavAgent::measureRemaining() const {
    const dtCrowdAgent* ag = world_->crowd()->getAgent(slot_);
    Vec3 from = toVec(ag->npos);
    float sum = 0.0F;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner = toVec(&ag->cornerVerts[static_cast<ptrdiff_t>(i) * 3]);
        sum += glm::distance(from, corner);
        from = corner;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) return sum;
    }
    // The crowd keeps only the next few corners; the rest is at least the straight line.
    return sum + glm::distance(from, pathEnd_);
}

// Ends the walk. With placeAtEnd the agent is put exactly on the path's end; without it, it halts
// where it is, inside its stopping distance.
void NavAgent::arrive(bool placeAtEnd) {
    dtCrowd& crowd = *world_->crowd();
    crowd.resetMoveTarget(slot_);
    dtCrowdAgent* ag = crowd.getEditableAgent(slot_);
    zeroMotion(*ag);
    if (placeAtEnd) {
        dtVcopy(ag->npos, &pathEnd_.x);
        remaining_ = 0.0F;
    }
    // Set before applyParams, which then gives the crowd a maximum speed of 0.
    arrived_ = true;
    pending_ = false;
    hasPath_ = true;
    velocity_ = Vec3{0.0F};
    applyParams();
}

void NavAgent::afterStep(float dt) {
    if (slot_ < 0) return;
    const dtCrowdAgent* ag = world_->crowd()->getAgent(slot_);
    if (!ag->active) return;
    const Vec3 moving = toVec(ag->vel);

    if (!hasDestination_) {
        velocity_ = stopped_ ? Vec3{0.0F} : moving;
    } else if (arrived_) {
        // Tested before the crowd's target state, because arrive has reset that target and the
        // agent would otherwise seem to have no path. With a stopping distance of 1, a push to 1.1
        // still reports 1, while 1.3 exceeds 1.25 and starts a walk back.
        const float d = glm::distance(toVec(ag->npos), pathEnd_);
        if (d > stoppingDistance_ + kResumeSlack) {
            requestTarget();
        } else {
            remaining_ = std::min(d, stoppingDistance_);
        }
        velocity_ = Vec3{0.0F};
    } else if (planning(ag->targetState)) {
        pending_ = true;
        velocity_ = moving;
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        pending_ = false;
        hasPath_ = true;
        // A partial path ends short of the asked target, so distance and arrival are measured to
        // where the path really ends.
        pathEnd_ = toVec(ag->corridor.getTarget());
        remaining_ = measureRemaining();
        velocity_ = stopped_ ? Vec3{0.0F} : moving;
        // A stopped agent never arrives, even within range; that is decided once it is released.
        if (!stopped_) {
            if (remaining_ <= stoppingDistance_) {
                arrive(false);
            } else if (remaining_ <= std::max(kArriveTolerance, glm::length(moving) * dt)) {
                arrive(true);
            }
        }
    } else {
        // No way there (or the request was dropped): nothing to follow.
        pending_ = false;
        hasPath_ = false;
        velocity_ = Vec3{0.0F};
        remaining_ = glm::distance(toVec(ag->npos), destination_);
    }
    // Read after the branches, so an agent just put on its path's end shows there in the same
    // frame.
    writeTransform(toVec(ag->npos), dt);
}

void NavAgent::writeTransform(const Vec3& position, float dt) {
    Transform& t = object().transform();
    Quat rotation = t.rotation();
    const Vec3 flat{velocity_.x, 0.0F, velocity_.z};
    bool turned = false;
    // Too slow a motion gives no usable heading, so the object keeps the rotation it has.
    if (glm::dot(flat, flat) > 1e-8F && angularSpeed_ > 0.0F) {
        const Vec3 f = rotation * kForward;
        const float have = std::atan2(f.x, f.z);
        const float want = std::atan2(flat.x, flat.z);
        const float maxStep = glm::radians(angularSpeed_) * dt;
        // Turns the short way, limited by angular speed: from 170 to -170 degrees is 20, not -340,
        // and 120 degrees per second allows 2.4 of it in 0.02 seconds.
        const float step = std::clamp(wrapAngle(want - have), -maxStep, maxStep);
        if (step != 0.0F) {
            // Built from the heading alone, so any tilt the object had is dropped when it turns.
            rotation = glm::angleAxis(have + step, kUp);
            turned = true;
        }
    }
    // Leaves the transform untouched when nothing visible changed.
    if (!turned && glm::distance(t.position(), position) < 1e-6F) return;
    t.setPositionAndRotation(position, rotation);
    // Remembers the agent's own write so that beforeStep reacts only to moves made by other code.
    writtenVersion_ = t.version();
}

}  // namespace engine
