#pragma once
// A module's per-scene world (physics world, navigation mesh and crowd, animation, audio, ...).
// The scene calls every system at fixed points of each frame, in registration order.
#include "engine/core/clock.h"

namespace engine {

class Scene;

enum class FrameStage {
    Input,       // before anything else: input is read and routed
    Physics,     // fixed steps on scaled time, then contact events
    Animation,   // after scripts and delayed calls: controllers advance and fire events
    Navigation,  // agents move
    Late,        // after late-frame scripts: audio, UI layout
};
inline constexpr int kFrameStageCount = 5;

// A set of frame stages.
using FrameStages = unsigned;
constexpr FrameStages stageSet(FrameStage stage) {
    return 1U << static_cast<unsigned>(stage);
}
constexpr FrameStages stageSet(FrameStage a, FrameStage b) {
    return stageSet(a) | stageSet(b);
}
inline constexpr FrameStages kEveryStage = (1U << kFrameStageCount) - 1U;

class SceneSystem {
  public:
    // The stages the system takes part in: the scene calls frameStage for those only.
    explicit SceneSystem(FrameStages stages = kEveryStage) : stages_(stages) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;
    FrameStages stages() const { return stages_; }
    virtual void frameStage(FrameStage /*stage*/, const FrameTime& /*time*/) {}
    // The scene has finished loading a scene file (all objects created and wired).
    virtual void sceneLoaded() {}
    // Everything not kept across loads is about to go.
    virtual void sceneUnloading() {}
    // The scene itself is about to go (the engine shuts down): let go of any objects held
    // outside it while the scene can still take them back.
    virtual void sceneEnding() {}

  private:
    FrameStages stages_;
};

}  // namespace engine
