#pragma once
// Watches what a farm frame asked of Bullet and DetourCrowd, so the raw floor can ask the same
// of its copies: which collision objects code moved (and where to), and which crowd agents
// joined, left, changed their parameters or were sent somewhere new. Reading the libraries'
// state after a frame is all it does; the farm is not touched.
#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>

#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
class NavWorld;
}

namespace farmbench {

struct AgentChange {
    int slot = -1;  // the farm crowd's slot
    bool active = false;
    float position[3] = {0, 0, 0};
    dtCrowdAgentParams params{};
    enum class Target { None, Position, Velocity } target = Target::None;
    float targetPos[3] = {0, 0, 0};
};

struct ObjectMove {
    int object = -1;  // index in the farm world's object array when the floor copied it
    btTransform pose;
};

struct FrameRecord {
    std::vector<AgentChange> agents;
    std::vector<ObjectMove> moves;
};

class FarmRecorder {
  public:
    // Starts from what the farm holds now (what the floor copies).
    explicit FarmRecorder(engine::Engine& farm);

    // Notes what the frame just run changed.
    void record();
    // The frames recorded since the last call.
    std::vector<FrameRecord> take();

    // A farm agent as a change that brings a copy to where it stands and what it heads for.
    static AgentChange changeOf(int slot, const dtCrowdAgent& agent);

  private:
    struct AgentView {
        bool active = false;
        dtCrowdAgentParams params{};
        AgentChange::Target target = AgentChange::Target::None;
        float targetPos[3] = {0, 0, 0};
    };
    static AgentView viewOf(const dtCrowdAgent& agent);
    static bool same(const AgentView& a, const AgentView& b);

    btDiscreteDynamicsWorld& world_;
    const engine::NavWorld& nav_;
    dtCrowd* crowd_;  // the nav world's crowd when the copy was made
    std::unordered_map<const btCollisionObject*, int> index_;
    std::vector<btTransform> poses_;  // by index, as last seen
    std::vector<AgentView> agents_;   // by farm slot, as last seen
    std::vector<FrameRecord> frames_;
};

}  // namespace farmbench
