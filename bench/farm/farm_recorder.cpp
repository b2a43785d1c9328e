/*
 * Watches a running farm's Bullet world and Detour crowd and notes, frame by frame, what changed
 * from outside the simulation, so that the same work can be replayed elsewhere. The constructor
 * takes a first snapshot; each record() compares against it, stores the differences and moves the
 * snapshot on. take() hands over the frames but leaves the snapshot, so the next block continues
 * from the last one. The farm must outlive the recorder.
 */
#include "bench/farm/farm_recorder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"

namespace farmbench {

namespace {

btDiscreteDynamicsWorld& farmWorld(engine::Engine& farm) {
    auto* physics = farm.scene().system<engine::PhysicsWorld>();
    if (!physics) throw std::runtime_error("the farm has no physics world");
    return physics->bullet();
}

const engine::NavWorld& farmNav(engine::Engine& farm) {
    auto* nav = farm.scene().system<engine::NavWorld>();
    if (!nav || !nav->crowd()) throw std::runtime_error("the farm has no navigation crowd");
    return *nav;
}

// Exact comparison without a tolerance, so even the smallest move is recorded.
bool samePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

}  // namespace

FarmRecorder::FarmRecorder(engine::Engine& farm)
    : world_(farmWorld(farm)), nav_(farmNav(farm)), crowd_(nav_.crowd()) {
    const btCollisionObjectArray& all = world_.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        // An object's number is its place in the array now. Moves refer to objects by it, and it
        // stays the same even if Bullet reorders the array later.
        index_[all[i]] = i;
        poses_.push_back(all[i]->getWorldTransform());
    }
    for (int i = 0; i < crowd_->getAgentCount(); ++i)
        agents_.push_back(viewOf(*crowd_->getAgent(i)));
}

FarmRecorder::AgentView FarmRecorder::viewOf(const dtCrowdAgent& agent) {
    AgentView v;
    v.active = agent.active;
    // A free slot keeps default values, so leftovers from its former agent are not taken for
    // settings.
    if (!v.active) return v;
    v.params = agent.params;
    // A pointer that belongs to the farm has no meaning in a replay.
    v.params.userData = nullptr;
    if (agent.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
        v.target = AgentChange::Target::Velocity;
    } else if (agent.targetState != DT_CROWDAGENT_TARGET_NONE) {
        // Requested, queued, valid and failed targets all count as Position, so a path search
        // moving through its stages is not seen as a change.
        v.target = AgentChange::Target::Position;
    }
    std::copy(agent.targetPos, agent.targetPos + 3, v.targetPos);
    return v;
}

// Compares what was asked of an agent, not where it is: the crowd moves agents itself, so plain
// walking gives no change. Two inactive slots are equal whatever else they hold.
bool FarmRecorder::same(const AgentView& a, const AgentView& b) {
    if (a.active != b.active) return false;
    if (!a.active) return true;
    const dtCrowdAgentParams& p = a.params;
    const dtCrowdAgentParams& q = b.params;
    return a.target == b.target && std::equal(a.targetPos, a.targetPos + 3, b.targetPos) &&
           p.radius == q.radius && p.height == q.height && p.maxAcceleration == q.maxAcceleration &&
           p.maxSpeed == q.maxSpeed && p.collisionQueryRange == q.collisionQueryRange &&
           p.pathOptimizationRange == q.pathOptimizationRange &&
           p.separationWeight == q.separationWeight && p.updateFlags == q.updateFlags &&
           p.obstacleAvoidanceType == q.obstacleAvoidanceType &&
           p.queryFilterType == q.queryFilterType;
}

AgentChange FarmRecorder::changeOf(int slot, const dtCrowdAgent& agent) {
    const AgentView view = viewOf(agent);
    AgentChange change;
    change.slot = slot;
    change.active = view.active;
    // The position comes from the agent because the view has none; it travels with a change but
    // does not cause one.
    std::copy(agent.npos, agent.npos + 3, change.position);
    change.params = view.params;
    change.target = view.target;
    std::copy(view.targetPos, view.targetPos + 3, change.targetPos);
    return change;
}

void FarmRecorder::record() {
    FrameRecord frame;
    const btCollisionObjectArray& all = world_.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject* o = all[i];
        // Dynamic bodies move by the simulation, which the floor runs itself.
        if (const btRigidBody* body = btRigidBody::upcast(o);
            body && !body->isStaticOrKinematicObject())
            continue;
        auto it = index_.find(o);
        if (it == index_.end()) continue;  // built after the copy was made
        btTransform& last = poses_[static_cast<size_t>(it->second)];
        // Compared with the last recorded pose: an object moved in frame 3 and then left alone
        // gives one entry in frame 3 and none in frame 4.
        if (samePose(last, o->getWorldTransform())) continue;
        last = o->getWorldTransform();
        frame.moves.push_back({it->second, last});
    }
    // A crowd rebuilt for more agents than it had room for is one the floor never copied.
    if (nav_.crowd() != crowd_) {
        // The frame is still stored, with its moves only, so there is one record for each call.
        frames_.push_back(std::move(frame));
        return;
    }
    for (int slot = 0; slot < crowd_->getAgentCount(); ++slot) {
        const dtCrowdAgent& agent = *crowd_->getAgent(slot);
        const AgentView now = viewOf(agent);
        AgentView& last = agents_[static_cast<size_t>(slot)];
        if (same(now, last)) continue;
        frame.agents.push_back(changeOf(slot, agent));
        last = now;
    }
    // Stored even when nothing changed, since the replay has to step that frame too.
    frames_.push_back(std::move(frame));
}

std::vector<FrameRecord> FarmRecorder::take() {
    std::vector<FrameRecord> out;
    // The swap leaves frames_ empty for the next block without copying the records.
    out.swap(frames_);
    return out;
}

}  // namespace farmbench
