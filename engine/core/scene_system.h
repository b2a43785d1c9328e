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

class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void frameStage(FrameStage /*stage*/, const FrameTime& /*time*/) {}
    // The scene has finished loading a scene file (all objects created and wired).
    virtual void sceneLoaded() {}
    // Everything not kept across loads is about to go.
    virtual void sceneUnloading() {}
    // The scene itself is about to go (the engine shuts down): let go of any objects held
    // outside it while the scene can still take them back.
    virtual void sceneEnding() {}
};

}  // namespace engine
